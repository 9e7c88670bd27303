#pragma once

// Hexadecimal digits of texts: '0' to '9', 'a' to 'f' and 'A' to 'F'.

#include <cstdint>
#include <string_view>

// The digit's value; `otherwise` for any other character (readers that stop
// at a non-digit pass -1, those that count it as 0 pass 0).
inline constexpr int HexDigitValue(char16_t c, int otherwise)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return otherwise;
}

// The hexadecimal number at the start of the text, after blanks; 0 without
// one. Digits past 32 bits are dropped from the top.
inline uint32_t HexTextToInt(std::u16string_view text)
{
    size_t i = text.find_first_not_of(u' ');
    uint32_t value = 0;
    for (; i < text.size() && HexDigitValue(text[i], -1) >= 0; ++i)
        value = value * 16 + static_cast<uint32_t>(HexDigitValue(text[i], -1));
    return value;
}
