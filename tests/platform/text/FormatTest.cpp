/*
 * Checks printf-style formatting into UTF-16 text. Format takes a literal that is checked against
 * its arguments when compiled, FormatRuntime takes a format known only at run time and copes with
 * arguments that do not match, and FormatV takes a ready list of FormatArg. Most tests are tables
 * that ExpectCases sends through FormatV; one compares with the C library's snprintf. The
 * static_asserts at the end test the compile-time check itself, so a mistake there stops the
 * build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

struct Case {
    std::u16string_view format;
    // A FormatArg made from text is a view, so the strings a table names must outlive the
    // ExpectCases call; the tests keep them in local variables.
    std::vector<FormatArg> args;
    std::u16string_view expected;
};

void ExpectCases(const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(FormatV(c.format, c.args), c.expected) << Utf16ToUtf8(c.format);
}

TEST(Format, CheckedLiteralsFormatTheirArguments)
{
    const std::u16string name = u"Card";
    EXPECT_EQ(Format(u"%s has %d pages, %.1f%% done", name, 12, 37.5), u"Card has 12 pages, 37.5% done");
    EXPECT_EQ(Format(u"no arguments"), u"no arguments");
    EXPECT_EQ(Format(u"%c%c", u'\u0416', 'A'), u"\u0416A");
}

TEST(Format, IntegerConversionsFlagsWidthAndPrecision)
{
    // Precision sets the least number of digits and is applied before the width. "[%8.3d]" of -7
    // makes 007, then -007, then four blanks in front. Zero with precision 0 has no digits, yet
    // "%#.0o" still prints its 0. The width counts the prefix: "%#010x" of 255 is 0x and eight
    // digits.
    ExpectCases({
        {u"%d", {42}, u"42"},
        {u"%i", {-7}, u"-7"},
        {u"[%5d]", {42}, u"[   42]"},
        {u"[%-5d]", {42}, u"[42   ]"},
        {u"%05d", {-42}, u"-0042"},
        {u"%+d", {5}, u"+5"},
        {u"% d", {5}, u" 5"},
        {u"%+ d", {5}, u"+5"},
        {u"%.3d", {7}, u"007"},
        {u"[%8.3d]", {-7}, u"[    -007]"},
        {u"[%08.3d]", {7}, u"[     007]"},  // '0' gives way to a precision
        {u"[%.0d]", {0}, u"[]"},
        {u"[%-+6d]", {7}, u"[+7    ]"},
        {u"%u", {4000000000u}, u"4000000000"},
        {u"%+u", {5u}, u"5"},
        {u"%x %X", {255, 255}, u"ff FF"},
        {u"%#x %#X %#x", {255, 255, 0}, u"0xff 0XFF 0"},
        {u"%#010x", {255}, u"0x000000ff"},
        {u"%o %#o %#o %#.0o", {8, 8, 0, 0}, u"10 010 0 0"},
        {u"%08lx", {0xBEEFL}, u"0000beef"},
        {u"%02u:%02u", {7u, 45u}, u"07:45"},
        {u"%0.2d", {5}, u"05"},
    });
}

TEST(Format, NegativeValuesReadAsUnsignedKeepTheirOwnWidth)
{
    // The width is that of the argument's own type, without C's promotion to int: an int16_t of -1
    // gives ffff, not ffffffff, and an int8_t of -1 gives 377, the octal form of eight set bits.
    ExpectCases({
        {u"%u", {-1}, u"4294967295"},
        {u"%x", {-1}, u"ffffffff"},
        {u"%x", {std::int16_t{-1}}, u"ffff"},
        {u"%X", {std::int64_t{-1}}, u"FFFFFFFFFFFFFFFF"},
        {u"%o", {std::int8_t{-1}}, u"377"},
    });
}

TEST(Format, SizePrefixesAreAcceptedAndTheArgumentDecides)
{
    // Prefixes such as h, l, ll and I64 are read and then ignored. "%hd" of 70000 prints 70000,
    // where C would cut it to a short and print 4464. Signedness also comes from the argument, so
    // "%d" prints the largest uint64_t in full.
    ExpectCases({
        {u"%I64d", {std::numeric_limits<std::int64_t>::min()}, u"-9223372036854775808"},
        {u"%lld", {std::int64_t{12345678901234}}, u"12345678901234"},
        {u"%llu", {std::numeric_limits<std::uint64_t>::max()}, u"18446744073709551615"},
        {u"%I64X", {std::uint64_t{0xFEDCBA9876543210}}, u"FEDCBA9876543210"},
        {u"%hd", {70000}, u"70000"},
        {u"%ld", {std::int64_t{5000000000}}, u"5000000000"},
        {u"%d", {std::numeric_limits<std::uint64_t>::max()}, u"18446744073709551615"},
        {u"%lu %hu", {3u, 4u}, u"3 4"},
    });
}

TEST(Format, FloatingConversionsFollowPrintf)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Exact ties round to the even digit: 2.5 gives 2, 3.5 gives 4 and 1.25 to one place gives
    // 1.2. "%g" changes to exponent form below an exponent of -4 or from the precision (6 by
    // default) upward, so 0.0001 and 100000 stay plain while 1e-5 and 123456789 do not.
    ExpectCases({
        {u"%f", {3.14159}, u"3.141590"},
        {u"%f", {0.5f}, u"0.500000"},
        {u"%.2f", {2.5}, u"2.50"},
        {u"%.0f %.0f", {2.5, 3.5}, u"2 4"},
        {u"[%8.3f]", {-1.5}, u"[  -1.500]"},
        {u"[%-8.1f]", {1.25}, u"[1.2     ]"},
        {u"%+.1f", {1.0}, u"+1.0"},
        {u"% .1f", {1.0}, u" 1.0"},
        {u"%08.2f", {-3.25}, u"-0003.25"},
        {u"%#.0f", {3.0}, u"3."},
        {u"%2.8f", {0.1}, u"0.10000000"},
        {u"%f", {1e20}, u"100000000000000000000.000000"},
        {u"%e", {12345.678}, u"1.234568e+04"},
        {u"%E", {0.00012}, u"1.200000E-04"},
        {u"%.2e", {0.0}, u"0.00e+00"},
        {u"%g %g %g", {0.0001, 1e-5, 100000.0}, u"0.0001 1e-05 100000"},
        {u"%g", {123456789.0}, u"1.23457e+08"},
        {u"%G", {1e20}, u"1E+20"},
        {u"%#g", {1.0}, u"1.00000"},
        {u"[%10.4g]", {3.14159}, u"[     3.142]"},
        {u"%f [%6.1f]", {inf, -inf}, u"inf [  -inf]"},
        {u"%E", {std::nan("")}, u"NAN"},
    });
}

TEST(Format, TextAndCharacterConversions)
{
    const std::u16string wide = u"wide";
    const std::u16string_view view = u"view";
    // Narrow text is decoded as code page 1252 here, so byte 0x80 comes out as the euro sign.
    const std::string narrow = "\x80uro";
    const char16_t* nullWide = nullptr;
    const char* nullNarrow = nullptr;
    // For text, the precision cuts first and the width pads afterwards: "[%6.2s]" of "abcdef" is
    // four blanks and "ab". The '0' flag pads text with blanks, not zeros. A null text pointer
    // prints "(null)".
    ExpectCases({
        {u"%s|%s|%s", {u"lit", wide, view}, u"lit|wide|view"},
        {u"%s %s", {"caf\xE9", narrow}, u"caf\u00E9 \u20ACuro"},
        {u"%s", {std::string_view("\x93q\x94")}, u"\u201Cq\u201D"},
        {u"%ls %hs", {u"\U0001F600", "x"}, u"\U0001F600 x"},
        {u"[%10s]", {u"right"}, u"[     right]"},
        {u"[%-6s]", {u"left"}, u"[left  ]"},
        {u"[%05s]", {u"ab"}, u"[   ab]"},
        {u"%.2s", {u"abcdef"}, u"ab"},
        {u"[%6.2s]", {"abcdef"}, u"[    ab]"},
        {u"%s %s", {nullWide, nullNarrow}, u"(null) (null)"},
        {u"%c%c%c", {u'Z', 0x416, '\xE9'}, u"Z\u0416\u00E9"},
        {u"[%3c][%-3c]", {u'x', u'y'}, u"[  x][y  ]"},
        {u"100%% %5.1f%%", {99.5}, u"100%  99.5%"},
    });
}

TEST(Format, StarTakesWidthAndPrecisionFromIntArguments)
{
    // Stars take their arguments in order, before the value: {8, 2, 3.14159} means width 8 and
    // precision 2, so 3.14 gets four blanks in front.
    ExpectCases({
        {u"[%*d]", {5, 42}, u"[   42]"},
        {u"[%-*d]", {5, 42}, u"[42   ]"},
        {u"[%*d]", {-5, 42}, u"[42   ]"},  // a negative width left-aligns
        {u"[%0*d]", {4, 7}, u"[0007]"},
        {u"[%*.*f]", {8, 2, 3.14159}, u"[    3.14]"},
        {u"%.*s", {3, u"abcdef"}, u"abc"},
        {u"%.*d", {-1, 5}, u"5"},  // a negative precision counts as none
        {u"%.*f", {-1, 0.5}, u"0.500000"},
    });
}

// Every combination of flags, width, precision and integer conversion gives
// what the C library gives for the same int.
TEST(Format, IntegerConversionsMatchTheCLibrary)
{
    const char* const flags[] = {"", "-", "+", " ", "0", "#", "-+", "+0", "- ", "#0", "-#", " 0"};
    const char* const widths[] = {"", "1", "8"};
    const char* const precisions[] = {"", ".0", ".3", ".12"};
    const char conversions[] = {'d', 'i', 'u', 'x', 'X', 'o'};
    // The extremes matter as well as the small values: the smallest int has no positive
    // counterpart in int, so its sign cannot be removed by plain negation.
    const int values[] = {0, 1, -1, 42, -42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const char* flag : flags)
        for (const char* width : widths)
            for (const char* precision : precisions)
                for (const char conversion : conversions)
                    for (const int value : values) {
                        // The parts join in printf's order, for example "#0", "8", ".3" and "x"
                        // into "%#08.3x".
                        const std::string spec = std::string("%") + flag + width + precision + conversion;
                        // The longest result here is 14 characters, "0x" and twelve digits, so 64
                        // leaves ample room.
                        char expected[64];
                        std::snprintf(expected, sizeof expected, spec.c_str(), value);
                        ASSERT_EQ(Utf16ToUtf8(FormatRuntime(Utf8ToUtf16(spec), value)), expected) << spec << " of " << value;
                    }
}

TEST(Format, RuntimeMissingArgumentsPrintNothing)
{
    // A conversion without an argument vanishes and the text around it stays.
    EXPECT_EQ(FormatRuntime(u"a%db%sc%fd%ce"), u"abcde");
    EXPECT_EQ(FormatRuntime(u"%d-%d", 1), u"1-");
    EXPECT_EQ(FormatRuntime(u"[%*d]"), u"[]");
    // The 5 is used up as the width, leaving no value; the conversion then prints nothing at all,
    // not even five blanks of padding.
    EXPECT_EQ(FormatRuntime(u"[%*d]", 5), u"[]");
    EXPECT_EQ(FormatRuntime(u"[%.*s]", 1), u"[]");
    EXPECT_EQ(FormatRuntime(u"x", 1, 2), u"x");  // extra arguments are ignored
}

TEST(Format, RuntimeArgumentsOfTheWrongKindPrintSensibly)
{
    // Text given to a number conversion counts as 0 and is still padded. Numbers given to "%s"
    // print in their usual form, which a precision may cut. A double given to "%d" loses its
    // fraction toward zero, is held to the int64_t range (1e300 gives the largest value), and NaN
    // gives 0. Text as a star width counts as no width.
    ExpectCases({
        {u"[%d]", {u"text"}, u"[0]"},
        {u"[%5d]", {"text"}, u"[    0]"},
        {u"%x %u", {u"a", u"b"}, u"0 0"},
        {u"%f", {u"text"}, u"0.000000"},
        {u"%s %s %s", {42, -7, 2.5}, u"42 -7 2.5"},
        {u"%s", {std::numeric_limits<std::uint64_t>::max()}, u"18446744073709551615"},
        {u"%s", {u'Q'}, u"Q"},
        {u"%.1s", {12345}, u"1"},
        {u"%d %d", {3.9, -3.9}, u"3 -3"},
        {u"%d", {1e300}, u"9223372036854775807"},
        {u"%d", {std::nan("")}, u"0"},
        {u"%.1f", {2}, u"2.0"},
        {u"[%c][%c]", {u"first", u""}, u"[f][]"},
        {u"[%*d]", {u"wide", 3}, u"[3]"},
    });
}

TEST(Format, RuntimeMalformedConversionsPrintAsTheyStand)
{
    // A conversion that cannot be read is copied to the output as written.
    EXPECT_EQ(FormatRuntime(u"100%"), u"100%");
    EXPECT_EQ(FormatRuntime(u"%q", 1), u"%q");
    EXPECT_EQ(FormatRuntime(u"%5"), u"%5");
    // The unknown conversion takes no argument, so the 5 is still there for "%d".
    EXPECT_EQ(FormatRuntime(u"%n%d", 5), u"%n5");  // %n is not a conversion here: it writes nothing
    // A percent sign is escaped only by "%%" with nothing between.
    EXPECT_EQ(FormatRuntime(u"%5%", 1), u"%5%");
}

TEST(Format, HasNoLengthLimit)
{
    const std::u16string longText(100000, u'x');
    EXPECT_EQ(FormatRuntime(u"<%s>", longText).size(), 100002u);
    EXPECT_EQ(Format(u"%3000d", 1).size(), 3000u);
    // One digit, the point and 400 decimals make 402.
    EXPECT_EQ(Format(u"%.400f", 1.0).size(), 402u);
}

// Literals are checked against their arguments when compiled.
static_assert(CheckFormatFor<int, int, double, std::u16string, const char*, char16_t>(u"%*.*f %s %s %c") == FormatCheck::Ok);
// Size prefixes do not count in this check either: "%llu" takes an unsigned and "%d" a char16_t.
// "%%" takes no argument.
static_assert(CheckFormatFor<std::int64_t, unsigned, char16_t, long>(u"%I64d %llu %d %lx %%") == FormatCheck::Ok);
// The compile-time check is stricter than the run-time one: FormatV prints an int given to "%s",
// but a literal doing so is refused.
static_assert(CheckFormatFor<int>(u"%s") == FormatCheck::ArgumentDoesNotFit);
static_assert(CheckFormatFor<const char16_t*>(u"%d") == FormatCheck::ArgumentDoesNotFit);
static_assert(CheckFormatFor<double>(u"%d") == FormatCheck::ArgumentDoesNotFit);
static_assert(CheckFormatFor<int>(u"%f") == FormatCheck::ArgumentDoesNotFit);
// The star takes the first argument, and a double is no width, although the int would fit "%d".
static_assert(CheckFormatFor<double, int>(u"%*d") == FormatCheck::ArgumentDoesNotFit);
// Surplus arguments are an error for a literal, while FormatRuntime ignores them.
static_assert(CheckFormatFor<int, int>(u"%d") == FormatCheck::TooManyArguments);
static_assert(CheckFormatFor<>(u"%d") == FormatCheck::TooFewArguments);
static_assert(CheckFormatFor<int>(u"%q") == FormatCheck::MalformedConversion);
static_assert(CheckFormatFor<>(u"100%") == FormatCheck::MalformedConversion);
static_assert(!Formattable<bool> && !Formattable<int*> && !Formattable<char32_t> && !Formattable<std::vector<int>>);
// A temporary std::u16string is refused because the FormatArg could outlive it; named strings and
// literals are accepted.
static_assert(!std::is_constructible_v<FormatArg, std::u16string&&>, "a view of a temporary would dangle");

}  // namespace
}  // namespace platform
