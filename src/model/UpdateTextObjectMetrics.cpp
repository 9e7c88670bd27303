/*
 * Re-measures text objects and places attached ones again. Both UpdateTextObjectMetrics overloads
 * share one helper, which goes through rotation, redraw of the old area, extent and attachment in
 * that order. RemeasureAllTextObjects runs it over the document, first setting width and tab stops
 * for texts with columns.
 */
#include "model/UpdateTextObjectMetrics.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/FontModes.h"
#include "model/PositionAttachedText.h"
#include "model/ScopedGrid.h"
#include "model/ApplyTextTabStops.h"
#include "workspace/Workspace.h"
#include "model/ShownRuns.h"

namespace {

void UpdateTextMetrics(CDC* dc, CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate)
{
    const ScopedGrid grid(doc, text.gridNumber);
    const OCArray<text_data_record>& shown = ShownRuns(doc, text);
    if (rederiveOrientation && !text.IsBarcode() && !shown.IsEmpty()) {
        const text_data_record& first = shown[0];
        // A first run that sets no font counts as font 1.
        text.rotation = FontModeDifference(doc, text.rotation, first.SetsFont() ? first.fontNumber : 1);
    }
    // This comes before measuring and placing, while displayRect is still the old rectangle.
    if (invalidate && dc)
        if (Workspace* workspace = GetWorkspace(); workspace && doc.GetFirstView())
            workspace->Windows().InvalidateObjectRect(*doc.GetFirstView(), *dc, &text.displayRect);
    ComputeTextObjectExtent(doc, text, 0);
    PositionAttachedText(doc, text, false, false);
}

}  // namespace

void UpdateTextObjectMetrics(CDC& dc, CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate)
{
    UpdateTextMetrics(&dc, doc, text, rederiveOrientation, invalidate);
}

void UpdateTextObjectMetrics(CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate)
{
    UpdateTextMetrics(nullptr, doc, text, rederiveOrientation, invalidate);
}

void RemeasureAllTextObjects(CDC& dc, CDravikDoc& doc)
{
    // Put back after the loop, so that re-measuring alone does not change whether the document
    // counts as modified.
    const bool modified = doc.IsModified();
    for (CFormText* text : doc.ListOf<CFormText>().Objects()) {
        // The helper sets the grid for itself only; the column width and tab stops below need it
        // earlier.
        const ScopedGrid grid(doc, text->gridNumber);
        if (text->columns && !text->columns->widths.IsEmpty() && !text->IsBarcode()) {
            const int32_t column = ResolveValueUnitDots(doc, text->columns->widths[0]);
            // The field holds 16 bits: clamping turns 70000 into 65535, where a bare cast would
            // give 4464, and negative widths into 0.
            text->measuredWidth = static_cast<uint16_t>(std::clamp<int32_t>(column, 0, 0xFFFF));
            ApplyTextTabStops(doc, *text, false);
        }
        UpdateTextObjectMetrics(dc, doc, *text, false, true);
        text->CalcBounds(doc);
    }
    doc.SetModifiedFlag(modified);
}
