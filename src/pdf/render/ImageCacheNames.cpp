#include "pdf/render/ImageCacheNames.h"

#include "core/FileNames.h"
#include "pdf/render/ImagePlacement.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"

namespace {

CString StepPart(const char16_t* letter, int16_t step)
{
    return platform::FormatRuntime(std::u16string(letter) + u"%03u-", static_cast<unsigned>(step + 50));
}

}  // namespace

CString ImageAdjustmentPrefix(const ImagePlacementFields& image)
{
    CString prefix;
    if (image.flipH && image.flipV)
        prefix += u"flipHV-";
    else if (image.flipH)
        prefix += u"flipH-";
    else if (image.flipV)
        prefix += u"flipV-";
    if (image.brightness != 0)
        prefix += StepPart(u"B", image.brightness);
    if (image.contrast != 0)
        prefix += StepPart(u"C", image.contrast);
    if (image.sharpen != 0)
        prefix += StepPart(u"S", image.sharpen);
    if (image.invert)
        prefix += u"IC-";
    return prefix;
}

CString RasterImageCacheName(const ImagePlacementFields& image, std::u16string_view name)
{
    return ImageAdjustmentPrefix(image) + platform::ToLower(name);
}

CString PdfPageCacheName(std::u16string_view name, uint16_t page)
{
    if (page == 0)
        return platform::ToLower(name);
    const NameAndExtension parts = SplitFileExtension(name);
    return platform::ToLower(platform::FormatRuntime(u"%s_page_%u.pdf", parts.name, static_cast<unsigned>(page)));
}

int PngImageOption(std::u16string_view name)
{
    if (name.size() > 2 && name[name.size() - 2] == u'$') {
        const char16_t digit = name.back();
        if (digit >= u'0' && digit <= u'7')
            return digit - u'0';
    }
    return 2;
}
