/*
 * Converts between numbers and their text in job files: decimals, thousandths, hours with a
 * decimal fraction, and colour names. FormatJobDecimal and ParseJobDecimal carry the decimal work,
 * and the other number forms mostly build on them. Text that cannot be read as a number gives 0
 * and no error.
 */
#include "job/JobNumberForms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text/StringCompare.h"

namespace {

struct NamedJobColour {
    std::u16string_view name;
    // Red is in the lowest byte and blue in the third, as the entries for "red" and "blue" show.
    uint32_t colour;
};

// Sorted by name, as the bisection needs.
constexpr std::array<NamedJobColour, 20> kNamedJobColours = {{
    {u"black", 0x000000},  {u"blue", 0xFF0000},   {u"brown", 0x004080},  {u"cyan", 0xFFFF00},
    {u"dark", 0x404040},   {u"dmedium", 0x606060}, {u"gray", 0x808080},  {u"green", 0x00FF00},
    {u"light", 0xC0C0C0},  {u"lmedium", 0xA4A0A0}, {u"magenta", 0xFF00FF}, {u"medium", 0x808080},
    {u"orange", 0x00A6FF}, {u"pink", 0xFFB3FF},   {u"red", 0x0000FF},    {u"violet", 0xBF40BF},
    {u"white", 0xFFFFFF},  {u"xdark", 0x242424},  {u"xlight", 0xDEDEDE}, {u"yellow", 0x00FFFF},
}};

}  // namespace

CString FormatJobDecimal(double value)
{
    // snprintf follows the C library's locale; '.' is put back whatever it wrote.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2.8f", value);
    std::string text(buffer);
    for (char& c : text)
        if (c == ',')
            c = '.';
    // Zeros are cut only behind a decimal point: 1.5 is printed as "1.50000000" and becomes "1.5",
    // and 2 becomes "2".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return CString(text.begin(), text.end());
}

CString FormatThousandths(int32_t thousandths)
{
    return FormatJobDecimal(thousandths / 1000.0);
}

double ParseJobDecimal(std::u16string_view text)
{
    std::string ascii;
    for (const char16_t c : text.substr(0, 64)) {
        if (c > 0x7F)
            break;
        ascii.push_back(static_cast<char>(c));
    }
    const size_t first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    const char* begin = ascii.data() + first;
    // std::from_chars does not accept a leading '+', so it is skipped here.
    if (*begin == '+')
        ++begin;
    double value = 0;
    // Unlike snprintf this ignores the locale. The fixed format reads no exponent, so "1e5" gives
    // 1, and a failed conversion leaves `value` at 0.
    std::from_chars(begin, ascii.data() + ascii.size(), value, std::chars_format::fixed);
    return value;
}

CString FormatSplitHours(SplitTime time)
{
    // Minutes become ten-thousandths of an hour, padded to four digits: 3 minutes give 500 and the
    // text "0.0500". They must be below 60, or the fraction could need a fifth digit.
    const int32_t fraction = static_cast<int32_t>(std::lround(time.minutes * 10000.0 / 60.0));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d.%04d", time.hours, fraction);
    const std::string text(buffer);
    return CString(text.begin(), text.end());
}

SplitTime ParseSplitHours(std::u16string_view text)
{
    return SplitHoursOf(ParseJobDecimal(text));
}

SplitTime SplitHoursOf(double value)
{
    SplitTime time;
    // The range is checked before the cast, because converting a double that does not fit an
    // int32_t is undefined.
    if (!std::isfinite(value) || value < 0 || value > 1e6)
        return time;
    time.hours = static_cast<int32_t>(value);
    time.minutes = static_cast<int32_t>(std::lround((value - time.hours) * 60.0));
    // Rounding can reach a full hour: 1.9999 gives 1 hour and 60 minutes, which becomes 2 hours
    // and 0 minutes.
    if (time.minutes >= 60) {
        ++time.hours;
        time.minutes -= 60;
    }
    return time;
}

// Returns the index of the '=', or -1 without one. An unreadable number still returns the index,
// with `value` at 0.
int ParseDecimalValue(std::u16string_view line, double& value)
{
    value = 0;
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return -1;
    value = ParseJobDecimal(line.substr(equals + 1));
    return static_cast<int>(equals);
}

uint32_t LookupNamedColor(std::u16string_view name)
{
    size_t lo = 0;
    size_t hi = kNamedJobColours.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int order = platform::CompareNoCase(name, kNamedJobColours[mid].name);
        if (order == 0)
            return kNamedJobColours[mid].colour;
        if (order < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // An unknown name gives the same value as "black", so a caller cannot tell the two apart.
    return 0;
}
