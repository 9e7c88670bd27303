/*
 * Checks the number parsers and formatters by running tables of inputs through them and comparing
 * each result with the value written beside it. A refused text is expected to give an empty
 * optional, so a failure can't be confused with a parsed zero. The failing text is converted to
 * UTF-8 for the message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/text/Numbers.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

TEST(Numbers, ParsesIntegersWithSignAndSurroundingWhiteSpaceOnly)
{
    struct Case { std::u16string_view text; std::optional<std::int64_t> expected; };
    // The range is not symmetric: 9223372036854775808 is one past the maximum and is refused
    // rather than clamped, while the same digits with a minus sign are exactly the minimum and
    // parse.
    const Case cases[] = {
        {u"0", 0}, {u"42", 42}, {u"-42", -42}, {u"+7", 7}, {u"  12\t", 12}, {u"007", 7},
        {u"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {u"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"", std::nullopt}, {u"  ", std::nullopt}, {u"+", std::nullopt}, {u"-", std::nullopt},
        {u"1.5", std::nullopt}, {u"12a", std::nullopt}, {u"a12", std::nullopt}, {u"1 2", std::nullopt},
        {u"--1", std::nullopt}, {u"+-1", std::nullopt}, {u"- 1", std::nullopt}, {u"0x10", std::nullopt},
        {u"\uFF11\uFF12", std::nullopt},  // full-width digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.text), c.expected) << Utf16ToUtf8(c.text);
}

TEST(Numbers, ParsesDecimalsWithTheGivenDecimalCharacter)
{
    struct Case { std::u16string_view text; char16_t decimal; std::optional<double> expected; };
    // The expected doubles are sums of powers of two, such as 3.25 = 2 + 1 + 0.25, so exact
    // comparison holds. There is no digit grouping: with a decimal comma, the dot in "1.000,5"
    // makes the whole text fail.
    const Case cases[] = {
        {u"3.25", u'.', 3.25}, {u"3,25", u',', 3.25}, {u"-0,5", u',', -0.5}, {u"+1.5", u'.', 1.5},
        {u".5", u'.', 0.5}, {u"5.", u'.', 5.0}, {u" 7 ", u'.', 7.0}, {u"12", u',', 12.0},
        {u"3.25", u',', std::nullopt}, {u"3,25", u'.', std::nullopt}, {u"1,5,0", u',', std::nullopt},
        {u"1e5", u'.', std::nullopt}, {u"inf", u'.', std::nullopt}, {u"nan", u'.', std::nullopt},
        {u".", u'.', std::nullopt}, {u"", u'.', std::nullopt}, {u"-", u'.', std::nullopt},
        {u"1 000,5", u',', std::nullopt}, {u"1.000,5", u',', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.text, c.decimal), c.expected) << Utf16ToUtf8(c.text);
}

TEST(Numbers, FormatsIntegersAndDecimals)
{
    EXPECT_EQ(FormatInteger(0), u"0");
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
    struct Case { double value; int decimals; char16_t decimal; std::u16string_view expected; };
    // A negative count of decimals works as zero, so 7.0 with -3 gives "7" with no decimal
    // character.
    const Case cases[] = {
        {3.14159, 2, u'.', u"3.14"},
        {3.14159, 2, u',', u"3,14"},
        {-1.5, 1, u'.', u"-1.5"},
        {0.125, 2, u'.', u"0.12"},  // an exact tie rounds to even, as printf
        {7.0, -3, u'.', u"7"},
        {1e20, 1, u'.', u"100000000000000000000.0"},
        {-0.001, 2, u'.', u"0.00"},  // no "-0.00"
        {-0.0, 0, u'.', u"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.decimals, c.decimal), c.expected) << c.value;
    // The largest double has 309 digits before the decimal character; adding that character and
    // two decimals makes 312.
    EXPECT_EQ(FormatDecimal(std::numeric_limits<double>::max(), 2).size(), 312u);
}

}  // namespace
}  // namespace platform
