#include "resources/SavePictureAsLogo.h"

#include <string>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "resources/LogoBuilder.h"
#include "resources/PrinterLogoFile.h"

namespace {

constexpr uint32_t kOverwriteQuestion = 61205;

CString WithSeparator(CString folder)
{
    if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\')
        folder.push_back(u'/');
    return folder;
}

}  // namespace

CString LogoTextInfoLine(const std::string& text)
{
    CString line = u"LOGOTEXT";
    size_t start = 0;
    while (start < text.size() && text[start] != '\0') {
        const size_t end = std::min(text.find('\0', start), text.size());
        line += u" '";
        for (size_t i = start; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\'' || byte == '!')
                line += platform::Format(u"%c%c", static_cast<char16_t>(byte), static_cast<char16_t>(byte));
            else if (byte < 32 || byte > 126)
                line += platform::Format(u"!%02X", static_cast<unsigned>(byte));
            else
                line += static_cast<char16_t>(byte);
        }
        line += u"'";
        start = end + 1;
    }
    return line;
}

std::optional<SavedPrinterLogo> SaveImageAsPrinterLogo(OrvexDoc_struct& doc, std::u16string_view name,
                                                       const platform::RasterImage& image, int width, int height,
                                                       int rotation, int64_t imageTime,
                                                       std::string_view inkName)
{
    const CString namePart(FileNamePart(name));
    const CString base = WithSeparator(GetImagesFolder(doc, false)) + SplitFileExtension(namePart).name;
    const int turns = rotation == 4 ? static_cast<int>(doc.PageSetup.Orientation()) & 3 : rotation & 3;
    std::optional<platform::RasterImage> plane;
    std::string usedInk;
    if (!doc.InkCatalog.resourceCatalog.empty() && image.BitsPerPixel() != 1) {
        std::optional<InkColourPlane> inked = PrepareInkColorLogoImage(doc, image, width, height, inkName);
        if (inked) {
            plane = std::move(inked->plane);
            usedInk = std::move(inked->inkName);
        }
    } else {
        plane = PrepareMonochromeLogoImage(image, width, height);
    }
    if (!plane)
        return std::nullopt;
    std::optional<LogoFont> logo = BuildLogoCellsFromImage(doc, *plane, namePart, turns);
    if (!logo)
        return std::nullopt;
    SavedPrinterLogo saved{base + u".LGP", std::move(*logo), std::move(usedInk)};
    if (platform::PathExists(saved.path) && (imageTime == 0 || !IsFileOlderThan(saved.path, imageTime))) {
        const CString question = platform::FormatRuntime(platform::LoadString(kOverwriteQuestion), FileNamePart(saved.path));
        if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return std::nullopt;
    }
    // The glyphs go into the logo file so that the logo outlives the
    // session; its information file carries its text for the printer.
    const std::optional<std::string> glyphs = PrinterLogoFileBytes(saved.logo);
    if (!glyphs)
        return std::nullopt;
    const CString info = base + u".AUX";
    const std::string bytes = platform::Utf16ToUtf8(LogoTextInfoLine(saved.logo.text)) + "\r\n";
    for (const auto& [path, contents] : {std::pair<const CString&, const std::string&>(saved.path, *glyphs),
                                         std::pair<const CString&, const std::string&>(info, bytes)}) {
        if (const platform::OsResult written = platform::WriteFileAtomically(path, contents); !written) {
            ShowFileExceptionMessage(&doc, CFileException::FromErrno(written.error, path), path);
            return std::nullopt;
        }
    }
    return saved;
}
