#pragma once

// A printer logo as a small bitmap font: its picture cut into character
// cells, each cell one glyph, and a logo text of character codes that lays
// the glyphs out again.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One glyph: rows top-down, each padded to whole bytes, the most
// significant bit leftmost; a set bit prints.
struct LogoGlyph {
    int width = 0;
    int height = 0;
    int leftOffset = 0;
    int verticalOffset = 0;
    int advance = 0;
    std::vector<uint8_t> bits;

    int BytesPerRow() const { return (width + 7) / 8; }
    bool Bit(int x, int y) const { return (bits[static_cast<size_t>(y * BytesPerRow() + x / 8)] >> (7 - x % 8)) & 1; }
};

struct LogoFont {
    std::string name;         // 8-bit, at most 50 bytes
    int cellWidth = 0;
    int lineHeight = 0;
    int descent = 0;
    int firstCode = 32;
    int lastCode = 32;
    int columns = 0;
    int rows = 0;
    bool upright = true;      // a portrait form (orientation 1 or 3): the file's glyphs stand upright
    bool inverted = false;    // rotations 2 and 3
    std::string text;         // codes; 0 and line feed end a line
    // A two-colour logo's codes of the second colour, laid out as `text`
    // is; empty for one colour.
    std::string secondText;
    // The inks of the two colours ("catalogue.palette.ink"); empty: black.
    std::array<std::string, 2> inkNames;
    std::array<bool, 256> defined{};
    std::array<LogoGlyph, 256> glyphs;
};

inline constexpr size_t kLogoTextBytes = 224;
