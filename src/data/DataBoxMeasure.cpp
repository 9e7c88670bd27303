/*
 * Picks a measuring mode for a data box, runs the extent routine in that mode and turns the
 * measured dots into the box's size settings. The longest MeasureDataBox does this work; the
 * shorter forms only supply the document's merged record or the switches read from the box.
 * MeasureAndBoundText measures a box or a plain text and then recomputes its bounds.
 */
#include "data/DataBoxMeasure.h"

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/DataFileFormat.h"
#include "units/Length.h"

namespace {

bool IsVertical(const CFormDataBox& box) { return box.direction == 1 || box.direction == 3; }

}  // namespace

int DataBoxMeasureMode(const CFormDataBox& box, bool fieldsByColumn, bool forMerge, const DataBoxMeasureSwitches& sw)
{
    if (fieldsByColumn && !sw.mergeAsText)
        return 2;
    const bool columns = box.columnWidthOn && box.columns;
    const bool horizontal = !IsVertical(box);
    // A vertical box with line fitting but no columns falls through to 0, and so does a formula
    // box that gets this far.
    if (!sw.formula && sw.mergeAsText && (columns || (sw.lineFitting && horizontal)) && !sw.ownSize)
        return forMerge ? 3 : 1;
    return 0;
}

void ApplyDataBoxExtent(CFormDataBox& box, int mode, bool setColumn, const DataBoxMeasureSwitches& sw)
{
    const bool vertical = IsVertical(box);
    const int32_t width = box.measuredWidth;
    const int32_t height = box.measuredHeight;
    if (mode == 0) {
        // A vertical box swaps the measured sides: 300 by 40 dots become a width of 40 and a
        // height of 300. Each setting passes on the unit it already has.
        box.boxWidth =
            value_unit::Resolved(Length::FromDots(vertical ? height : width).MilliDots(), box.boxWidth.Unit());
        box.boxHeight =
            value_unit::Resolved(Length::FromDots(vertical ? width : height).MilliDots(), box.boxHeight.Unit());
    }
    if (box.columnWidthOn && box.columns && box.columns->widths.GetSize() > 0 && !sw.mergeAsText && setColumn) {
        value_unit& first = box.columns->widths[0];
        first = value_unit::Resolved(Length::FromDots(vertical ? height : width).MilliDots(), first.Unit());
    }
    // This follows the mode 0 step, so it also sees a zero that step has just written. The
    // rectangle's sides are taken unswapped, whatever the direction.
    if (box.conditionalText) {
        const RECT& r = box.placedRect;
        if (box.boxWidth.value == 0 && r.right - r.left > 0)
            box.boxWidth = value_unit::Resolved(Length::FromDots(r.right - r.left).MilliDots(), box.boxWidth.Unit());
        if (box.boxHeight.value == 0 && r.bottom - r.top > 0)
            box.boxHeight = value_unit::Resolved(Length::FromDots(r.bottom - r.top).MilliDots(), box.boxHeight.Unit());
    }
}

void MeasureDataBox(CDravikDoc& doc, const MergedRecord& merged, CFormDataBox& box, bool setColumn, bool forMerge,
                    const DataBoxMeasureSwitches& sw)
{
    const int mode = DataBoxMeasureMode(box, PlacesFieldsByColumn(doc.DataState), forMerge, sw);
    // The extent must be computed first, because the next call reads the measured width and
    // height, and both need the same mode.
    ComputeTextObjectExtent(doc, merged, box, mode);
    ApplyDataBoxExtent(box, mode, setColumn, sw);
}

void MeasureDataBox(CDravikDoc& doc, CFormDataBox& box, bool setColumn, bool forMerge,
                    const DataBoxMeasureSwitches& sw)
{
    MeasureDataBox(doc, doc.WindowMerged(), box, setColumn, forMerge, sw);
}

DataBoxMeasureSwitches MeasureSwitchesOf(const CFormDataBox& box)
{
    // ownSize keeps its default of false; a caller that needs it passes its own switches.
    DataBoxMeasureSwitches sw;
    sw.mergeAsText = box.mergeAsText != 0;
    sw.formula = box.formulaBox != 0;
    sw.lineFitting = box.lineFitting != 0;
    return sw;
}

void MeasureDataBox(CDravikDoc& doc, const MergedRecord& merged, CFormDataBox& box, bool setColumn, bool forMerge)
{
    MeasureDataBox(doc, merged, box, setColumn, forMerge, MeasureSwitchesOf(box));
}

void MeasureDataBox(CDravikDoc& doc, CFormDataBox& box, bool setColumn, bool forMerge)
{
    MeasureDataBox(doc, doc.WindowMerged(), box, setColumn, forMerge);
}

void MeasureAndBoundText(CDravikDoc& doc, CFormText& text, bool dataBox)
{
    if (dataBox) {
        // The cast is unchecked, so dataBox may be true only when the text really is a
        // CFormDataBox.
        auto& box = static_cast<CFormDataBox&>(text);
        MeasureDataBox(doc, box, false, false);
        box.CalcBounds(doc);
        box.NormalizeBounds(doc, true);
        return;
    }
    ComputeTextObjectExtent(doc, text, 0);
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, false);
}
