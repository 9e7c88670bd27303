/*
 * Turns a typed delimiter into its one-byte code, trying a lone character first, then a letter
 * escape, then decimal digits, and returns nullopt for everything else.
 */
#include "data/DelimiterText.h"

namespace {

std::optional<uint8_t> DelimiterEscapeLetter(char16_t letter)
{
    switch (letter) {
    case u't': case u'T': return uint8_t{9};
    case u'n': case u'N': return uint8_t{10};
    case u'f': case u'F': return uint8_t{12};
    case u'r': case u'R': return uint8_t{13};
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<uint8_t> ParseDelimiterText(std::u16string_view text)
{
    // Decided before the escape check, so a lone backslash is a valid delimiter.
    if (text.size() == 1)
        return text[0] > 0 && text[0] < 256 ? std::optional<uint8_t>(static_cast<uint8_t>(text[0])) : std::nullopt;
    if (text.size() < 2 || text[0] != u'\\')
        return std::nullopt;
    if (text.size() == 2) {
        if (const std::optional<uint8_t> letter = DelimiterEscapeLetter(text[1]))
            return letter;
    }
    // Three digits at most keep code within 999, so the sum below can't overflow.
    if (text.size() > 4)
        return std::nullopt;
    unsigned code = 0;
    for (const char16_t c : text.substr(1)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        code = code * 10 + static_cast<unsigned>(c - u'0');
    }
    // \009 gives 9, while \0 and \256 are refused.
    if (code == 0 || code > 255)
        return std::nullopt;
    return static_cast<uint8_t>(code);
}
