// The nine-cell grid of "Position Object": drawn over the selection's
// container, its cell under the pointer lit, and the pick applied.

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"
#include "view/ObjectAttach.h"
#include "view/ViewMouseHelpers.h"

namespace {

constexpr UINT kPositionGridReady = 57345;  // "Ready"

}  // namespace

void ViewPlanesAndGrids::DrawPositionModeFeedback(CDC& dc, CDravikDoc& doc)
{
    if (view_.editMode == EditMode::PickingPosition && view_.selectedObject)
        view_.placement.DrawPositionChoice(dc, doc, view_.selectedObject, view_.selectedKind);
}

// Inverting a rectangle twice restores it, so highlightedPositionCell has to name the cell now
// inverted, or -1 for none. Moving from cell 2 to cell 4 inverts 2 back, inverts 4 and stores 4;
// further moves inside 4 draw nothing.
void ViewPlanesAndGrids::HighlightPositionCell(CDC& dc, CDravikDoc& doc, POINT pointer)
{
    const auto invert = [&](int cell) {
        // A copy, because the conversion rewrites the rectangle for the display while the stored
        // cells must stay in the coordinates the pointer is tested in.
        RECT shown = view_.placement.positionGridCells[cell];
        view_.rotation.DesignRectToDisplayOrdered(doc, shown);
        dc.InvertRect(&shown);
    };
    for (int cell = 0; cell < 9; ++cell) {
        if (!CRect(view_.placement.positionGridCells[cell]).PtInRect(pointer))
            continue;
        if (cell != highlightedPositionCell) {
            if (highlightedPositionCell >= 0)
                invert(highlightedPositionCell);
            invert(cell);
            highlightedPositionCell = static_cast<int16_t>(cell);
        }
        return;
    }
    if (highlightedPositionCell >= 0)
        invert(highlightedPositionCell);
    highlightedPositionCell = -1;
}

void ViewPlanesAndGrids::ApplyPositionClick(CDravikDoc& doc, CMainFrame* frame, CDC& dc)
{
    (void)dc;
    int code = highlightedPositionCell;
    // With no cell lit, an attached object falls back on its present position, turned into a code
    // through the design rotation. For an unattached one the code stays -1 and nothing is applied.
    if (code < 0 && view_.selectedObject && IsObjectAttached(view_.selectedKind, view_.selectedObject))
        code = PositionCodeFromScreenIndex(view_.designRotation, view_.placement.GetPositionIndex(view_.selectedObject, view_.selectedKind));
    // A data box that reduces its text to fit takes only the row of the code.
    if (code >= 0 && IsDataBoxKind(view_.selectedKind) && view_.selectedObject &&
        static_cast<const CFormDataBox*>(view_.selectedObject)->reduceToFit)
        code = PositionCodeRowStart(static_cast<int16_t>(code));
    if (code >= 0 && code <= 8 && view_.selectedObject) {
        // Taken before the object changes, so undo has the old position; a click that yields no
        // code adds no undo step.
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
        view_.placement.ApplyPositionCode(doc, view_.selectedObject, view_.selectedKind, code, view_.placement.ObjectPlacementMode(view_.selectedObject, view_.selectedKind));
    }
    // A stale index would make the next HighlightPositionCell invert a cell that is not lit.
    highlightedPositionCell = -1;
    if (frame)
        frame->SetStatusMessage(kPositionGridReady);
    view_.rendering.InvalidateSelection();
    // If another mode has already replaced the picking, it is kept.
    if (view_.editMode == EditMode::PickingPosition)
        view_.editMode = view_.mouseTracking.previousEditMode;
    view_.cursors.UpdateCursor();
}
