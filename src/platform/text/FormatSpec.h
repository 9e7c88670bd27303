#pragma once

// The parts of one printf-style conversion ("%-08.3lld"), parsed the same way
// at compile time (checking literals against their arguments) and at run time.

#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class ConversionClass {
    Percent,    // %%
    Integer,    // d i u x X o
    Character,  // c
    Floating,   // f e E g G
    Text,       // s
};

struct ConversionRow {
    char16_t conversion;
    ConversionClass conversionClass;
};

inline constexpr std::array<ConversionRow, 14> kConversions{{
    {u'%', ConversionClass::Percent},
    {u'd', ConversionClass::Integer},
    {u'i', ConversionClass::Integer},
    {u'u', ConversionClass::Integer},
    {u'x', ConversionClass::Integer},
    {u'X', ConversionClass::Integer},
    {u'o', ConversionClass::Integer},
    {u'c', ConversionClass::Character},
    {u'f', ConversionClass::Floating},
    {u'e', ConversionClass::Floating},
    {u'E', ConversionClass::Floating},
    {u'g', ConversionClass::Floating},
    {u'G', ConversionClass::Floating},
    {u's', ConversionClass::Text},
}};

constexpr std::optional<ConversionClass> ConversionClassOf(char16_t conversion)
{
    for (const auto& row : kConversions)
        if (row.conversion == conversion)
            return row.conversionClass;
    return std::nullopt;
}

// Size prefixes are accepted and ignored: the argument's own type decides.
constexpr std::array<std::u16string_view, 4> kSizePrefixes{u"I64", u"ll", u"h", u"l"};

struct FormatSpec {
    bool leftAlign = false;   // '-'
    bool showSign = false;    // '+'
    bool spaceSign = false;   // ' '
    bool zeroPad = false;     // '0'
    bool alternate = false;   // '#'
    int width = 0;
    bool widthFromArgument = false;      // '*'
    std::optional<int> precision;
    bool precisionFromArgument = false;  // ".*"
    char16_t conversion = 0;
    ConversionClass conversionClass = ConversionClass::Percent;
    std::size_t length = 0;  // characters of the format text, '%' included

    constexpr int ArgumentsTaken() const
    {
        if (conversionClass == ConversionClass::Percent)
            return 0;
        return 1 + (widthFromArgument ? 1 : 0) + (precisionFromArgument ? 1 : 0);
    }
};

namespace format_detail {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits at `pos`, saturating rather than overflowing.
constexpr int ReadNumber(std::u16string_view text, std::size_t& pos)
{
    int value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const int digit = text[pos] - u'0';
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return value;
}

constexpr bool ReadFlag(char16_t c, FormatSpec& spec)
{
    switch (c) {
    case u'-': spec.leftAlign = true; return true;
    case u'+': spec.showSign = true; return true;
    case u' ': spec.spaceSign = true; return true;
    case u'0': spec.zeroPad = true; return true;
    case u'#': spec.alternate = true; return true;
    default: return false;
    }
}

}  // namespace format_detail

// Parses the conversion that starts at text[0] ('%'); nothing when it is
// malformed or its conversion character is unknown. "%%" only in that form.
constexpr std::optional<FormatSpec> ParseFormatSpec(std::u16string_view text)
{
    using namespace format_detail;
    if (text.size() < 2 || text[0] != u'%')
        return std::nullopt;
    FormatSpec spec;
    std::size_t pos = 1;
    if (text[pos] == u'%') {
        spec.conversion = u'%';
        spec.length = 2;
        return spec;
    }
    while (pos < text.size() && ReadFlag(text[pos], spec))
        ++pos;
    if (pos < text.size() && text[pos] == u'*') {
        spec.widthFromArgument = true;
        ++pos;
    } else {
        spec.width = ReadNumber(text, pos);
    }
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        if (pos < text.size() && text[pos] == u'*') {
            spec.precisionFromArgument = true;
            ++pos;
        } else {
            spec.precision = ReadNumber(text, pos);
        }
    }
    for (const auto prefix : kSizePrefixes) {
        if (text.substr(pos).starts_with(prefix)) {
            pos += prefix.size();
            break;
        }
    }
    if (pos >= text.size())
        return std::nullopt;
    const auto conversionClass = ConversionClassOf(text[pos]);
    if (!conversionClass || *conversionClass == ConversionClass::Percent)
        return std::nullopt;
    spec.conversion = text[pos];
    spec.conversionClass = *conversionClass;
    spec.length = pos + 1;
    return spec;
}

}  // namespace platform
