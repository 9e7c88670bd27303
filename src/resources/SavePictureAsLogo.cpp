/*
 * Turns a picture into a printer logo file in the images folder. SaveImageAsPrinterLogo reduces
 * the picture to a one-plane image, by ink or in monochrome, cuts that into logo cells, asks
 * before replacing a file that may be newer, and writes the cells out. The optional information
 * file comes last, since it describes a logo that is already on disk. Any earlier step that yields
 * nothing ends the run with an empty result.
 */
#include "resources/SavePictureAsLogo.h"

#include <string>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "fonts/FontInfoFileWriter.h"
#include "fonts/FrameFontTables.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "resources/LogoBuilder.h"
#include "resources/PrinterLogoFile.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kOverwriteQuestion = 61205;
constexpr int kPictureLogoInfoKind = 10;

// An empty folder stays empty, so the joined name remains relative instead of starting at the
// root.
CString WithSeparator(CString folder)
{
    if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\')
        folder.push_back(u'/');
    return folder;
}

// A picture's logo: kind 10, its cells' codes defined, read upside down
// when inverted.
FontInfoSource SavePictureAsLogoInfo(const LogoFont& logo)
{
    FontInfoSource source;
    source.kind = kPictureLogoInfoKind;
    source.landscape = !logo.upright;
    source.inverse = logo.inverted;
    source.logoText = logo.text;
    source.definedCodes = logo.defined;
    return source;
}

// Without a workspace the conversion options stand at their defaults.
bool SavePictureAsLogoWritesInfoFile()
{
    const Workspace* frame = GetWorkspace();
    const uint32_t options = frame != nullptr ? frame->m_FontTables.conversion.options.optionWord
                                              : FontConversionOptions{}.optionWord;
    return (options & kConversionWriteInfoFiles) != 0;
}

}  // namespace

std::optional<SavedPrinterLogo> SaveImageAsPrinterLogo(OrvexDoc_struct& doc, std::u16string_view name,
                                                       const platform::RasterImage& image, int width, int height,
                                                       int rotation, int64_t imageTime,
                                                       std::string_view inkName)
{
    // The extension is dropped before ".LGP" is added, so "seal.png" is saved as "seal.LGP"; the
    // logo builder still receives the name with its extension.
    const CString namePart(FileNamePart(name));
    const CString base = WithSeparator(GetImagesFolder(doc, false)) + SplitFileExtension(namePart).name;
    // Masking with 3 keeps the turns within 0 to 3: a rotation of 5 counts as 1.
    const int turns = rotation == 4 ? static_cast<int>(doc.PageSetup.Orientation()) & 3 : rotation & 3;
    std::optional<platform::RasterImage> plane;
    std::string usedInk;
    // One-bit pictures take the monochrome route even when the document has ink catalogues. If the
    // ink route yields nothing, there is no second try in monochrome.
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
    // The logo is moved into the result here, so the later steps must use saved.logo. The ink name
    // stays empty after the monochrome route.
    SavedPrinterLogo saved{base + u".LGP", std::move(*logo), std::move(usedInk)};
    // An existing logo older than the picture is replaced without asking. With an unknown time of
    // 0 the user is asked whenever the file exists.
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
    if (const platform::OsResult written = platform::WriteFileAtomically(saved.path, *glyphs); !written) {
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(written.error, saved.path), saved.path);
        return std::nullopt;
    }
    // The writer reports its own failures; the logo stays saved.
    if (SavePictureAsLogoWritesInfoFile())
        WriteFontInfoFile(doc, saved.path, SavePictureAsLogoInfo(saved.logo));
    return saved;
}
