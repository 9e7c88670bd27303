// What a job tab change asks of the view: the selection, the pending
// tracking and the drag state left by the form shown before.

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

void ViewJobCommands::ClearSelectionForTabChange(CDravikDoc& doc)
{
    CDC dc;
    view_.OnPrepareDC(dc);
    if (!doc.DelimitedRecords.empty()) {
        view_.selection.ClearGroupSelection(dc, doc, true);
        return;
    }
    if (!view_.selectedObject)
        return;
    view_.selection.RedrawSelectionFeedback(dc, doc, view_.selectedObject, false);
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    view_.selectedRepeats.clear();
    view_.highlightedHandles.clear();
    view_.editMode = EditMode::Selection;
}

void ViewJobCommands::EndViewTracking()
{
    if (view_.editingInPlace) {
        if (CDravikDoc* doc = view_.GetDravikDoc()) {
            CDC dc;
            view_.OnPrepareDC(dc);
            view_.inPlaceText.EndInPlaceTextEdit(dc, *doc);
        }
    }
    // A drag in progress is dropped where it stands.
    if (IsMoveOrCopyDrag(view_.editMode))
        view_.editMode = EditMode::Selection;
    view_.mouseTracking.copyDragging = view_.mouseTracking.handleDragging = view_.mouseTracking.lineSwivelling = false;
    view_.mouseTracking.mouseCaptured = false;
}

void ViewJobCommands::ClearDragState()
{
    view_.mouseTracking.draggedHandle = 0;
    view_.mouseTracking.dragPending = false;
    view_.mouseTracking.dragAbandoned = false;
    view_.mouseTracking.dragCancelled = false;
}
