#pragma once

// One direction of a grid of ups on the sheet: where each up lies, worked
// out from the exact sizes of the sheet and the up, so that nothing is
// rounded or summed up from one up to the next. The run's cells, the crop
// marks, the paper cuts and the placement view all place their ups here.
// Lengths in internal units.

#include <cstdint>

struct UpAxis {
    int32_t sheet = 0;        // the sheet's width or height
    int32_t up = 0;           // the up: the virtual page, bleed included
    int32_t marginStart = 0;  // sheet edge to the first up (the job's margin, held less the bleed)
    int32_t marginEnd = 0;
    // As the job stores it: a gap, or the pitch when it is at least the up
    // less two bleeds; none spreads the ups evenly between the margins.
    int32_t storedGap = 0;
    int32_t bleed = 0;
    int count = 1;
};

// The gap a stored value gives: a pitch loses the up's size (less than
// nothing where the bleeds of neighbouring ups overlap).
int32_t UpGapOfStored(int32_t stored, int32_t up, int32_t bleed);

// The ups share out the room between the margins: no gap is stored.
bool UpAxisSpread(const UpAxis& axis);

// The distance from one up to the next; spread ups step by the room
// between the margins over their count, which may fall between two units:
// their places come from `UpAxisStart`, not from adding this up.
int32_t UpAxisPitch(const UpAxis& axis);

// The gap between two neighbouring ups.
int32_t UpAxisGap(const UpAxis& axis);

// Where the up of `index` (from 0, from the sheet's start edge) begins.
int64_t UpAxisStart(const UpAxis& axis, int index);
