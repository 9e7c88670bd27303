#pragma once

// Measures the job's page and multiple-up commands convert: page margins
// set to a bleed, and the gap between copies shown as a pitch and back
// (thousandths of a dot).

#include <cstdint>

struct MultiUpSettings_record;

// The four margins become the bleed: whole dots when the bleed is a whole
// number of dots, else hundredths of a dot with the hundredths bit set;
// the margins count as given (flag 0x80000).
void SetMarginsToBleed(MultiUpSettings_record& page, int32_t bleed);

// A stored gap is shown as the pitch from copy to copy: itself when it
// already is one (at least the cell less a quarter of it, or less a
// quarter inch), else the gap plus the cell.
int32_t GapShownAsPitch(int32_t gap, int32_t cell);

// The gap of a pitch entered for `copies` copies along a side: the pitch
// less the cell (the pitch itself when that is negative); 0 for one copy.
int32_t GapOfPitch(int32_t pitch, int32_t cell, int copies);
