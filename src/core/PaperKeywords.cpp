/*
 * Finds a paper keyword by a linear search whose position is the paper code.
 */
#include "core/PaperKeywords.h"

#include <algorithm>
#include <array>

namespace {

// The order is the numbering. A missing entry would leave an empty view at the end, which an empty
// keyword would then match.
constexpr std::array<std::u16string_view, kPaperKeywordCount> kPaperKeywords{
    u"USLETTER", u"USLEGAL", u"A3",     u"A4",     u"B4",     u"B5",      u"11X17",  u"14X17",
    u"17X17",    u"12X18",   u"12X19",  u"14X20",  u"14X22",  u"14X26",   u"SRA3",   u"SRA4",
    u"Custom",   u"26X26",   u"13X19",  u"9X12",   u"18X24",  u"350X500", u"Oficio", u"75X75",
};

}  // namespace

int PaperKeywordIndex(std::u16string_view keyword)
{
    const auto found = std::find(kPaperKeywords.begin(), kPaperKeywords.end(), keyword);
    return static_cast<int>(found - kPaperKeywords.begin());
}
