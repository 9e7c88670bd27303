#pragma once
// The three stroke fonts of microtext lines: per font a table of 3-byte
// glyph records (operation, u, v in units of 0.12 point) and a byte offset
// into it for each character code 32-126.
#include <array>
#include <cstdint>
#include <vector>

inline constexpr uint8_t kStrokeMove = 0;
inline constexpr uint8_t kStrokeLine = 2;
inline constexpr uint8_t kStrokeDoubleLine = 3;
inline constexpr uint8_t kStrokeLast = 0x10;

struct StrokeFont {
    int cell = 0;  // glyph height and advance, units
    std::vector<uint8_t> table;
    std::array<uint16_t, 95> offsets{};  // codes 32-126
};

// Fonts 1-3; null for any other number.
const StrokeFont* MicrotextStrokeFont(int font);
// The glyph offset of a character: codes outside 32-126 draw the space.
uint16_t StrokeGlyphOffset(const StrokeFont& font, uint8_t code);
