/*
 * Checks case mapping and the comparisons that ignore case, on Latin, Greek and Cyrillic letters.
 * Mapping works one UTF-16 unit at a time, so a text keeps its length. Comparison, prefix test and
 * search are driven by tables that include empty texts and starts beyond the end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/text/CaseMapping.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

TEST(CaseMapping, MapsLettersAcrossTheBasicPlane)
{
    EXPECT_EQ(ToUpper(u"stra\u00DFe \u00E9lan \u0436\u0443\u043A \u03C3\u03C2 ab1_"), u"STRA\u00DFE \u00C9LAN \u0416\u0423\u041A \u03A3\u03A3 AB1_");
    EXPECT_EQ(ToLower(u"\u00C0\u00C9\u00CE \u0416 \u03A3 \uFF21 AB1_"), u"\u00E0\u00E9\u00EE \u0436 \u03C3 \uFF41 ab1_");
    EXPECT_EQ(ToUpper(u'\u00FF'), u'\u0178');
    EXPECT_EQ(ToLower(u'\u0178'), u'\u00FF');
    // Surrogate halves are not characters: a pair passes through unchanged.
    EXPECT_EQ(ToUpper(u"\U00010428"), u"\U00010428");
}

TEST(StringCompare, ComparesWithoutRegardToCase)
{
    struct Case { std::u16string_view a, b; int sign; };
    const Case cases[] = {
        {u"abc", u"ABC", 0},
        {u"caf\u00E9", u"CAF\u00C9", 0},
        {u"\u0416\u0443\u043A", u"\u0436\u0423\u041A", 0},
        {u"\u03C2", u"\u03A3", 0},      // final sigma
        {u"\u212A", u"k", 0},           // Kelvin sign
        {u"", u"", 0},
        {u"a", u"B", -1},
        {u"B", u"a", 1},
        {u"ab", u"ABC", -1},
        {u"_", u"a", -1},               // folded to lower case, as the C library's wcsicmp
        {u"\u00E9", u"F", 1},
    };
    for (const auto& c : cases) {
        const int result = CompareNoCase(c.a, c.b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << Utf16ToUtf8(c.a) << " / " << Utf16ToUtf8(c.b);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    }
    EXPECT_TRUE(StartsWithNoCase(u"\u00C9cole Normale", u"\u00E9COLE"));
    EXPECT_TRUE(StartsWithNoCase(u"abc", u""));
    EXPECT_FALSE(StartsWithNoCase(u"ab", u"abc"));
    EXPECT_FALSE(StartsWithNoCase(u"xabc", u"abc"));
}

TEST(StringCompare, FindsWithoutRegardToCase)
{
    struct Case { std::u16string_view haystack, needle; std::size_t start; std::optional<std::size_t> expected; };
    // Expected positions count from the beginning of the haystack, not from start: "ABC" in
    // "abcabc" from 1 is found at 3. An empty needle matches at start itself, up to and including
    // the end: 3 in "abc" is a match, 4 is not.
    const Case cases[] = {
        {u"Hello WORLD", u"world", 0, 6},
        {u"\u00C9COLE \u00E9cole", u"\u00E9COLE", 1, 6},
        {u"aaa", u"A", 2, 2},
        {u"abc", u"", 1, 1},
        {u"abc", u"", 3, 3},
        {u"abc", u"", 4, std::nullopt},
        {u"abc", u"d", 0, std::nullopt},
        {u"abc", u"abcd", 0, std::nullopt},
        {u"abcabc", u"ABC", 1, 3},
        {u"abc", u"c", 99, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindNoCase(c.haystack, c.needle, c.start), c.expected) << Utf16ToUtf8(c.haystack) << " / " << Utf16ToUtf8(c.needle);
}

}  // namespace
}  // namespace platform
