// What a job tab change asks of the view: the selection, the pending
// tracking and the drag state left by the form shown before.

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

void CDravikView::ClearSelectionForTabChange(CDravikDoc& doc)
{
    CDC dc;
    OnPrepareDC(dc);
    if (!doc.DelimitedRecords.empty()) {
        ClearGroupSelection(dc, doc, true);
        return;
    }
    if (!selectedObject)
        return;
    RedrawSelectionFeedback(dc, doc, selectedObject, false);
    selectedObject = nullptr;
    selectedKind = KindNone;
    selectedRepeats.clear();
    highlightedHandles.clear();
    editMode = EditMode::Selection;
}

void CDravikView::EndViewTracking()
{
    if (editingInPlace) {
        if (CDravikDoc* doc = GetDravikDoc()) {
            CDC dc;
            OnPrepareDC(dc);
            inPlaceText.EndInPlaceTextEdit(dc, *doc);
        }
    }
    // A drag in progress is dropped where it stands.
    if (IsMoveOrCopyDrag(editMode))
        editMode = EditMode::Selection;
    copyDragging = handleDragging = lineSwivelling = false;
    mouseCaptured = false;
}

void CDravikView::ClearDragState()
{
    draggedHandle = 0;
    dragPending = false;
    dragAbandoned = false;
    dragCancelled = false;
}
