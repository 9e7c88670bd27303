/*
 * Turns a printer logo file into an ordinary picture saved beside it. Reading comes first, through
 * the workspace's font conversion slots or straight from the file, then drawing, then saving, and
 * a failure at any of these steps ends the run with false. The ink names read with the logo go to
 * the conversion slots and the document's colour list before the picture is saved.
 */
#include "resources/LogoFontImage.h"

#include "fonts/FontFileHeader.h"
#include "fonts/FrameFontTables.h"
#include "platform/files/FileContents.h"
#include "resources/ConvertedLogoFont.h"
#include "model/CImageSuper.h"
#include "media/ImageSaving.h"
#include "platform/files/Path.h"
#include "resources/LogoBuilder.h"
#include "fonts/LogoColorList.h"
#include "resources/PrinterLogoFile.h"
#include "workspace/Workspace.h"

std::optional<platform::RasterImage> DrawLogoFont(OrvexDoc_struct& doc, const LogoFont& logo, int rotation)
{
    if (logo.secondText.empty())
        return CreateLogoBitmap(logo, rotation);
    LogoFont second = logo;
    // The second colour is drawn as a logo of its own: a copy with the same glyphs whose text is
    // the second text.
    second.text = logo.secondText;
    second.secondText.clear();
    return CreateLogoBitmap(logo, rotation, &second, LogoColorFromName(&doc, logo.inkNames[1]));
}

namespace {

// A PostScript bitmap font goes through the font conversion slots; a
// Halvek logo is read as it is.
std::optional<LogoFont> ReadLogoFontFile(OrvexDoc_struct& doc, CString& path, Workspace* frame)
{
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (frame != nullptr && bytes && IsPostScriptHeader(std::string_view(*bytes).substr(0, 128)))
        return ReadConvertedLogoFont(frame->m_FontTables.conversion, doc, path);
    return ReadPrinterLogoFile(doc, path);
}

}  // namespace

bool ConvertLogoFontToImage(OrvexDoc_struct& doc, CString& path, int& width, int& height, int imageKind, bool ask,
                            std::optional<int64_t> fileTime)
{
    Workspace* frame = GetWorkspace();
    if (frame != nullptr)
        frame->m_FontTables.conversion.Reset();
    // Both sizes stay zero when reading or drawing fails.
    width = height = 0;
    const std::optional<LogoFont> logo = ReadLogoFontFile(doc, path, frame);
    if (!logo)
        return false;
    std::optional<platform::RasterImage> bitmap = DrawLogoFont(doc, *logo, 0);
    if (!bitmap)
        return false;
    width = bitmap->Width();
    height = bitmap->Height();
    if (frame != nullptr)
        frame->m_FontTables.conversion.logoInkNames = logo->inkNames;
    BuildLogoColorList(doc, logo->inkNames);
    CheckLogoColorList(doc);
    CImageSuper holder(&doc);
    holder.TakeBitmap(std::move(*bitmap));
    // The save works on a copy, and `path` takes the picture's name only once it has succeeded.
    CString saved = platform::PathWithoutExtension(path);
    if (!SaveImageWithTypeExtension(holder, &doc, imageKind, saved, ask, fileTime))
        return false;
    path = saved;
    return true;
}
