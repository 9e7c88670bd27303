/*
 * Brings the view to rest by ending in-place editing first and then erasing and clearing the
 * selection, both through one client device context; with neither pending, it returns without
 * opening one.
 */
#include "view/FinishPendingEdit.h"

#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

void FinishPendingEdit(CDravikView& view, CDravikDoc& doc)
{
    if (!view.editingInPlace && !view.selectedObject)
        return;
    const std::unique_ptr<CDC> dc = view.OpenClientDC();
    if (!dc)
        return;
    if (view.editingInPlace)
        view.inPlaceText.EndInPlaceTextEdit(*dc, doc);
    if (view.selectedObject) {
        view.RedrawSelectionFeedback(*dc, doc, view.selectedObject, false);
        view.selectedObject = nullptr;
        view.selectedKind = KindNone;
        view.selectedRepeats.clear();
        view.highlightedHandles.clear();
        view.editMode = EditMode::Selection;
    }
}
