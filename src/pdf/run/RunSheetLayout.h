#pragma once

// The job's press sheet as the run lays its ups out and marks it: the
// margins to the cut edges and the gaps between ups from the job's
// multiple-up settings, and the mark settings the page services draw with.

#include <cstdint>

class CVplJob;
struct CellSheetLayout;
struct JobSheetValues;

// The job's margins, gaps (as it stores them: a gap or a pitch) and bleed
// into the cells' layout; the cells work out each up's place from them.
// Free placement has no gaps.
void TakeJobSheetMargins(const CVplJob& job, CellSheetLayout& layout);

// The job's layout and crop marks as the page services read them.
void TakeJobSheetValues(const CVplJob& job, JobSheetValues& values);

// The job's order of the ups into the cells' layout: row or column first
// and the starting corner from its two corner switches (neither: top left;
// the second: bottom right; the first: top right across, bottom left down;
// both: bottom left across, top right down), and its free positions
// with each up's quarter turns, in internal units.
void TakeJobCellOrder(const CVplJob& job, CellSheetLayout& layout);
