#pragma once

// The logo part of a Halvek file: the row table and logo text in the
// header, which place the logo's characters, and the block of ink names.

#include <array>
#include <cstdint>
#include <string_view>

#include "fonts/HalvekFontFile.h"

// What the character table says of each code before the glyphs are read:
// its control class (0 a character) and its advance and cell width.
struct HalvekLogoCodes {
    std::array<uint8_t, 256> classes{};
    std::array<int16_t, 256> advances{};
    std::array<int16_t, 256> widths{};
};

// Lays the characters of the header's rows out (`LayoutLogoCharacters`):
// the logo texts, each code's row offset and ink, the line height and the
// nominal width. False when a row reaches outside the header (10029).
bool LayoutLogoCharacters(std::string_view header, const HalvekLogoCodes& codes, uint16_t defaultLineHeight,
                          HalvekFontFile& f);

// Reads the ink block (2,560 bytes, fewer when the file ends first) into
// the logo's inks and its first two ink names.
void ReadHalvekLogoInks(std::string_view block, HalvekFontFile& f);
