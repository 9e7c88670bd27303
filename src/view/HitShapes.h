#pragma once

// The shape tests of the design view's hit testing, free of the view: the
// band around a line, the frame of a box, the ring of a circle, the marks of
// group members and the handle a drawn handle stands for in a turned view.
// All values are whole 300-dpi dots.

#include <array>
#include <cstdint>
#include <vector>

#include "model/AreaShading.h"
#include "platform/gdi/Geometry.h"

// The four corners of the band around the line from a to b: W = thickness +
// 6 to each side of a horizontal or vertical line (a line whose ends meet
// counts as vertical), W / 2 but at least 6 in x and y for an oblique one.
std::array<POINT, 4> BuildLineHitPolygon(POINT a, POINT b, int16_t thickness);
// The point lies in that band (even-odd filling).
bool PointInLineBand(POINT point, POINT a, POINT b, int16_t thickness);
// The point lies in the polygon of `points` (even-odd filling).
bool PointInHitPolygon(POINT point, const std::vector<POINT>& points);

// `tested` lies in `rect` and a is at most radius + extra from b.
bool PtInRectWithinRadius(const RECT& rect, POINT tested, POINT a, POINT b, int radius, int extra);
// The round mark in the middle of a group member's rectangle (l, t, r, b).
bool PointOnMemberMark(const int32_t (&marker)[4], POINT point);

// A border entry is in use when its style word is not 0.
bool HasBorderEntries(const area_fill (&entries)[4]);

// The frame test of a box: `frameOnly` asks for the point outside `inner`
// too (mode 1 for a box that is not the selection).
bool PointInRectFrame(POINT point, const RECT& outer, const RECT& inner, bool frameOnly);
// The ring test of a circle of radius r and thickness t: d is the distance
// of the point from the centre, `inOuter` whether the point lies in the
// circle's outer rectangle; `ringOnly` also keeps the inside out.
bool PointOnCircleRing(int distance, bool inOuter, int radius, int thickness, bool ringOnly);

// The object's handle that drawn handle i stands for in a view turned by
// `rotation` (1 90 degrees clockwise, 2 180, 3 counter-clockwise) with the
// selection of `kind`; a line's orientation decides its two end handles.
int MapHandleForRotation(int handle, int rotation, int kind, int lineOrientation);
