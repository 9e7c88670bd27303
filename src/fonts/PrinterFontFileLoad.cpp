/*
 * Turns the bytes of a font or logo file into a LoadedFontFile and reports failures to the
 * document. LoadPrinterFontFile reads the file and hands its bytes to LoadPrinterFontBytes, which
 * classifies the header and calls the reader for that kind. The kind set in the result tells the
 * caller which of its members was filled.
 */
#include "fonts/PrinterFontFileLoad.h"

#include <cerrno>
#include <cstring>

#include "model/NumberedMessages.h"
#include "fonts/FontFileHeader.h"
#include "platform/files/FileContents.h"
#include "platform/text/Utf.h"

namespace {

constexpr uint32_t kMsgFontFileCorrupted = 10029;

std::optional<LoadedFontFile> LoadHalvek(OrvexDoc_struct& doc, std::u16string_view path, std::string_view bytes,
                                         const FontFileHeaderClass& header)
{
    const bool label = header.kind == FontFileHeaderKind::HalvekWithLabel;
    HalvekReadResult read = ReadHalvekFontFile(bytes, label, header.labelName, header.logo);
    // Message 14021 can come with a font that did load, and is then the only report. If nothing
    // loaded, 10029 follows it below, so two messages appear.
    if (read.message == 14021)
        ReportError(doc, 14021, path);
    else if (read.message == 14022)
        ReportError(doc, 14022, u"Halvek");
    else if (!read.loaded)
        ReportError(doc, kMsgFontFileCorrupted, path);
    if (!read.loaded) {
        if (read.message == 14021)
            ReportError(doc, kMsgFontFileCorrupted, path);
        return std::nullopt;
    }
    LoadedFontFile loaded;
    loaded.kind = read.font.kind;
    loaded.halvek = std::move(read.font);
    return loaded;
}

}  // namespace

std::optional<LoadedFontFile> LoadPrinterFontBytes(OrvexDoc_struct& doc, std::u16string_view path,
                                                   std::string_view bytes)
{
    const FontFileHeaderClass header = ClassifyFontFileHeader(bytes);
    switch (header.kind) {
    // Only the kind is set here; the Halvek and PostScript members keep their defaults.
    case FontFileHeaderKind::LoadedElsewhere: {
        LoadedFontFile loaded;
        loaded.kind = kLoadedOther;
        return loaded;
    }
    case FontFileHeaderKind::PostScript: {
        PostScriptFontHeader postScript = ReadPostScriptFontHeader(bytes);
        if (postScript.result != kPostScriptNotAFont) {
            LoadedFontFile loaded;
            loaded.kind = kLoadedPostScript;
            loaded.postScript = std::move(postScript);
            return loaded;
        }
        // Bytes that looked like PostScript but were refused by its reader get a second try as a
        // plain Halvek font, with no label name and no logo.
        return LoadHalvek(doc, path, bytes, {FontFileHeaderKind::Halvek, {}, false});
    }
    case FontFileHeaderKind::HalvekWithLabel:
    case FontFileHeaderKind::Halvek: return LoadHalvek(doc, path, bytes, header);
    case FontFileHeaderKind::TooShort:
    case FontFileHeaderKind::PclSoftFont: break;
    }
    ReportError(doc, kMsgFontFileCorrupted, path);
    return std::nullopt;
}

std::optional<LoadedFontFile> LoadPrinterFontFile(OrvexDoc_struct& doc, std::u16string_view path)
{
    // Cleared so that the message below cannot quote the error of some earlier call.
    errno = 0;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        ReportError(doc, 10002, path, platform::Utf8ToUtf16(std::strerror(errno)));
        return std::nullopt;
    }
    return LoadPrinterFontBytes(doc, path, *bytes);
}
