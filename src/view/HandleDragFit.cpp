// A text frame resized by hand refits its text: a new wrap width, line
// spacing over a new height, run spacing over a new line length.

#include <algorithm>
#include <cstdlib>

#include "app/CMainFrame.h"
#include "model/MeasurementValues.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/Symbology.h"
#include "model/UpdateTextObjectMetrics.h"
#include "model/ApplyTextTabStops.h"
#include "view/CDravikView.h"
#include "view/HandleDragFit.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// The run's height in dots among its attribute values.
constexpr int kHandleDragFitRunHeight = 5;

// Falls back to inches when there is no workspace to ask for a preference.
uint32_t HandleDragFitFormUnit()
{
    const Workspace* workspace = GetWorkspace();
    return workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : UnitInch;
}

// The first entry of a list of measurements, resolved; a first entry in the
// form unit when the list is empty.
void HandleDragFitSetFirst(OCArray<value_unit>& list, int32_t internal)
{
    // Only the first entry changes, and it keeps its own unit; entries after it stay as they are.
    if (list.IsEmpty())
        list.Add(value_unit::Resolved(internal, HandleDragFitFormUnit()));
    else
        list[0] = value_unit::Resolved(internal, list[0].Unit());
}

// A 2-D symbol's size follows its frame: its module scale grows as the
// frame did, widths compared when they changed, else heights.
void HandleDragFitScaleSymbol(CFormText& text, const RECT& before, const RECT& now)
{
    // A text without a scaled symbology, or with a scale of 0, is left alone. The pointer reaches
    // whichever scale member the symbology names, so the new value is written straight into the
    // text.
    const Symbology* symbology = ScaledSymbologyOf(text);
    uint16_t* scale = symbology ? &(text.*symbology->scale) : nullptr;
    if (!scale || *scale == 0)
        return;
    // Sizes are compared here, not edges: a frame that only shifted sideways falls through to the
    // heights.
    const bool widths = before.right - before.left != now.right - now.left;
    const int64_t old = widths ? before.right - before.left : before.bottom - before.top;
    const int64_t size = widths ? now.right - now.left : now.bottom - now.top;
    // The check keeps the division below from a zero or negative divisor. Adding old / 2 rounds to
    // the nearest whole scale: 200 grown to 300 at scale 5 gives (100 + 1500) / 200 = 8. The lower
    // clamp of 1 matters because a scale of 0 would stop later resizes from scaling at all.
    if (old <= 0 || size <= 0)
        return;
    *scale = static_cast<uint16_t>(std::clamp<int64_t>((old / 2 + size * *scale) / old, 1, UINT16_MAX));
}

// Lines of the text: its measured count, else its line-ending runs.
int HandleDragFitLineCount(const CFormText& text)
{
    if (text.measureCount != 0)
        return text.measureCount;
    int lines = 0;
    for (const text_data_record& run : text.runs)
        if (run.flags & (text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd))
            ++lines;
    // A last run without a line end is still a line: runs ending hard, soft and open count 3. A
    // text without runs counts 0.
    const bool open = !text.runs.IsEmpty() &&
                      !(text.runs[text.runs.GetSize() - 1].flags &
                        (text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd));
    return lines + (open ? 1 : 0);
}

}  // namespace

// Takes the width in milli-dots. The column list stores it as it is, while the active column width
// and SetColumnWidth get whole dots.
void CFormText::SetWrapWidth(CDravikDoc& doc, int32_t width, bool noTabs)
{
    // When wrapping is switched on for the first time, the active height is raised to the measured
    // height if it was lower. A text that already wraps keeps its height.
    if (!columnWidthOn) {
        columnWidthOn = 1;
        activeColumnHeight = std::max(activeColumnHeight, measuredHeight);
    }
    const int32_t dots = Length::FromMilliDots(width).WholeDots();
    // The two clamps differ because the targets do: 40000 dots stay 40000 here, but reach
    // SetColumnWidth as 32767.
    activeColumnWidth = static_cast<uint16_t>(std::clamp<int32_t>(dots, 0, UINT16_MAX));
    if (columns)
        HandleDragFitSetFirst(columns->widths, width);
    else
        SetColumnWidth(doc, static_cast<int16_t>(std::clamp<int32_t>(dots, 0, INT16_MAX)), UnitDefault);
    if (!noTabs && !IsBarcode())
        ApplyTextTabStops(doc, *this, false);
}

// Spreads the height, in milli-dots, evenly over the lines: 900000 over 4 lines gives 225000 each,
// any remainder being dropped. With fewer than two lines, or a share of 0, custom spacing goes off
// and the stored value stays unchanged.
void CFormText::FitLineSpacing(int32_t height)
{
    const int lines = HandleDragFitLineCount(*this);
    if (lines < 2) {
        customLineSpacingOn = 0;
        return;
    }
    const int32_t each = height / lines;
    customLineSpacingOn = each != 0 ? 1 : 0;
    if (each != 0)
        lineSpacing = value_unit::Resolved(each, lineSpacing.Unit());
}

