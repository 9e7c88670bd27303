/*
 * Draws the document's OMR fields one after another. Each field's rectangle is resolved to
 * internal units on its own grid, rounded to dots and turned with the view, then handed to the
 * field, which draws itself and its repeats.
 */
#include "view/OmrFieldDrawing.h"

#include "core/MilliDotsToDots.h"
#include "fonts/DrawTextLines.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "model/MeasurementValues.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

void DrawOmrFieldsOnView(CDC& dc, CDravikDoc& doc, const DesignPlacement* placement)
{
    for (CFormOMR* field : doc.ListOf<CFormOMR>().Objects()) {
        // Selected before the grid origin is read; its scope ends with each field's pass.
        const ScopedGrid grid(doc, field->gridNumber);
        const int32_t left = ResolveValueUnit(doc, field->x) + doc.GridOriginX;
        const int32_t top = ResolveValueUnit(doc, field->y) + doc.GridOriginY;
        POINT topLeft{MilliDotsToDots(left), MilliDotsToDots(top)};
        // The far edges are rounded as sums: left 400 and width 1300 give edges 0 and 2, where
        // rounding the width alone would give 1.
        POINT bottomRight{MilliDotsToDots(left + ResolveValueUnit(doc, field->width)),
                          MilliDotsToDots(top + ResolveValueUnit(doc, field->height))};
        doc.RotateRectForDesign(placement, topLeft, bottomRight, true);
        // The bubbles turn the letters themselves.
        CFont letters;
        CreateRunFont(dc, doc, letters, field->textFont, 0, 100);
        field->DrawShape(dc, doc, &letters, topLeft, bottomRight, field->penWidth, field->direction, field->cornerMask,
                         field->layout, field->shape, nullptr, -1, placement);
        if (field->repeats.count != 0)
            field->DrawRepeats(dc, doc, &letters, nullptr);
    }
}
