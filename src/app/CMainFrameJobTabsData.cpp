// The data update of a job from the window side.

#include "app/CMainFrameJobTabsData.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "data/JobTreeDataCommandLine.h"
#include "data/JobWindowState.h"
#include "job/UpdateAllFormsInJob.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

// Runs the data update over the forms of the job window's job, then rewinds the records of the
// first view of the window's document. The rewind needs a changed form, a tree entry in the shown
// state and a document; the count returns either way.
int UpdateJobDataInAllForms(CMainFrame& frame, const CStringArray& oldNames, const CStringArray& newNames)
{
    JobWindowState& window = frame.m_Workspace.m_JobWindow;
    const int changed = UpdateDataInAllFormsInJob(window, oldNames, newNames);
    const auto& tree = window.tree;
    bool shownMet = false;
    for (int i = 0; i < tree.GetSize() && !shownMet; ++i)
        shownMet = tree[i].state == kJobTreeShownState;
    if (changed == 0 || !shownMet || !window.document)
        return changed;
    // A first view of another class casts to null and is passed over.
    if (auto* view = dynamic_cast<CDravikView*>(window.document->GetFirstView()))
        view->recordDisplay.OnDataRewind();
    return changed;
}
