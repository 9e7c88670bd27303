#pragma once

// The bytes a 2-D symbol carries for a text. Readers take the bytes of a
// symbol without an ECI as Latin-1, so a text of Latin-1 characters goes as
// those bytes; any other text goes as UTF-8 under ECI 26, which every 2-D
// symbology of the program can declare. No character is lost or changed.

#include <string>
#include <string_view>

namespace platform {

inline constexpr int kEciUtf8 = 26;

struct SymbolText {
    std::string bytes;
    int eci = 0;  // 0: none (Latin-1)

    bool operator==(const SymbolText&) const = default;
};

// Whether the text needs UTF-8 (a character above U+00FF).
bool NeedsUtf8Symbol(std::u16string_view text);
// The bytes of a text in the encoding chosen for the whole symbol.
std::string SymbolBytes(std::u16string_view text, bool utf8);
SymbolText SymbolTextOf(std::u16string_view text);

}  // namespace platform
