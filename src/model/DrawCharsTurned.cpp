/*
 * Draws a string one character at a time in a font turned by quarter turns, advancing the position
 * by the caller's steps instead of the font's widths.
 */
#include "model/DrawCharsTurned.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

void DrawCharsTurned(CDC& dc, std::u16string_view chars, int x, int y, int xStep, int yStep, const CFont* font,
                     int direction)
{
    if (chars.empty())
        return;
    // Wraps into 0 to 3: 5 becomes 1, -1 becomes 3.
    direction &= 3;
    LOGFONTW spec{};
    if (font)
        spec = font->GetSpec();
    else if (const CFont* current = dc.GetCurrentFont())
        spec = current->GetSpec();
    // In tenths of a degree, so 900 is a quarter turn.
    spec.lfEscapement = direction * 900;
    spec.lfOrientation = direction * 900;
    CFont turned;
    CFont* previous = turned.CreateFontIndirect(&spec) ? dc.SelectObject(&turned) : nullptr;
    for (const char16_t c : chars) {
        dc.TextOut(x, y, &c, 1);
        switch (direction) {
        case 0: x += xStep; break;
        case 1: y += yStep; break;
        case 2: x -= xStep; break;
        default: y -= yStep; break;
        }
    }
    // Deselects the turned font before its destructor runs.
    if (previous)
        dc.SelectObject(previous);
}
