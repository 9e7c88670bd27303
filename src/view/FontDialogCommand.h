#pragma once

// What the "Change Font" command describes of the selection before the
// dialog opens: eight texts, then seven numbers.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct FormatFontData {
    // 0 empty, 1 face, 2 size in points, 3 style name, 4 symbol set,
    // 5 and 6 empty, 7 code page name.
    CString texts[8];
    // 0 code page number, 1 unused, 2 colour (RGB), 3 CMYK slot, 4 reverse,
    // 5 mirror, 6 zero.
    int32_t values[7] = {};
};

// "Regular", "Bold", "Italic", "Bold-Italic", "Light" or "Light-Italic"
// of a font record's weight and italic bit.
CString FontStyleNameOf(uint32_t weight, bool italic);
// Bold and italic of a style name.
void FontStyleFlagsOf(std::u16string_view style, bool& bold, bool& italic);
