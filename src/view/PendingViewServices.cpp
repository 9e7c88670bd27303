// Editing services of the design view whose real bodies are being built in
// their own files. Each block's owner removes its entries from here when it
// lands; until then they do nothing.
// TODO(view): empty once the mouse, tracking, finishing, undo and zoom
// blocks of CDravikView.h are all built.

#include "view/CDravikView.h"

bool CDravikView::KeepPointOnPage(CDravikDoc&, POINT&, int, int32_t, int32_t) { return false; }
int CDravikView::UpdateCursor() { return currentCursorId; }
void CDravikView::SetGroupCursor() {}
int CDravikView::DeselectObject(CDC&, CObject*&) { return 0; }
void CDravikView::ReturnToSelectTool()
{
    toolMode = KindNone;
    editMode = 3;
}
void CDravikView::ResetToolState() {}
void CDravikView::FinishPathAndSelect(CDravikDoc&, CDC&, POINT) {}

int CDravikView::TrackTextRubberBand(CDC&, CDravikDoc&, POINT, SIZE, bool, int, bool) { return 0; }

int CDravikView::NormalizeEditedObject(CDC&, CDravikDoc&, CObject*, RECT&, int, bool) { return 0; }
int CDravikView::DeleteObjectOfKind(CDravikDoc&, CObject*, int, bool, int, bool) { return 1; }
int CDravikView::FollowEditedGeometry(CDravikDoc&, int, CObject*) { return 0; }

void CDravikView::ShowPointerPosition(CDravikDoc&, CMainFrame*, POINT) {}
void CDravikView::OnMagnify() {}
void CDravikView::OnDemagnify() {}
