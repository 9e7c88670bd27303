/*
 * Converts numbers by way of narrow ASCII text, because from_chars and to_chars work on char and
 * ignore the locale. Parsing splits off the sign, checks the remaining characters and rebuilds the
 * text with '.' as its decimal point, then demands that from_chars use all of it. Formatting runs
 * the other way: it widens the result and, for decimals, puts in the caller's decimal character
 * last.
 */
#include "platform/text/Numbers.h"

#include <charconv>
#include <system_error>

#include "platform/text/Trim.h"

namespace platform {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct SignedText {
    bool negative = false;
    std::u16string body;
};

// from_chars rejects a leading '+', so the sign is taken off here. Only one goes: "+-5" leaves
// "-5", whose '-' NarrowNumber then refuses.
SignedText SplitSign(std::u16string_view text)
{
    SignedText result{false, Trim(text)};
    if (!result.body.empty() && (result.body.front() == u'+' || result.body.front() == u'-')) {
        result.negative = result.body.front() == u'-';
        result.body.erase(0, 1);
    }
    return result;
}

// The number as the ASCII text from_chars reads, or nothing when a character
// other than a digit or (when allowed) one decimal character is present.
std::optional<std::string> NarrowNumber(const SignedText& number, std::optional<char16_t> decimalCharacter)
{
    // The minus goes back in front of the digits, so that the lowest int64_t, which has no
    // positive counterpart, still parses.
    std::string narrow = number.negative ? "-" : "";
    bool sawDigit = false;
    bool sawDecimal = false;
    for (const char16_t c : number.body) {
        if (IsDigit(c)) {
            narrow += static_cast<char>(c);
            sawDigit = true;
        } else if (decimalCharacter && c == *decimalCharacter && !sawDecimal) {
            narrow += '.';
            sawDecimal = true;
        } else {
            return std::nullopt;
        }
    }
    // Turns away text such as "", "-" and ".", which passes the loop without a digit.
    if (!sawDigit)
        return std::nullopt;
    return narrow;
}

template <class T, class... Options>
std::optional<T> ReadWhole(const std::string& narrow, Options... options)
{
    T value{};
    const char* end = narrow.data() + narrow.size();
    const auto result = std::from_chars(narrow.data(), end, value, options...);
    // An out-of-range number sets ec; a tail that was not read counts as failure as well.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

std::u16string Widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::u16string_view text)
{
    const auto narrow = NarrowNumber(SplitSign(text), std::nullopt);
    return narrow ? ReadWhole<std::int64_t>(*narrow) : std::nullopt;
}

std::optional<double> ParseDecimal(std::u16string_view text, char16_t decimalCharacter)
{
    const auto narrow = NarrowNumber(SplitSign(text), decimalCharacter);
    return narrow ? ReadWhole<double>(*narrow, std::chars_format::fixed) : std::nullopt;
}

std::u16string FormatInteger(std::int64_t value)
{
    // The longest value, the lowest int64_t, takes 20 characters with its sign. to_chars writes no
    // terminator, so result.ptr marks the end.
    char buffer[24];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return Widened(std::string_view(buffer, result.ptr));
}

std::u16string FormatDecimal(double value, int decimals, char16_t decimalCharacter)
{
    const int places = decimals < 0 ? 0 : decimals;
    // The largest double has 309 integer digits.
    std::string buffer(static_cast<std::size_t>(places) + 320, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, places);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    // -0.004 with 2 places gives "-0.00", which holds nothing but '-', '0' and '.', and so loses
    // its sign; "-0.01" keeps it because of the 1.
    if (buffer.front() == '-' && buffer.find_first_not_of("-0.") == std::string::npos)
        buffer.erase(0, 1);
    std::u16string text = Widened(buffer);
    for (char16_t& c : text)
        if (c == u'.')
            c = decimalCharacter;
    return text;
}

}  // namespace platform
