// The view's state when the job window shows another form in it: pointers
// into the form shown before must not outlive it.

#include <ctime>

#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "view/SelectionStatus.h"
#include "workspace/Workspace.h"

void ViewJobCommands::ResetJobFormViewState()
{
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    view_.trackedObject = nullptr;
    view_.editMode = EditMode::FormShown;
    jobFormShownTime = view_.hitTesting.hitClock ? view_.hitTesting.hitClock() : static_cast<int64_t>(std::time(nullptr));
    view_.highlightedHandles.clear();
    view_.selectedRepeats.clear();
    view_.hitTesting.hitCandidates.RemoveAll();
    view_.hitTesting.handleRects.clear();
    view_.mouseTracking.placementOutline = {};
    view_.mouseTracking.lastPlacementOutline = {};
    view_.cursors.UpdateCursor();
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().ShowSelectionStatus(std::nullopt);
}

void ViewJobCommands::EndFormShownState()
{
    // Left alone, the mode would make every later click select nothing and
    // every right click show no menu.
    if (view_.editMode == EditMode::FormShown)
        view_.editMode = EditMode::Selection;
}
