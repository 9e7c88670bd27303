#pragma once

// Where the in-place editor opens: the page rectangle (dots) it covers,
// worked out from the object's position, frame and measure, and how that
// rectangle is kept on the visible part of the view.

#include <cstdint>

#include "platform/gdi/Geometry.h"

struct InPlaceEditExtent {
    int32_t x = 0;  // the object's position, relative to its grid
    int32_t y = 0;
    int32_t bottom = 0;  // the object's bottom, relative to its grid
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t measuredWidth = 0;
    int32_t measuredHeight = 0;
    POINT gridOrigin{};
    int rotation = 0;  // quarter turns
};

// The width is the frame's while it lies between the measured width and
// twice that, else the measured width; the height is the frame's, or the
// measured height without a frame. A turned text opens to the left of (and
// above) its anchor, pushed back onto the page where it would start before
// it.
RECT InPlaceEditPageRect(const InPlaceEditExtent& extent);

// A rectangle of the view (logical units) moved to start at 0 or more, then
// back left or up by what it overruns the visible area by, at most by the
// room before it.
RECT KeepInPlaceEditVisible(RECT rect, const RECT& visible);
