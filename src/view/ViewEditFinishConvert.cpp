// Kind conversions at the end of an edit: a flat box into a line, a line
// into a path, a data box into a static text.

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ObjectBounds.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"

// Turns the object being edited into one of another kind. The three entry points return at once on
// a null object; otherwise they redraw the old object's selection feedback and clear the
// highlighted handles before the new object is made. The path and text conversions then set the
// selected kind and select the result, while the box conversion hands back the line unselected.
// The line takes the box's look, grid and planes, and its ends come from the box's corner and
// size.
CFormLine* ConvertToLine(CFormBox& box, CDravikDoc& doc)
{
    CFormLine* line = doc.AddNewLine(0);
    if (!line)
        return nullptr;
    line->colour = box.lineColour;
    line->width = box.borderWidth;
    line->lineStyle = box.lineStyle;
    line->gridNumber = box.gridNumber;
    line->placementWord = box.placementWord;
    line->backgroundPlane = box.backgroundPlane;
    line->templatePlane = box.templatePlane;
    line->repeats = box.repeats;
    // Lives until the return, so the resolving and the bounds calls below all run under the box's
    // grid number.
    const ScopedGrid grid(doc, box.gridNumber);
    const int32_t x = ResolveValueUnit(doc, box.x);
    const int32_t y = ResolveValueUnit(doc, box.y);
    line->x1 = value_unit::Resolved(x, box.x.Unit());
    line->y1 = value_unit::Resolved(y, box.y.Unit());
    // The far end is corner plus size, in the corner's unit: x 100 and width 300 give x2 400.
    line->x2 = value_unit::Resolved(x + ResolveValueUnit(doc, box.width), box.x.Unit());
    line->y2 = value_unit::Resolved(y + ResolveValueUnit(doc, box.height), box.y.Unit());
    // The flat side decides: a box only narrow across becomes a vertical line.
    const RECT& r = box.objectRect;
    const bool flatWidth = DegenerateDots(r.left, r.right);
    const bool flatHeight = DegenerateDots(r.top, r.bottom);
    if (flatWidth && !flatHeight) {
        line->orientation = CFormLine::Vertical;
        line->x2 = line->x1;
    } else {
        // Also taken when both sides are flat or neither is; the line then runs along the box's
        // top edge.
        line->orientation = CFormLine::Horizontal;
        line->y2 = line->y1;
    }
    line->CalcBounds(doc);
    line->NormalizeBounds(doc, false);
    return line;
}

CFormLine* ViewEditFinish::ConvertBoxToLine(CDravikDoc& doc, CDC& dc, CFormBox* box)
{
    if (!box)
        return nullptr;
    view_.selection.RedrawSelectionFeedback(dc, doc, box, false);
    view_.highlightedHandles.clear();
    return ConvertToLine(*box, doc);
}

CFormPath* ViewEditFinish::ConvertLineToPath(CDravikDoc& doc, CDC& dc, CFormLine* line)
{
    if (!line)
        return nullptr;
    view_.selection.RedrawSelectionFeedback(dc, doc, line, false);
    view_.highlightedHandles.clear();
    CFormPath* path = line->ConvertToPath(doc);
    if (path) {
        view_.selectedKind = KindPath;
        view_.selection.SelectObjectWithFeedback(dc, doc, path);
    }
    return path;
}

int ConvertDataBoxToText(CDravikView& view, CDravikDoc& doc, CDC& dc, CFormDataBox* box)
{
    if (!box)
        return 0;
    view.selection.RedrawSelectionFeedback(dc, doc, box, false);
    view.highlightedHandles.clear();
    CFormText* text = box->MakeStaticText(doc);
    if (!text)
        return 0;
    view.selectedKind = KindText;
    view.selection.SelectObjectWithFeedback(dc, doc, text);
    return 1;
}
