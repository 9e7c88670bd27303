#pragma once
// The arithmetic of laying text out on the PDF page: justification, fit to
// box, dot leaders, the offset of a box text, and moves along and across a
// line turned by quarter turns. Lengths are internal units unless named dots.
#include <cstdint>

#include "core/DotLeaderSpan.h"

class CFormText;

// A line's missing width split over its spaces: the quotient truncated
// towards zero, the remainder with the sign of the difference.
struct JustifySplit {
    int32_t quotient = 0;
    int32_t remainder = 0;
};
JustifySplit SplitJustification(int32_t differenceDots, int32_t spaces);
// Dots one justified space advances: its width plus the quotient plus one
// dot while the remainder lasts (the remainder steps towards 0); 0 when
// justification does not apply to the line.
int32_t JustifiedSpaceAdvance(bool applies, int32_t spaceWidthDots, JustifySplit& split);

// Percent of the font size at which data `dataDots` wide fits a box of
// `boxDots` with 6 dots to spare on each side.
int32_t FitToBoxPercent(int32_t boxDots, int32_t dataDots);

// The offset of a right-aligned (1) or centred (2) line of a box text inside
// its fit width, by its alignment as drawn; 0 for any other text.
int32_t FitBoxAlignmentOffset(const CFormText& text, int32_t alignment, int32_t widthDots, int32_t fitWidthDots);

struct TextPoint {
    int32_t x = 0;
    int32_t y = 0;
};
// A length along the line as an offset: rotation 0 -x, 1 -y, 2 +x, 3 +y.
TextPoint RotateOffset(int32_t length, int rotation);
// Along the line (reversed text goes back).
void AdvanceTextPosition(TextPoint& position, bool reversed, int32_t advance, int rotation);
// Across the line, towards the next line.
void MoveTextPosition(TextPoint& position, int32_t amount, int rotation);
// The next line's start when the last event ended a line.
bool AdvanceToNextLine(TextPoint& position, uint32_t events, int32_t advance, int rotation);
// The next stacked column's start.
void AdvanceToNextColumn(TextPoint& position, int32_t advance, int rotation);
// Where a stacked text (direction 1 or 2) starts: the corner of its
// rectangle, placed at `start`, that its turn puts first, so that the turned
// columns fill the rectangle the text measures (`totalHeight` across the
// columns, `lineHeight` down the longest one, both dots). Horizontal text
// keeps its start.
TextPoint PlaceRotatedTextStart(TextPoint start, int32_t totalHeight, int32_t lineHeight, int32_t direction,
                                int rotation);

// The alignment and direction a text is drawn with once turned: a quarter
// turn exchanges horizontal and stacked layout.
struct MappedAlignment {
    int32_t alignment = 0;
    int32_t direction = 0;
};
MappedAlignment MapAlignmentForRotation(int32_t alignment, int32_t direction, int rotation);

// True when the low three bytes differ.
bool ColorDiffers(uint32_t a, uint32_t b);
// Bit 0 the first run sets a font, bit 5 it starts an underline, bit 7 it sets a colour.
uint32_t GetFirstRunStyleFlags(const CFormText& text);
