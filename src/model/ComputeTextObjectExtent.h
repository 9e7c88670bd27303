#pragma once

// The extent of a text or data box: its lines measured in their fonts.
// The Intelligent Mail symbol has its fixed size.
// TODO(view): the 2-D barcode symbols, the object's line spacing, rotation and
// frame, the device context's mapping and the modes' own rules beyond the
// column width; only the plain measure of lines is here.

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class CFormText;

struct TextLineMetrics {
    std::function<int32_t(std::u16string_view text, int font)> width;
    std::function<int32_t(int font)> height;
};

struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// The widest line and the sum of the lines' tallest fonts; a run without a
// font mark continues in the font before it (font 1 at the start).
TextExtent MeasureTextLines(const OCArray<text_data_record>& runs, const TextLineMetrics& metrics);

// Modes: 0 as the text stands, 1 and 3 fitted to the first column, 2 line
// data. Stores the width along the text and the height across it in dots in
// measuredWidth and measuredHeight.
void ComputeTextObjectExtent(CDravikDoc& doc, CFormText& text, int mode);
