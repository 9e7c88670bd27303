/*
 * Picks one encoding for a whole text, Latin-1 or UTF-8, and returns its bytes with the matching
 * ECI.
 */
#include "platform/barcode/SymbolText.h"

#include "platform/text/Utf.h"

namespace platform {

bool NeedsUtf8Symbol(std::u16string_view text)
{
    for (const char16_t c : text)
        if (c > 0xFF)
            return true;
    return false;
}

std::string SymbolBytes(std::u16string_view text, bool utf8)
{
    if (utf8)
        return Utf16ToUtf8(text);
    std::string bytes;
    bytes.reserve(text.size());
    // The cast keeps the low byte, so U+00E9 becomes E9; this is lossless only where
    // NeedsUtf8Symbol is false.
    for (const char16_t c : text)
        bytes.push_back(static_cast<char>(c));
    return bytes;
}

SymbolText SymbolTextOf(std::u16string_view text)
{
    const bool utf8 = NeedsUtf8Symbol(text);
    return {SymbolBytes(text, utf8), utf8 ? kEciUtf8 : 0};
}

}  // namespace platform
