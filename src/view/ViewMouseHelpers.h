#pragma once

// Small geometry and object queries of the design view's mouse handlers and
// trackers.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CObject;

// Margins that keep points off the page edges, in dots.
struct PageEdgeStrips {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The strips of the cutter: 60 dots across the feed, 50 and 100 (or 100 and
// 50 with the strip-order bit) along it; the orientation bit exchanges the
// axes. None without the cutter-strip option.
PageEdgeStrips CutterStripMargins(bool stripOption, bool orientationBit, bool stripOrderBit);

// Keeps each coordinate of `point` within [half + low strip, size - half -
// high strip); a larger value goes to that bound less one dot. `dot` is
// the size of a dot in the point's unit (1 or 1000). True when it moved.
bool KeepCoordinatesOnPage(POINT& point, int32_t half, int32_t width, int32_t height, const PageEdgeStrips& strips,
                           int32_t dot);

// Afterwards `a` holds the smaller x and y, `b` the larger.
void OrderCorners(POINT& a, POINT& b);
void PointMax(POINT& result, POINT a, POINT b);
void PointMin(POINT& result, POINT a, POINT b);
// Swaps the pair when the sheet is shown turned by a quarter.
void SwapIfSheetTurned(bool turned, int32_t& width, int32_t& height);

// The object has repeat copies (lines, boxes, circles, paths, data boxes
// and OMR marks keep a count); false for other kinds and for none.
bool HasRepeatCopies(int kind, const CObject* object);
// The line width in dots; 4 without an object or for kinds without one.
int16_t GetObjectLineWidth(int kind, const CObject* object);
// A box or circle with a border side, or a path with its border flag.
bool HasBorderSides(int kind, const CObject* object);
// The object refuses to be moved by the mouse.
bool IsObjectLocked(int kind, const CObject* object);
// Rows of a reduced data box's position codes: 0-2 give 0, 3-5 give 3,
// 6-8 give 6.
int16_t PositionCodeRowStart(int16_t code);
