// The crop-mark commands of the frame that act on the document's job.

#include "app/CMainFrame.h"
#include "job/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

CVplJob* JobOfActiveDocument(CMainFrame& frame)
{
    CView* view = nullptr;
    CDravikDoc* document = frame.GetActiveDocAndView(&view);
    return document ? document->Job : nullptr;
}

}  // namespace

void CMainFrame::OnRemoveCropMarks()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    CVplJob* job = document ? document->Job : nullptr;
    if (!job || !job->options.cropMarks.on)
        return;
    if (platform::ShowMessageBox(u"Reset parameters to defaults?", u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    JobCropMarks& marks = job->options.cropMarks;
    marks.on = false;
    // TODO(job): "show on back side" and "hide top marks" go back to 1 once
    // the job's side switches are named.
    document->SetModifiedFlag(true);
    // TODO(view): the view is drawn again.
}

void CMainFrame::OnUpdateRemoveCropMarks(CCmdUI& cmdUI)
{
    const CVplJob* job = JobOfActiveDocument(*this);
    cmdUI.Enable(job && job->options.cropMarks.on);
}

void CMainFrame::OnUpdateCropMarksOn(CCmdUI& cmdUI)
{
    const CVplJob* job = JobOfActiveDocument(*this);
    cmdUI.Enable(job != nullptr);
    cmdUI.SetCheck(job && job->options.cropMarks.on ? 1 : 0);
}
