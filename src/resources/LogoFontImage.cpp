#include "resources/LogoFontImage.h"

#include "fonts/FrameFontTables.h"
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
    second.text = logo.secondText;
    second.secondText.clear();
    return CreateLogoBitmap(logo, rotation, &second, LogoColorFromName(&doc, logo.inkNames[1]));
}

bool ConvertLogoFontToImage(OrvexDoc_struct& doc, CString& path, int& width, int& height, int imageKind, bool ask,
                            std::optional<int64_t> fileTime)
{
    Workspace* frame = GetWorkspace();
    if (frame != nullptr)
        frame->m_FontTables.conversion.Reset();
    width = height = 0;
    const std::optional<LogoFont> logo = ReadPrinterLogoFile(doc, path);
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
    CString saved = platform::PathWithoutExtension(path);
    if (!SaveImageWithTypeExtension(holder, &doc, imageKind, saved, ask, fileTime))
        return false;
    path = saved;
    return true;
}
