#pragma once

// The extent of a text or data box: its lines measured in their fonts, with
// the object's fixed pitch, tab columns and line spacing. 2-D symbols take
// the size their data give them; the Intelligent Mail symbol has its fixed
// size.

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class CFormText;
class MergedRecord;

struct TextLineMetrics {
    std::function<int32_t(std::u16string_view text, int font)> width;
    std::function<int32_t(int font)> height;
    // The pen after the tab columns a run moves on by (x from the line's
    // start); none leaves it where the run ended.
    std::function<int32_t(int32_t x, const text_data_record& run)> tabs;
};

// Dots; a fixed line height replaces the tallest font of each line, and a
// negative one counts the total height as its size.
struct TextLineSpacing {
    int32_t beforeParagraph = 0;
    int32_t afterParagraph = 0;
    bool fixedLineHeight = false;
    int32_t lineHeight = 0;
};

struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
    int lines = 0;
};

// The widest line and the sum of the lines' heights with their spacing;
// lines end at a hard line end, and a wrapped one (0x80 or 0x100 with it)
// does not end its paragraph. A run without a font mark continues in the
// font before it (font 1 at the start). Modes other than 0 stop after the
// last line that holds text (in mode 2 a run of one blank holds none).
TextExtent MeasureTextLines(const OCArray<text_data_record>& runs, const TextLineMetrics& metrics,
                            const TextLineSpacing& spacing = {}, int mode = 0);

// A run's width at a fixed pitch (internal units a character): the
// characters before the last at the pitch, then the last one centred in its
// cell.
int32_t FixedPitchRunWidth(std::u16string_view text, int32_t pitch, int32_t lastCharWidth);

// Modes: 0 as the text stands, 1 also clears the height of a text without
// runs, 2 sizes a line-data box from its field's columns and lines, 3 keeps
// the height in the stored-size pair as well. Stores the width along the
// text and the height across it in dots in measuredWidth and
// measuredHeight; a box with a column record and more than one line is as
// wide as its column (except in mode 2). A data box measures the runs
// `merged` shows for it; without it, what the document shows.
void ComputeTextObjectExtent(CDravikDoc& doc, CFormText& text, int mode);
void ComputeTextObjectExtent(CDravikDoc& doc, const MergedRecord& merged, CFormText& text, int mode);
