// The view's state when the job window shows another form in it: pointers
// into the form shown before must not outlive it.

#include <ctime>

#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "view/SelectionStatus.h"
#include "workspace/Workspace.h"

void CDravikView::ResetJobFormViewState()
{
    selectedObject = nullptr;
    selectedKind = KindNone;
    trackedObject = nullptr;
    editMode = EditMode::FormShown;
    jobFormShownTime = hitTesting.hitClock ? hitTesting.hitClock() : static_cast<int64_t>(std::time(nullptr));
    highlightedHandles.clear();
    selectedRepeats.clear();
    hitTesting.hitCandidates.RemoveAll();
    hitTesting.handleRects.clear();
    placementOutline = {};
    lastPlacementOutline = {};
    UpdateCursor();
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().ShowSelectionStatus(std::nullopt);
}

void CDravikView::EndFormShownState()
{
    // Left alone, the mode would make every later click select nothing and
    // every right click show no menu.
    if (editMode == EditMode::FormShown)
        editMode = EditMode::Selection;
}
