/*
 * Compares UTF-16 text unit by unit, passing both sides through FoldCase as it goes, so no folded
 * copies are made. Equality rests on CompareNoCase, while the prefix test and the search share
 * MatchesAt and check the bounds for it.
 */
#include "platform/text/StringCompare.h"

#include "platform/text/CaseMapping.h"

namespace platform {
namespace {

// Needs pos + needle.size() <= haystack.size(); an empty needle matches.
bool MatchesAt(std::u16string_view haystack, std::u16string_view needle, std::size_t pos)
{
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (FoldCase(haystack[pos + i]) != FoldCase(needle[i]))
            return false;
    return true;
}

}  // namespace

int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t left = FoldCase(a[i]);
        const char16_t right = FoldCase(b[i]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    // One text is a prefix of the other here, so the shorter sorts first: "ab" before "ABC".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    return prefix.size() <= text.size() && MatchesAt(text, prefix, 0);
}

std::optional<std::size_t> FindNoCase(std::u16string_view haystack, std::u16string_view needle, std::size_t start)
{
    // start is tested first so that the subtraction cannot wrap. With 5 units and start 3, a
    // needle of 3 exceeds the 2 left.
    if (start > haystack.size() || needle.size() > haystack.size() - start)
        return std::nullopt;
    for (std::size_t pos = start; pos + needle.size() <= haystack.size(); ++pos)
        if (MatchesAt(haystack, needle, pos))
            return pos;
    return std::nullopt;
}

}  // namespace platform
