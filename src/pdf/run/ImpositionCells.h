#pragma once

// The cells of an imposed output sheet: where the current cell lies, and the
// step to the next one in the job's grid order (row or column first, from
// any of the four corners) or through its custom positions, with the back
// side of duplex output mirrored as the sheet is turned over for it.

#include <array>
#include <cstdint>
#include <vector>

// The sheet's layout as the run takes it from the job. Lengths in internal
// units (thousandths of a dot), the sizes exact: a cell's place is worked
// out from them whole and rounded once, where it is drawn.
struct CellSheetLayout {
    int16_t columns = 1;
    int16_t rows = 1;
    bool columnFirst = false;
    // The line being filled (a row, or a column in column-first order) runs
    // backwards: right to left, or bottom up in column-first order.
    bool rightToLeft = false;
    // The lines are taken from the far side: rows from the bottom, or
    // columns from the right in column-first order.
    bool linesReversed = false;
    int32_t duplexMode = 0;  // -1 not set, 0 simplex, 1 duplex, 2 tumble duplex
    bool zSortStack = false;
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
    // The gaps as the job stores them (a gap, or a pitch); none spreads the
    // ups between the margins.
    int32_t gapX = 0;
    int32_t gapY = 0;
    int32_t bleed = 0;

    // Custom placement: per cell x and y, a second x value for
    // quarter-turned cells, and the cell's turn in quarter turns.
    bool custom = false;
    std::vector<int32_t> customX;
    std::vector<int32_t> customY;
    std::vector<int32_t> customSecondX;
    std::vector<int32_t> customTurns;
    int32_t formTurns = 0;          // the form's own rotation, quarter turns
    bool formOrientationFlag = false;
    bool positionOrigin = false;    // quarter-turned cells keep their x

    bool IsDuplex() const { return duplexMode == 1 || duplexMode == 2; }
};

// What stepping to the next cell reads of the run.
struct CellStepContext {
    int32_t dataRepeat = 1;         // copies of each record
    bool lastStackShortened = false;
    bool backSideBit = false;       // the frame's side flag of the current page
    int32_t recordsDone = 0;        // the frame's records done on the page
    bool imposed = false;
    // The backs show their fronts' records: each back cell lies behind
    // its front's, as with a stack.
    bool mirrorBacks = false;
};

class ImpositionCells {
public:
    explicit ImpositionCells(const CellSheetLayout& layout);

    // Cells per sheet: the custom positions, else columns x rows.
    int UpsPerSheet() const;
    // Positions the current cell, after stepping to the next grid position
    // when `advance`; `mirror` mirrors the column (the row where the sheet
    // turns head over heels) on a duplex back side.
    void PlaceCell(bool advance, bool mirror);
    // Steps to the next cell and places it; true when the sheet was
    // completed (the index went back to 0). `newPageNeeded` is set when the
    // next cell needs a new page.
    bool NextCell(const CellStepContext& context, bool& newPageNeeded);

    const CellSheetLayout& Layout() const { return layout_; }

    int CellIndex = 0;
    int GridRow = 0;
    int GridColumn = 0;
    int32_t CellOriginX = 0;    // dots on the output page
    int32_t CellOriginY = 0;
    int32_t CellSheetX = 0;     // custom placement: the cell's offset (dots)
    int32_t CellSheetY = 0;
    // Where the current cell lies exactly (internal units): the origin, or
    // with custom placement the offset, before it is rounded to dots.
    int32_t CellPlaceX = 0;
    int32_t CellPlaceY = 0;
    int32_t CellRotation = 0;   // degrees
    bool RowWrapped = false;
    bool SheetFull = false;
    bool BackSide = false;

private:
    void StepGrid();
    bool ColumnsReversed() const;
    bool RowsReversed() const;
    bool AtStartingCell() const;
    void PlaceGridCell(bool mirror);
    void PlaceCustomCell(bool mirror);
    void PlaceAtMargins();
    void SetPlace(int64_t x, int64_t y);

    CellSheetLayout layout_;
};

// A cell's place on one side: its origin (internal units), and for custom
// positions its offset on the sheet with its turn in degrees.
struct CellPlace {
    int32_t x = 0;
    int32_t y = 0;
    int32_t rotation = 0;
    bool operator==(const CellPlace&) const = default;
};

// The places of the cells of a duplex sheet whose backs show their fronts'
// records: the front in the job's order from the cells' first cell, and the
// back with each cell behind its front's.
std::array<std::vector<CellPlace>, 2> DuplexSidePlaces(ImpositionCells cells);
