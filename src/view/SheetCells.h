#pragma once

// The cells of the imposed sheet as the imposition view draws them: the
// order of the cells, where the walk starts and the origin of each page.

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CVplJob;

struct SheetCell {
    int32_t x = 0;      // internal units on the sheet
    int32_t y = 0;
    int turns = 0;      // quarter turns of the page in the cell
};

struct SheetLayout {
    std::vector<SheetCell> cells;
    int rows = 1;
    int columns = 1;
    bool orderByColumns = false;
    bool reverse = false;
    bool duplex = false;
    int32_t pageWidth = 0;   // internal units: the cell's page
    int32_t pageHeight = 0;
    int32_t pitchX = 0;      // internal units from cell to cell
    int32_t pitchY = 0;
    int32_t left = 0;        // where the first column and row begin
    int32_t top = 0;
    int32_t gapX = 0;        // internal units between neighbouring cells
    int32_t gapY = 0;
    int32_t margins[4] = {}; // the sheet's margins: left, top, right, bottom
};

// The cell drawn at step i: on the back of a duplex sheet (odd data page)
// the cells go in groups of `rows`, the groups last first.
int DuplexCellAt(int i, int count, int rows, bool backOfDuplex);
// The column and row the walk starts at: the last column (by rows) or the
// last row (by columns) with the reverse switch.
POINT StartingCell(const SheetLayout& layout);
// The column and row after `cell` in the job's order.
POINT NextCell(const SheetLayout& layout, POINT cell);
// The cell at a column and row of the grid.
SheetCell SheetGridCell(const SheetLayout& layout, POINT cell, int turns);
// Where the page of a cell starts, in dots, for its quarter turns.
POINT CellPageOrigin(const SheetCell& cell, int32_t pageWidth, int32_t pageHeight);
// The cells of the job's sheet for the document's page. A multiple-up job
// whose sheet size is known places them as the output run does: inside its
// cut margins, its gaps between them or, without gaps, spread over the room
// between the margins. Otherwise rows by columns at the page pitch inside
// the page margins.
SheetLayout SheetLayoutOf(const CVplJob& job, const CDravikDoc& doc);
