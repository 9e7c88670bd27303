/*
 * Converts between numbers and typed texts without relying on the C library's locale. TextToInt
 * and TextToLong share ReadNumber, which picks the whole or the decimal reader by whether the
 * decimal character occurs, and both readers end in Saturate, so large values stop at the int32_t
 * limits. FormatDecimal and FormatThreeDecimals go the other way and share the cutting of zeros.
 * IsNumericText only judges a text and converts nothing.
 */
#include "core/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/UnitSuffixes.h"
#include "units/value_unit.h"
#include "core/LocaleSwitches.h"
#include "platform/text/Format.h"

namespace {

bool IsAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsNumberTextDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The limits are compared before the cast because converting a double outside the int32_t range is
// undefined in C++. NaN fails both comparisons, so it needs its own test.
int32_t Saturate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);  // truncates toward zero
}

// Sign and digits after leading white space, as the C library reads them.
int32_t ReadWholeNumber(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Capping at 2^32 keeps the 64-bit value from overflowing however many digits follow, yet lies
    // above the int32_t range, so Saturate still sees an overflow: "99999999999" gives 2147483647.
    int64_t value = 0;
    for (; i < text.size() && IsNumberTextDigit(text[i]); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{1} << 32);
    return Saturate(static_cast<double>(negative ? -value : value));
}

// The longest prefix that reads as a decimal number (the decimal character
// standing for the point), with an optional exponent.
double ReadDecimalNumber(std::u16string_view text, char16_t decimal)
{
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    // The number is copied into plain ASCII with '.' as the point, the only form std::from_chars
    // reads.
    std::string ascii;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ascii += text[i++] == u'-' ? '-' : '+';
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsNumberTextDigit(c))
            ascii += static_cast<char>(c);
        else if (c == decimal && !point)
            point = true, ascii += '.';
        else
            break;
    }
    // The exponent is collected apart and added only if it has digits, so "1.5e" still reads as
    // 1.5.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++]);
        const size_t digitsStart = j;
        while (j < text.size() && IsNumberTextDigit(text[j]))
            exponent += static_cast<char>(text[j++]);
        if (j > digitsStart)
            ascii += exponent;
    }
    // std::from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    const char* first = ascii.data();
    if (!ascii.empty() && ascii[0] == '+')
        ++first;
    // Starts at 0 because std::from_chars leaves the value untouched when it finds no number.
    double value = 0;
    std::from_chars(first, ascii.data() + ascii.size(), value);
    return value;
}

// An exponent counts only when the decimal character is present: with '.' as that character,
// "1.0e3" gives 1000 but "1e3" gives 1.
int32_t ReadNumber(std::u16string_view text)
{
    const char16_t decimal = DecimalCharacter();
    if (text.find(decimal) != std::u16string_view::npos)
        return Saturate(ReadDecimalNumber(text, decimal));
    return ReadWholeNumber(text);
}

// Does not look for a decimal character, so "100" would become "1"; callers must pass a text that
// has one.
void CutTrailingZerosKeepingFirst(CString& text)
{
    while (text.size() > 1 && text.back() == u'0')
        text.pop_back();
}

bool HasUnitSuffix(std::u16string_view text)
{
    return UnitCodeOfSuffix(text) != UnitDefault;
}

}  // namespace

int32_t TextToInt(std::u16string_view text)
{
    return ReadNumber(text);
}

int32_t TextToLong(std::u16string_view text)
{
    return ReadNumber(text);
}

CString FormatDecimal(double value, unsigned decimals)
{
    // Zero decimals selects the trimmed form with up to three places. With ',' as decimal
    // character 2.5 goes from "2.500" to "2,500" to "2,5", and 2.0 ends as "2".
    const int places = decimals == 0 ? 3 : static_cast<int>(decimals);
    CString text = platform::Format(u"%2.*f", places, value);
    if (decimals != 0)
        return text;
    const char16_t decimal = DecimalCharacter();
    if (decimal == u',')
        for (char16_t& c : text)
            if (c == u'.')
                c = u',';
    if (text.find(decimal) != CString::npos) {
        CutTrailingZerosKeepingFirst(text);
        if (text.size() > 1 && text.back() == decimal)
            text.pop_back();
    }
    return text;
}

CString FormatThreeDecimals(double value)
{
    CString text = platform::Format(u"%.3f", value);
    CutTrailingZerosKeepingFirst(text);
    return text;
}

// At least one digit or the decimal character is required, so an empty text or a bare suffix is
// false. The spacing of thousands characters is not checked.
bool IsNumericText(std::u16string_view text, bool noThousands)
{
    const char16_t decimal = DecimalCharacter();
    const char16_t thousands = ThousandsCharacter();
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size() && !IsAsciiSpace(text[i]); ++i) {
        const char16_t c = text[i];
        if (IsNumberTextDigit(c)) {
            digits = true;
        } else if (c == decimal && !point) {
            point = true;
        } else if (c == thousands && !point && !noThousands) {
        } else {
            // A character that fits nowhere in the number is accepted only if the whole rest of
            // the text is a unit suffix.
            if (!HasUnitSuffix(text.substr(i)))
                return false;
            break;
        }
    }
    if (i < text.size() && !IsAsciiSpace(text[i]))
        return digits || point;  // stopped at a suffix
    // The number ended at white space or at the end of the text; after the white space only a unit
    // suffix may follow.
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    if (i < text.size() && !HasUnitSuffix(text.substr(i)))
        return false;
    return digits || point;
}
