// Editing services of the design view whose real bodies are being built in
// their own files. Each block's owner removes its entries from here when it
// lands; until then they do nothing.
// TODO(view): empty once the mouse, tracking, finishing, undo and zoom
// blocks of CDravikView.h are all built.

#include "view/CDravikView.h"


bool CDravikView::SaveUndoSnapshot(CDravikDoc&, bool, bool, bool) { return false; }
void CDravikView::SaveDragStartCopy(CDravikDoc&) {}

