#pragma once

// The grids of a form: which grid is current, the cell around a rectangle,
// snapping points to the cell lines, and the grid's description. Object
// positions are kept relative to their grid's origin, so every routine that
// draws, measures or hit-tests an object makes its grid current first and
// gives the previous grid back afterwards.

#include <cstdint>
#include <optional>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct grid_specification;

// Makes grid n current and returns the previous number. With bit 0x8000 (or
// a negative n) only the number is recorded; n at or beyond the grid count
// changes nothing.
int SelectCurrentGrid(OrvexDoc_struct& doc, int n);
// Origin and cell size of the current grid from its record.
void ComputeGridMetrics(OrvexDoc_struct& doc, const grid_specification& record);
// Grid count at least 1, the current record as entry 0.
void MakeCurrentGridFirst(OrvexDoc_struct& doc);

struct GridOriginValue {
    int32_t x = 0;  // internal units
    int32_t y = 0;
};
// Origin of grid n (0 when n is outside 0..63).
GridOriginValue GridOrigin(OrvexDoc_struct& doc, int n);
// The same in whole dots, packed (y << 16) | (x & 0xFFFF).
uint32_t GridOriginPacked(OrvexDoc_struct& doc, int n);

// Origin of the current grid in whole dots.
GridOriginValue CurrentGridOriginDots(const OrvexDoc_struct& doc);

struct GridCell {
    RECT cell{};        // internal units, origin included
    int32_t width = 0;  // the current cell size before any refinement
    int32_t height = 0;
};
// The cell around a rectangle (internal units, origin included); nothing
// when the current grid has no cell size. aligned: the whole cells that the
// rectangle touches; else the rectangle moved to the nearest (refined) cell
// lines as grid snap asks.
std::optional<GridCell> GetGridCell(const OrvexDoc_struct& doc, const RECT& rect, bool aligned, bool noRefinement);
// A point relative to the current grid origin, moved to the nearest
// (refined) cell corner.
POINT SnapPointToGrid(const OrvexDoc_struct& doc, POINT point, bool noRefinement);

// Names of the OMR grids: first, second and third OMR grid numbers of the form.
struct OmrGridNumbers {
    int first = -1, second = -1, third = -1;
    bool layoutFlag = false;
};
std::optional<CString> OmrGridName(const OmrGridNumbers& omr, int n, int fontMode);

// The grid's text in the ribbon: cell width x height @ origin, in the form
// unit (at most 32 characters).
CString FormatGridDescription(OrvexDoc_struct& doc, int n);
