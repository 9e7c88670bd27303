#pragma once

// The program's table of named sheet sizes (dots at 300 dpi, either
// orientation) and their paper codes.

#include <cstdint>

#include "platform/text/CString.h"

inline constexpr int kSheetSizeCustom = 16;

// The name of the sheet of this size ("Custom" for a size the table does
// not hold) and its paper code.
int SheetSizeName(CString& name, int32_t width, int32_t height);
