#pragma once

// The current grid in the design view: a marker of its origin and axes,
// and, when its cells are large enough on screen, a dot at every grid point.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
class CDravikView;

// The grid points of one drawing, internal units.
struct GridPointRange {
    int32_t stepX = 0, stepY = 0;
    int32_t firstX = 0, firstY = 0;
    int32_t lastX = 0, lastY = 0;
};

// Cells of grid n at least 3 device pixels wide and high.
bool GridCellsVisible(CDC& dc, CDravikDoc& doc, int grid);
// The points of the current grid over the page; in mode 2 only those in
// `repaint` (device units). False when nothing is left to draw.
bool ComputeGridArea(CDC& dc, CDravikDoc& doc, GridPointRange& points, int mode, const RECT* repaint);
// One pixel per point, inverted against what lies under it.
void DrawGridDots(const CDravikView& view, const CDravikDoc& doc, CDC& dc, const GridPointRange& points);
// Two arrows from the page point (dots) along the shown axes.
void DrawGridOriginMarker(const CDravikView& view, const CDravikDoc& doc, CDC& dc, int32_t x, int32_t y);
