#include "model/ComputeTextObjectExtent.h"

#include <algorithm>

#include "fonts/FontMetrics.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/MilliDotsToDots.h"

TextExtent MeasureTextLines(const OCArray<text_data_record>& runs, const TextLineMetrics& metrics)
{
    TextExtent extent;
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    int font = 1;
    bool lineOpen = false;
    for (const text_data_record& run : runs) {
        if (run.SetsFont())
            font = run.fontNumber;
        lineWidth += metrics.width(run.text, font);
        lineHeight = std::max(lineHeight, metrics.height(font));
        lineOpen = true;
        if (run.flags & (text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd)) {
            extent.width = std::max(extent.width, lineWidth);
            extent.height += lineHeight;
            lineWidth = lineHeight = 0;
            lineOpen = false;
        }
    }
    if (lineOpen) {
        extent.width = std::max(extent.width, lineWidth);
        extent.height += lineHeight;
    }
    return extent;
}

namespace {

// The Intelligent Mail symbol has one size whatever it encodes.
constexpr uint16_t kIntelligentMailLength = 910;
constexpr uint16_t kIntelligentMailHeight = 47;

}  // namespace

void ComputeTextObjectExtent(CDravikDoc& doc, CFormText& text, int mode)
{
    if (text.usps4State) {
        const bool across = text.rotation == 1 || text.rotation == 3;
        text.measuredWidth = across ? kIntelligentMailHeight : kIntelligentMailLength;
        text.measuredHeight = across ? kIntelligentMailLength : kIntelligentMailHeight;
        return;
    }
    if (text.runs.IsEmpty()) {
        // Only the mode that clears an empty object's height changes it.
        if (mode == 1)
            text.measuredHeight = 0;
        return;
    }
    const TextLineMetrics metrics{
        [&doc](std::u16string_view s, int font) -> int32_t { return String_width(doc, s, font, false, false); },
        [&doc](int font) -> int32_t { return Char_heights(doc, font).height; }};
    TextExtent extent = MeasureTextLines(text.runs, metrics);
    // Fitted boxes are as wide as their first column.
    if ((mode == 1 || mode == 3) && text.columns && text.columns->widths.GetSize() > 0) {
        const value_unit& column = text.columns->widths[0];
        if (column.IsResolved())
            extent.width = MilliDotsToDots(column.value);
    }
    text.measuredWidth = static_cast<uint16_t>(std::clamp<int32_t>(extent.width, 0, 0xFFFF));
    text.measuredHeight = static_cast<uint16_t>(std::clamp<int32_t>(extent.height, 0, 0xFFFF));
}
