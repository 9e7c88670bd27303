/*
 * Works out how much room a text or data box takes in dots and stores it in the object. Fixed-size
 * and barcode objects leave early; for the rest the shown runs are gathered into lines by
 * MeasureTextLines, which sees the document only through the width, height and tab callbacks built
 * in ExtentMetricsOf. The result is then adjusted for columns and mode and stored in 16-bit
 * fields. On that path CalcBounds comes after the sizes are stored, so the frame is worked out
 * from the new values.
 */
#include "model/ComputeTextObjectExtent.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/dataTable.h"
#include "model/FontMetrics.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "core/MilliDotsToDots.h"
#include "model/ScopedGrid.h"
#include "model/TextLinePlacement.h"
#include "model/ApplyTextTabStops.h"
#include "model/ShownRuns.h"

namespace {

using ExtentRun = text_data_record;

struct ExtentLine {
    int32_t width = 0;
    int32_t height = 0;
    bool holdsText = false;
    // Stays true for a last line that has no line-end mark, so that its paragraph still gets its
    // closing space.
    bool endsParagraph = true;
};

bool ExtentRunHoldsText(const ExtentRun& run, int mode)
{
    if (run.text.empty())
        return false;
    return !(mode == 2 && run.text == u" ");
}

}  // namespace

TextExtent MeasureTextLines(const OCArray<text_data_record>& runs, const TextLineMetrics& metrics,
                            const TextLineSpacing& spacing, int mode)
{
    // The thread's room for the lines, kept from text to text: a merged box
    // is measured for every record.
    thread_local std::vector<ExtentLine> lines;
    // Clearing keeps the capacity. The callbacks must not start another measurement on this
    // thread, as it would empty the same list.
    lines.clear();
    ExtentLine line;
    bool lineOpen = false;
    int font = 1;
    for (int r = 0; r < runs.GetSize(); ++r) {
        const ExtentRun& run = runs[r];
        if (run.SetsFont())
            font = run.fontNumber;
        line.width += metrics.width(run.text, font);
        // A run without text still counts its font's height, so an empty line keeps its room.
        line.height = std::max(line.height, metrics.height(font));
        line.holdsText = line.holdsText || ExtentRunHoldsText(run, mode);
        lineOpen = true;
        const bool ends = (run.flags & ExtentRun::kHardLineEnd) != 0;
        // Tabs after the line's last run move nothing.
        if (!ends && r + 1 < runs.GetSize() && metrics.tabs)
            line.width = metrics.tabs(line.width, run);
        if (ends) {
            line.endsParagraph = !(run.flags & (ExtentRun::kSoftLineEnd | ExtentRun::kBreakMarker));
            lines.push_back(line);
            line = ExtentLine{};
            lineOpen = false;
        }
    }
    if (lineOpen)
        lines.push_back(line);
    // This can remove every line; width, height and line count then all come out as 0.
    if (mode != 0)
        while (!lines.empty() && !lines.back().holdsText)
            lines.pop_back();

    TextExtent extent;
    bool paragraphStart = true;
    for (const ExtentLine& l : lines) {
        extent.width = std::max(extent.width, l.width);
        if (paragraphStart)
            extent.height += spacing.beforeParagraph;
        extent.height += spacing.fixedLineHeight ? spacing.lineHeight : l.height;
        if (l.endsParagraph)
            extent.height += spacing.afterParagraph;
        paragraphStart = l.endsParagraph;
    }
    // Three lines at -40 add up to -120, which becomes 120.
    if (spacing.fixedLineHeight && spacing.lineHeight < 0)
        extent.height = std::abs(extent.height);
    extent.lines = static_cast<int>(lines.size());
    return extent;
}

int32_t FixedPitchRunWidth(std::u16string_view text, int32_t pitch, int32_t lastCharWidth)
{
    if (text.empty())
        return 0;
    const int32_t cell = MilliDotsToDots(pitch);
    // With a 30-dot cell and a last character 20 dots wide, three characters take 60 + 20 + (30 -
    // 20) / 2 = 85. The leading cells are converted as one product, so rounding does not add up
    // per character.
    return MilliDotsToDots(static_cast<int32_t>(text.size() - 1) * pitch) + lastCharWidth + (cell - lastCharWidth) / 2;
}