// Adds up run heights until a hard line end and returns the largest sum; soft line ends do not
// break a sum. Heights 40, 30 with a hard end, then 50 give 70 and 50, so 70. The last sum is
// compared on return, since the final run may have no hard end.
int32_t CFormText::GetLargestRunHeightSum() const
{
    int32_t largest = 0;
    int32_t sum = 0;
    for (const text_data_record& run : runs) {
        sum += run.attributes[kHandleDragFitRunHeight];
        if (run.flags & text_data_record::kHardLineEnd) {
            largest = std::max(largest, sum);
            sum = 0;
        }
    }
    return std::max(largest, sum);
}

void CFormText::FitRunSpacing(int32_t size)
{
    // A sum below 1, as with no runs, would break the division, so spacing is switched off
    // instead.
    const int32_t sum = GetLargestRunHeightSum();
    if (sum < 1) {
        horizontalSpacingOn = 0;
        return;
    }
    // Milli-dots of length per dot of run height: 600000 over a sum of 50 gives 12000.
    const int32_t each = size / sum;
    horizontalSpacingOn = each != 0 ? 1 : 0;
    if (each != 0)
        horizontalSpacing = value_unit::Resolved(each, horizontalSpacing.Unit());
}

bool FitTextToFrame(CDravikView& view, CDC& dc, CDravikDoc& doc, CFormText& text, int32_t widthAdjustment,
                    bool keepOverflow, bool skipWrap, bool dataFlag)
{
    const RECT& now = text.placedRect;
    const RECT& before = view.editFinish.rectBeforeResize;
    const bool turned = text.direction != 0;
    const bool upright = text.rotation == 0 || text.rotation == 2;
    // True for an unturned text at rotation 0 or 2 and for a turned one at 1 or 3. Such a text is
    // rewrapped; the others have their run spacing stretched instead.
    const bool across = turned ? !upright : upright;
    const int32_t width = Length::FromDots(now.right - now.left).MilliDots();
    const int32_t height = Length::FromDots(now.bottom - now.top).MilliDots();
    // Edges are compared, so a side that moved counts even where the size came out the same.
    const bool widthMoved = now.left != before.left || now.right != before.right;
    const bool heightMoved = now.top != before.top || now.bottom != before.bottom;
    // A linked text whose columns run on into other frames.
    const bool chained = !text.name.empty() && text.columns && text.columns->columnCount > 1;

    bool result = false;
    bool fullRedraw = false;
    // The extent across which the lines are stacked: the frame's width for a turned text, else its
    // height.
    int32_t stack = turned ? width : height;
    bool stackChanged = (turned ? widthMoved : heightMoved) && stack > 0;
    int32_t other = 0;
    bool otherChanged = false;
    if (across) {
        const int32_t wrap = turned ? height : width + widthAdjustment;
        const bool wrapChanged = (turned ? heightMoved : widthMoved) && wrap > 0;
        if (wrapChanged && !skipWrap) {
            result = true;
            // An unset height is filled in before SetWrapWidth, which may still raise it to the
            // measured height.
            if (!keepOverflow && text.activeColumnHeight == 0)
                text.activeColumnHeight = static_cast<uint16_t>(Length::FromMilliDots(stack).WholeDots());
            // The three special-layout bytes that would keep the wrap width
            // have no fields, so the width is always set.
            const bool hadColumnMode = text.columnWidthOn != 0;
            // The column flag had to be read before this call, because the call switches it on.
            text.SetWrapWidth(doc, wrap, keepOverflow);
            if (chained)
                fullRedraw = true;
            // A data box that ran in one line shows its record again, now wrapped.
            if (dataFlag && !hadColumnMode)
                if (CMainFrame* frame = GetMainFrame()) {
                    // The cast below relies on the caller setting dataFlag for data boxes only.
                    DocumentRecord record(doc, frame->m_Workspace);
                    MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(),
                                         static_cast<CFormDataBox&>(text), false);
                }
        }
    } else {
        stack = turned ? width : height;
        stackChanged = (turned ? widthMoved : heightMoved) && stack > 0;
        other = turned ? height : width;
        otherChanged = (turned ? heightMoved : widthMoved) && other > 0;
    }
    if (stackChanged) {
        // A chained text takes the new extent as its first column's height, and its line spacing
        // is left alone.
        if (chained) {
            HandleDragFitSetFirst(text.columns->heights, stack);
            fullRedraw = true;
        } else {
            text.FitLineSpacing(stack);
        }
        result = true;
        // Replaces any height set while rewrapping above.
        text.activeColumnHeight = static_cast<uint16_t>(Length::FromMilliDots(std::abs(stack)).WholeDots());
    }
    if (otherChanged) {
        text.FitRunSpacing(other);
        result = true;
    }
    if (result && across)
        HandleDragFitScaleSymbol(text, before, now);
    if (result) {
        // Measured only now, when width, spacing and symbol scale have their final values.
        UpdateTextObjectMetrics(doc, text, false, false);
        view.keyboard.RecheckTextAfterEdit(&text, dc, doc, false);
        if (fullRedraw)
            view.InvalidateObjectRect(dc, nullptr);
    }
    return result;
}
