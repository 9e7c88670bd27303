#pragma once

// Editing the ups of a sheet by hand: moving an up of a grid (which changes
// the grid's margins and gaps) or of free positions, adding a page, a row or
// a column, turning an up a quarter, and turning a grid into free positions.

#include <cstdint>
#include <optional>
#include <vector>

// A grid of ups on the sheet (internal units); margins are the job's.
struct PlacementGrid {
    int32_t sheetWidth = 0, sheetHeight = 0;
    int32_t upWidth = 0, upHeight = 0;
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int32_t gapH = 0, gapV = 0;
    int32_t rows = 1, columns = 1;
    bool numberedDown = false;
    bool reversed = false;
    int16_t startValue = 0;
    bool operator==(const PlacementGrid&) const = default;
};

// Free positions: per up x, y (internal units) and quarter turns 0-3.
struct FreePositions {
    std::vector<int32_t> x, y, rotations;
    int32_t pageWidth = 0, pageHeight = 0;  // the custom page size
    bool operator==(const FreePositions&) const = default;
};

struct UpGridCell {
    int32_t column = 0, row = 0;
    bool operator==(const UpGridCell&) const = default;
};
// The cell up `index` takes in the grid's numbering.
UpGridCell GridCellOfUp(const PlacementGrid& grid, int index);

// The keyboard or drag move of a grid up to (x, y) in dots: a small
// sideways part of a mostly straight move is ignored; the first column
// moves the margins, the others the gap. False when nothing moved.
bool MoveGridUp(PlacementGrid& grid, int index, int32_t x, int32_t y);

// An up of free positions takes (x, y) in dots; false for an index beyond
// either list.
bool MoveFreeUp(FreePositions& positions, int index, int32_t x, int32_t y);

enum class AddPageOutcome { Page, Column, Row, NoRoom };
// A free page lands on the last one (turned as the page); a grid gains a
// column, else a row, while one fits. NoRoom: message 15519.
AddPageOutcome AddFreePage(FreePositions& positions, uint32_t pageOrientation);
AddPageOutcome AddGridColumnOrRow(PlacementGrid& grid);

// The up turns a quarter (3 becomes 0); false for an index beyond the list.
bool RotateFreeUp(FreePositions& positions, int index);

// The grid as free positions in the order its ups are numbered, so that
// every record keeps its place; afterwards the grid is a single up that is
// neither reversed nor numbered down.
FreePositions ConvertGridToFreePositions(PlacementGrid& grid, uint32_t rotation);

// The anchor of a moved up (dots) caught by a corner of another up within 20
// dots; with a single up, by the corners of its own extent.
struct UpExtent {
    int32_t x = 0, y = 0, width = 0, height = 0;  // dots
};
struct DotPoint {
    int32_t x = 0, y = 0;
    bool operator==(const DotPoint&) const = default;
};
DotPoint SnapUpToCorners(DotPoint position, const std::vector<UpExtent>& ups, int movingIndex);
