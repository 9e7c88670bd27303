// New Job from the design view: the job itself is made by the job engine;
// the view then shows the new job's first record.

#include "job/NewJob.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

void CDravikView::OnNewJob()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    NewJobRequest request;
    request.nameFromFrame = jobNameFromFrame;
    if (!StartNewJob(*doc, *frame, request))
        return;
    newJobBusy = true;
    OnDataRewind();
    newJobBusy = false;
}
