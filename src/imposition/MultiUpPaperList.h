#pragma once

// The Size list of the Multiple Up Settings dialog: 23 rows, each a paper
// code, whatever the printer offers.

#include <cstdint>

#include "platform/text/CString.h"

inline constexpr int kMultiUpPaperRows = 23;

struct MultiUpPaperRow {
    const char16_t* text;  // rows 0 and 1 hold %c for the decimal character
    int code;
    bool metric;
};

const MultiUpPaperRow& MultiUpPaperListRow(int row);
// The row's text with the user's decimal character.
CString MultiUpPaperListText(int row, char16_t decimal);
// The row that shows a paper code; the row count (selecting nothing) for a
// code not listed.
int MultiUpPaperRowOfCode(int code);
