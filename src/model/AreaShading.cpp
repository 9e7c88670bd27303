/*
 * Turns a pattern number, and for pattern 7 a percentage, into eight rows of bits, and those rows
 * into a GDI brush selected in a device context. The brush path looks the rows up first, so an
 * unknown number changes neither the brush nor the device context. The remaining functions compare
 * the four fills of a shape.
 */
#include "model/AreaShading.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr int kCrissCross = 17;

// Patterns 1 to 17 (7 is by percentage), top row first, a set bit light.
constexpr PatternRows kPatterns[17] = {
    {0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF, 0x77},  // 1 Extra Light
    {0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77},  // 2 Light
    {0xFF, 0xDD, 0xFF, 0x55, 0xFF, 0xDD, 0xFF, 0x55},  // 3 Medium
    {0xFF, 0x55, 0xBB, 0x55, 0xFF, 0x55, 0xBB, 0x55},  // 4 Heavy
    {0xEE, 0x55, 0xAA, 0x55, 0xEE, 0x55, 0xAA, 0x55},  // 5 Extra Heavy
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 6 Black
    {},                                                // 7 Percentage
    {0xDB, 0xDB, 0x00, 0xDB, 0xDB, 0x00, 0xDB, 0xDB},  // 8 Cross
    {0xE7, 0xC3, 0x81, 0x00, 0x00, 0x81, 0xC3, 0xE7},  // 9 Diamond
    {0x0F, 0x0F, 0x0F, 0x0F, 0xF0, 0xF0, 0xF0, 0xF0},  // 10 Checker
    {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},  // 11 / Light
    {0x3E, 0x7C, 0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F},  // 12 / Dark
    {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE},  // 13 \ Light
    {0x7C, 0x3E, 0x1F, 0x8F, 0xC7, 0xE3, 0xF1, 0xF8},  // 14 \ Dark
    {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF},  // 15 Horizontal Lines
    {0xE7, 0xE7, 0xE7, 0xE7, 0xE7, 0xE7, 0xE7, 0xE7},  // 16 Vertical Lines
    {0x3C, 0x18, 0x81, 0xC3, 0xC3, 0x81, 0x18, 0x3C},  // 17 Criss Cross
};

constexpr PatternRows kShade81 = {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11};
constexpr PatternRows kShade99 = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

// Upper percentage of each step of the shade and the pattern it takes.
struct ShadeStep {
    int16_t upTo;
    int pattern;
};
constexpr ShadeStep kShadeSteps[] = {{3, 1}, {11, 2}, {21, 3}, {36, 4}, {56, 5}};

// The first step whose upper limit is not exceeded wins, so the steps must stay in ascending
// order: 11 takes pattern 2, 12 takes pattern 3, 60 the 81 rows and 100 solid black. 0 and below
// still give pattern 1, not an empty area.
PatternRows ShadeRows(int16_t percent)
{
    for (const ShadeStep& step : kShadeSteps)
        if (percent <= step.upTo)
            return kPatterns[step.pattern - 1];
    if (percent <= 81)
        return kShade81;
    if (percent <= 99)
        return kShade99;
    return kPatterns[5];
}

}  // namespace

std::optional<PatternRows> PatternRowsOf(int pattern, int16_t percent)
{
    // Must come before the table lookup: entry 7 is all zeros and would shade black.
    if (pattern == 7)
        return ShadeRows(percent);
    if (pattern < 1 || pattern > 17)
        return std::nullopt;
    return kPatterns[pattern - 1];
}

CBrush* SelectPatternBrush(CDC& dc, CBrush& brush, int pattern, int16_t percent)
{
    const std::optional<PatternRows> rows = PatternRowsOf(pattern, percent);
    if (!rows)
        return nullptr;
    CBitmap bitmap;
    bool made = false;
    if (pattern == kCrissCross) {
        // A colour bitmap: its black and white stay whatever the text colour.
        uint8_t grey[8][8];
        // The leftmost pixel is the highest bit: 0x3C becomes 0, 0, 255, 255, 255, 255, 0, 0.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                grey[y][x] = ((*rows)[y] >> (7 - x)) & 1 ? 255 : 0;
        made = bitmap.CreateBitmap(8, 8, 1, 8, grey);
    } else {
        uint8_t bits[16] = {};  // rows padded to 16 bits
        for (int y = 0; y < 8; ++y)
            bits[y * 2] = (*rows)[y];
        made = bitmap.CreateBitmap(8, 8, 1, 1, bits);
    }
    if (!made)
        return nullptr;
    // The old brush goes only after the bitmap is made; if creating the new one then fails,
    // `brush` is left empty. On success the caller selects the returned brush back before `brush`
    // is destroyed.
    brush.DeleteObject();
    if (!brush.CreatePatternBrush(&bitmap))
        return nullptr;
    return dc.SelectObject(&brush);
}

AreaShade CommonAreaShade(const area_fill (&fills)[4])
{
    for (int i = 1; i < 4; ++i)
        if (!SameAreaShade(fills[0], fills[i]))
            return {};
    return {fills[0].pattern, fills[0].percent};
}

bool AnyAreaShaded(const area_fill (&fills)[4])
{
    for (const area_fill& fill : fills)
        if (fill.pattern != 0)
            return true;
    return false;
}

// Leaves out `pad`, which operator== compares. The percentage counts for every pattern, so pattern
// 3 with 10 and pattern 3 with 20 differ.
bool SameAreaShade(const area_fill& a, const area_fill& b)
{
    return a.pattern == b.pattern && a.percent == b.percent;
}
