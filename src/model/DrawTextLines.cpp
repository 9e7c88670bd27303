#include "model/DrawTextLines.h"

#include "colours/DocColorSlots.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "model/MilliDotsToDots.h"

namespace {

void TakeRunColour(CDC& dc, OrvexDoc_struct& doc, const text_data_record& run, bool useColourTable)
{
    if (useColourTable && run.SetsColour()) {
        const ColorReference ref{run.ColourSlot()};
        dc.SetTextColor(GetDocColorValue(doc, ref, false));
    }
}

int LineHeight(const CDC& dc)
{
    TEXTMETRICW metrics;
    dc.GetTextMetrics(&metrics);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
}

bool EndsLine(const text_data_record& run)
{
    return (run.flags & (text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd)) != 0;
}

}  // namespace

void DrawTextLinesHorizontal(CDC& dc, OrvexDoc_struct& doc, const CFormText& text, bool useColourTable,
                             int32_t xOffset, int32_t yOffset, const RECT& work, int, int)
{
    const int32_t left = work.left + MilliDotsToDots(xOffset);
    int32_t x = left;
    int32_t y = work.top + MilliDotsToDots(yOffset);
    const int height = LineHeight(dc);
    for (const text_data_record& run : text.runs) {
        TakeRunColour(dc, doc, run, useColourTable);
        if (!run.text.empty()) {
            dc.TextOut(x, y, run.text);
            x += dc.GetTextExtent(run.text).cx;
        }
        if (EndsLine(run)) {
            x = left;
            y += height;
        }
    }
}

void DrawTextLinesVertical(CDC& dc, OrvexDoc_struct& doc, const CFormText& text, bool useColourTable,
                           int32_t xOffset, int32_t yOffset, int, int, int)
{
    const int height = LineHeight(dc);
    const int32_t top = MilliDotsToDots(yOffset);
    int32_t x = MilliDotsToDots(xOffset);
    int32_t y = top;
    for (const text_data_record& run : text.runs) {
        TakeRunColour(dc, doc, run, useColourTable);
        for (const char16_t c : run.text) {
            dc.TextOut(x, y, CString(1, c));
            y += height;
        }
        if (EndsLine(run)) {
            y = top;
            x += height;
        }
    }
}
