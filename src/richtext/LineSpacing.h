#pragma once

// The line-spacing choices of the paragraph settings: a custom line
// distance classified as single, 1.5, double, 2.5 or triple spacing of the
// base line height, or custom; and the combo's entries and index.

#include <array>
#include <cstdint>

#include "platform/text/CString.h"

// Codes: 0 single, 1 one and a half, 2 double, 5 two and a half, 6 triple, 7 custom.
int ClassifyLineSpacing(int32_t base, int32_t distance, int32_t tolerance);
// 1000 internal units for texts of fewer than 11 lines, else 500.
int32_t LineSpacingTolerance(int lineCount);
// The combo index of a code (codes below 3 are their index, the others two less).
int LineSpacingComboIndex(int code);
// "Single", "1.5 Lines", "Double", "2.5 Lines", "Triple", "Custom" with the
// locale's decimal character.
std::array<CString, 6> LineSpacingEntries(char16_t decimal);