namespace {

// The Intelligent Mail symbol has one size whatever it encodes.
constexpr uint16_t kIntelligentMailLength = 910;
constexpr uint16_t kIntelligentMailHeight = 47;

uint16_t ExtentDots(int32_t value)
{
    // The size fields hold 16 bits: uncapped, 65,540 would be stored as 4 and a small negative
    // size as a large one.
    return static_cast<uint16_t>(std::clamp<int32_t>(value, 0, 0xFFFF));
}

TextLineSpacing ExtentSpacingOf(CDravikDoc& doc, const CFormText& text)
{
    TextLineSpacing spacing;
    spacing.beforeParagraph = ResolveValueUnitDots(doc, text.spaceBefore);
    spacing.afterParagraph = ResolveValueUnitDots(doc, text.spaceAfter);
    spacing.fixedLineHeight = text.customLineSpacingOn != 0;
    if (spacing.fixedLineHeight)
        spacing.lineHeight = ResolveValueUnitDots(doc, text.lineSpacing);
    return spacing;
}

TextLineMetrics ExtentMetricsOf(CDravikDoc& doc, const CFormText& text)
{
    const int32_t pitch = text.horizontalSpacingOn ? ResolveValueUnit(doc, text.horizontalSpacing) : 0;
    TextLineMetrics metrics;
    // The document is captured by reference, so the metrics must not outlive it; the tab settings
    // are copied into their callback.
    metrics.width = [&doc, pitch](std::u16string_view s, int font) -> int32_t {
        if (pitch <= 0)
            return String_width(doc, s, font, false, false);
        return s.empty() ? 0 : FixedPitchRunWidth(s, pitch, CharWidth(doc, s.back(), font, false));
    };
    metrics.height = [&doc](int font) -> int32_t { return Char_heights(doc, font).height; };
    const TextLayoutSettings settings = TextLayoutSettingsFor(doc, text);
    if (settings.hasTabs)
        metrics.tabs = [settings](int32_t x, const text_data_record& run) {
            return TextTabStopAfter(settings, x, TextRunTabCount(run));
        };
    return metrics;
}

// A line-data box without a size takes its field's columns and lines: "0"
// wide each ("W" for right-aligned text), a line high each.
void SizeLineDataBoxFromField(CDravikDoc& doc, const MergedRecord& merged, CFormDataBox& box)
{
    // One missing measure is enough for both to be set again.
    if (box.measuredWidth != 0 && box.measuredHeight != 0)
        return;
    const size_t start = box.fieldReference.find(u"$$");
    if (start == CString::npos)
        return;
    // The field name lies between "$$" and the next full stop: "$$ITEMS.x" gives "ITEMS".
    const size_t stop = box.fieldReference.find(u'.', start + 2);
    if (stop == CString::npos)
        return;
    const int index = doc.FindDataFieldIndex(std::u16string_view(box.fieldReference).substr(start + 2, stop - start - 2));
    if (index < 0 || index >= doc.DataState.fields.Count())
        return;
    // Line data keep the field's columns and lines in the counter members.
    const dataTable& field = doc.DataState.fields.rows[index];
    // Both ends count: start 5 and increment 14 give 10 columns.
    const int32_t columns = field.increment - field.start + 1;
    const int32_t lines = field.current - field.width + 1;
    if (columns <= 0 || lines <= 0)
        return;
    const OCArray<text_data_record>& shown = ShownRuns(merged, box);
    const int font = !shown.IsEmpty() && shown[0].SetsFont() ? shown[0].fontNumber : 1;
    const int32_t each = CharWidth(doc, box.alignment == 1 ? u'W' : u'0', font, false);
    const int32_t lineHeight = box.customLineSpacingOn ? ResolveValueUnitDots(doc, box.lineSpacing)
                                                        : Char_heights(doc, font).height;
    box.measuredWidth = ExtentDots(columns * each);
    box.measuredHeight = ExtentDots(lines * lineHeight);
}

}  // namespace

void ComputeTextObjectExtent(CDravikDoc& doc, CFormText& text, int mode)
{
    ComputeTextObjectExtent(doc, doc.WindowMerged(), text, mode);
}

void ComputeTextObjectExtent(CDravikDoc& doc, const MergedRecord& merged, CFormText& text, int mode)
{
    const ScopedGrid grid(doc, text.gridNumber);
    if (text.usps4State) {
        // Turned by 1 or 3, the symbol stores 47 by 910 instead of 910 by 47.
        const bool across = text.rotation == 1 || text.rotation == 3;
        text.measuredWidth = across ? kIntelligentMailHeight : kIntelligentMailLength;
        text.measuredHeight = across ? kIntelligentMailLength : kIntelligentMailHeight;
        return;
    }
    if (text.IsBarcode()) {
        // The bounds size each 2-D symbol for the data it holds.
        text.CalcBounds(doc, merged);
        return;
    }
    const OCArray<text_data_record>& shown = ShownRuns(merged, text);
    if (shown.IsEmpty()) {
        // Only the mode that clears an empty object's height changes it.
        if (mode == 1)
            text.measuredHeight = 0;
        return;
    }
    // One run without text counts as an empty box of zero size, unlike no runs at all, which keeps
    // the width.
    if (shown.GetSize() == 1 && shown[0].text.empty()) {
        text.measuredWidth = text.measuredHeight = 0;
        text.measureCount = 0;
        if ((doc.GetFontModeFlags() & 1) != 0)
            std::swap(text.activeColumnWidth, text.activeColumnHeight);
        text.CalcBounds(doc, merged);
        return;
    }
    const TextExtent extent = MeasureTextLines(shown, ExtentMetricsOf(doc, text), ExtentSpacingOf(doc, text), mode);
    int32_t width = extent.width;
    // A box of several lines is as wide as its column.
    if (mode != 2 && extent.lines > 1 && text.columns && text.columns->widths.GetSize() > 0)
        width = ResolveValueUnitDots(doc, text.columns->widths[0]);
    // A zero result keeps the earlier size; a line count of zero is still stored.
    if (width > 0)
        text.measuredWidth = ExtentDots(width);
    if (extent.height > 0)
        text.measuredHeight = ExtentDots(extent.height);
    text.measureCount = static_cast<uint16_t>(extent.lines);
    // Set even when the height is 0, unlike measuredHeight.
    if (mode == 3)
        text.activeColumnHeight = ExtentDots(extent.height);
    // Runs after the text's own size is stored, so the field decides only where a measure is still
    // 0.
    if (mode == 2)
        if (auto* box = dynamic_cast<CFormDataBox*>(&text))
            SizeLineDataBoxFromField(doc, merged, *box);
    // The frame follows the new size, so no command shows a stale one.
    text.CalcBounds(doc, merged);
}
