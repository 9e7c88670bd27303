#pragma once

// Characters written one by one in a font turned by quarter turns: the
// letters of OMR bubbles.
// Without a font the one selected in the context is turned (the OMR
// letters, the only caller, always pass theirs).

#include <string_view>

class CDC;
class CFont;

// `font` (else the font selected in `dc`) turned by direction x 90 degrees;
// after each character the pen moves by xStep for directions 0 (right) and
// 2 (left), by yStep for 1 (down) and 3 (up). Nothing for an empty text.
void DrawCharsTurned(CDC& dc, std::u16string_view chars, int x, int y, int xStep, int yStep, const CFont* font,
                     int direction);
