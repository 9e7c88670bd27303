/*
 * Sorts file extensions into kinds by looking them up, whatever their case, in fixed lists that
 * share one exact-match helper.
 */
#include "files/EmbeddedFileKinds.h"

#include <algorithm>
#include <initializer_list>

#include "platform/text/CaseMapping.h"

namespace {

bool EmbeddedFileKindsIn(std::u16string_view extension, std::initializer_list<std::u16string_view> table)
{
    // Four characters suffice because no table entry exceeds three: "tiff" stays "TIFF" and misses
    // "TIF", and ".bmp" with its dot matches nothing.
    const std::u16string upper = platform::ToUpper(extension.substr(0, 4));
    return std::find(table.begin(), table.end(), std::u16string_view(upper)) != table.end();
}

}  // namespace

bool IsCompiledFormFile(std::u16string_view extension)
{
    return EmbeddedFileKindsIn(extension, {u"FRM", u"PCL", u"PS", u"XES", u"AFP"});
}

bool IsDataOrJobFile(std::u16string_view extension)
{
    return EmbeddedFileKindsIn(extension, {u"CSV", u"JDT", u"JOB", u"DBM", u"XJT"});
}

bool IsFontFile(std::u16string_view extension)
{
    return EmbeddedFileKindsIn(extension, {u"FNT", u"FNH", u"FNP", u"PFA", u"PFB", u"FNX", u"CF", u"TTF", u"OTF", u"PFM"});
}

bool IsImageFile(std::u16string_view extension)
{
    // PS is also in the compiled-form list, so "ps" passes both tests and the kinds are not
    // exclusive.
    return EmbeddedFileKindsIn(extension, {u"BMP", u"DIB", u"EPS", u"GIF", u"IMA", u"IMG", u"IMH", u"IMP", u"IMX",
        u"JPG", u"LGH", u"LGO", u"LGP", u"LGX", u"PCX", u"PDF", u"PNG", u"PS", u"PSD", u"PTN", u"TGA", u"TIF", u"WMF"});
}
