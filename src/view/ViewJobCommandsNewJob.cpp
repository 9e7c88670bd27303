// New Job from the design view: the job itself is made by the job engine;
// the view then shows the new job's first record and, after a template,
// turns the design as the template was drawn.

#include "job/ImportTemplateStructure.h"
#include "data/CVplJob.h"
#include "files/NewJob.h"
#include "files/TemplateNewJob.h"
#include "job/ui/CropMarkRoomSwitch.h"
#include "job/ui/TemplateFinishing.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// The template is forgotten on every way out of New Job.
class PendingTemplateRelease {
public:
    explicit PendingTemplateRelease(ImportTemplateStructure*& slot) : slot_(slot) {}
    ~PendingTemplateRelease() { slot_ = nullptr; }
    PendingTemplateRelease(const PendingTemplateRelease&) = delete;
    PendingTemplateRelease& operator=(const PendingTemplateRelease&) = delete;

private:
    ImportTemplateStructure*& slot_;
};

}  // namespace

void ViewJobCommands::OnNewJob()
{
    const PendingTemplateRelease release(pendingTemplate);
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    const ImportTemplateStructure* templ = pendingTemplate;
    CVplJob* job = nullptr;
    if (templ) {
        job = StartNewJobFromTemplate(*doc, *frame, *templ, ConfirmTemplateDataRepeat, SetCropMarkRoomSwitch,
                                      [this](CDravikDoc& d) { view_.undo.SaveUndoSnapshot(d, true, true, false); });
    } else {
        NewJobRequest request;
        request.nameFromFrame = jobNameFromFrame;
        job = StartNewJob(*doc, *frame, request);
    }
    if (!job)
        return;
    newJobBusy = true;
    view_.recordDisplay.OnDataRewind();
    if (templ) {
        job->options.designRotate = templ->designRotated ? 1 : 0;
        if (job->options.designRotate)
            view_.rotation.OnDesignRotation90CW();
    }
    newJobBusy = false;
}
