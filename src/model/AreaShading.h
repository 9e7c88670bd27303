#pragma once

// Fills of the side areas of boxes and the sectors of circles, and the 8 x 8
// pattern brushes that shade them.

#include <array>
#include <cstdint>
#include <optional>

class CBrush;
class CDC;

// One side area of a box or one sector of a circle; stored raw.
struct area_fill {
    int32_t pattern = 0;   // 0 none, 1-17; 7 shades by the percentage
    int16_t percent = 0;
    uint16_t pad = 0;
    bool operator==(const area_fill&) const = default;
};
static_assert(sizeof(area_fill) == 8);

// Area-mask bits of the four fills (stored left, top, right, bottom).
inline constexpr int kAreaLeft = 1;
inline constexpr int kAreaTop = 2;
inline constexpr int kAreaRight = 4;
inline constexpr int kAreaBottom = 8;

using PatternRows = std::array<uint8_t, 8>;

// The rows of a pattern (set bit: a light pixel); nothing for 0 and for
// numbers without a pattern. Pattern 7 takes its rows from the percentage.
std::optional<PatternRows> PatternRowsOf(int pattern, int16_t percent);

// Makes the pattern brush in `brush` and selects it; returns the brush
// selected before, or null (nothing selected) when the number has none.
CBrush* SelectPatternBrush(CDC& dc, CBrush& brush, int pattern, int16_t percent);

struct AreaShade {
    int32_t pattern = 0;
    int16_t percent = 0;
};
// The fill all four share, else pattern 0 and percentage 0.
AreaShade CommonAreaShade(const area_fill (&fills)[4]);
bool AnyAreaShaded(const area_fill (&fills)[4]);
bool SameAreaShade(const area_fill& a, const area_fill& b);
