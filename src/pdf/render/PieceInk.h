#pragma once

// Where a drawn piece of text puts its ink on the sheet, so that a run can
// tell a record whose text passes its page from one whose frame only does.

#include <cstdint>
#include <optional>

#include "platform/gdi/Geometry.h"

struct PieceInkPlacement {
    int turns = 0;          // quarter turns of the piece against the page
    int32_t x = 0;          // dots: the line's start as the piece is placed
    int32_t y = 0;
    int32_t width = 0;      // dots along the line
    int32_t ascent = 0;     // dots above the baseline
    int32_t descent = 0;    // dots below it
    int align = 0;          // 0 from x, 1 centred in alignWidth, 2 right
    int32_t alignWidth = 0;
};

// The piece's ink rectangle in sheet dots (ordered corners).
RECT PieceInkRect(const PieceInkPlacement& piece);

// The union of two rectangles, the first possibly none yet.
RECT UniteInk(const std::optional<RECT>& ink, const RECT& piece);

// Whether the ink passes the rectangle by more than `slack` dots on a side.
bool InkPassesRect(const RECT& ink, const RECT& page, int32_t slack);
