#pragma once

// Values on whole character cells, and the bracketed number lists of the
// text-code readers.

#include <cstddef>
#include <string_view>

#include "units/value_unit.h"

struct OrvexDoc_struct;

// Puts the value on a whole number of cells of 300,000 / rate (halves away
// from zero); a rate below 1, or a value already on a boundary, is left.
void SnapValueToCells(OrvexDoc_struct& doc, value_unit& value, int rate);

struct BracketNumbers {
    long a = 0;
    long b = 0;
    long c = 1;
    size_t end = 0;  // index just past "]", 0 when the list does not close
};
// Reads "a[,b[,c]]]" from text that follows an opening bracket.
BracketNumbers ParseBracketNumbers(std::string_view text);
