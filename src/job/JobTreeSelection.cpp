#include "job/JobTreeSelection.h"

#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// A job made by a command (the template wizard's, say) may leave the
// window without the document it shows: the form in front of that job is it.
void TakeShownJobDocument(JobWindowState& window)
{
    if (window.document || !window.job)
        return;
    Workspace* frame = window.frame ? window.frame : GetWorkspace();
    if (!frame)
        return;
    CView* view = nullptr;
    CDravikDoc* shown = frame->Windows().GetActiveDocAndView(&view);
    if (shown && shown->Job == window.job)
        window.document = shown;
}

}  // namespace

void GoToJobTreeEntry(JobWindowState& window, int index)
{
    if (index < 0 || index >= window.tree.GetSize())
        return;
    TakeShownJobDocument(window);
    const JobTreeDataCommandLine& entry = window.tree[index];
    if (entry.IsAdditionalPage()) {
        window.GoToJobForm(nullptr, -1, index, 0);
        return;
    }
    if (!entry.IsForm())
        return;
    // GoToJobForm counts a form of a later block over the forms of the
    // blocks before it: the place is given the way it counts.
    int block = -1;
    int header = -1;
    int formsBefore = 0;
    for (int i = 0; i < index; ++i) {
        if (window.tree[i].IsHeader()) {
            ++block;
            header = i;
        } else if (block >= 0) {
            ++formsBefore;
        }
    }
    if (header < 0)
        return;
    const int inBlock = index - header;
    formsBefore -= inBlock - 1;
    const int position = inBlock - (block > 0 ? 1 : 0) + formsBefore;
    window.currentJobSetIndex = static_cast<int16_t>(block);
    window.GoToJobForm(nullptr, static_cast<int16_t>(position), index, 0);
}
