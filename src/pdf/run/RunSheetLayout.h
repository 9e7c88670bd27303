#pragma once

// The job's press sheet as the run lays its ups out and marks it: the
// margins to the cut edges and the gaps between ups from the job's
// multiple-up settings, and the mark settings the page services draw with.

#include <cstdint>

class CVplJob;
struct CellSheetLayout;
struct JobSheetValues;

// Gaps between ups, internal units.
struct RunSheetGaps {
    int32_t x = 0;
    int32_t y = 0;
};

// The job's gaps, a gap that holds a pitch less the up's size, and, where
// none is given, the room the sheet leaves beside the ups and the margins,
// shared out by the count of ups. Free placement has no gaps. Lengths in
// internal units.
RunSheetGaps ComputeRunSheetGaps(const CVplJob& job, int32_t sheetWidth, int32_t sheetHeight, int32_t upWidth,
                                 int32_t upHeight);

// The job's margins and gaps into the cells' layout.
void TakeJobSheetMargins(const CVplJob& job, const RunSheetGaps& gaps, CellSheetLayout& layout);

// The job's layout and crop marks as the page services read them.
void TakeJobSheetValues(const CVplJob& job, JobSheetValues& values);

// The job's order of the ups into the cells' layout: row or column first
// and the starting corner from its two corner switches (neither: top left;
// the second: bottom right; the first: top right across, bottom left down;
// both: bottom left across, top right down), and its free positions (dots)
// with each up's quarter turns.
void TakeJobCellOrder(const CVplJob& job, CellSheetLayout& layout);
