#include "files/NewJob.h"

#include <new>

#include "core/FileNames.h"
#include "model/FormFileNames.h"
#include "model/JobNames.h"
#include "files/ProjectCommands.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "data/FormRecordDataSettings.h"
#include "job/JobFormList.h"
#include "files/JobRunForms.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"

namespace {

// The preference switches (ruler, bit 10, data borders) New Job turns off
// while it works, restored on every way out.
constexpr uint32_t kNewJobPausedPreferences = (1u << 6) | (1u << 10) | (1u << 14);

class NewJobPreferencePause {
public:
    explicit NewJobPreferencePause(Workspace& frame)
        : word_(frame.m_Preferences.OptionWords[0]), saved_(word_ & kNewJobPausedPreferences)
    {
        word_ &= ~kNewJobPausedPreferences;
    }
    ~NewJobPreferencePause() { word_ = (word_ & ~kNewJobPausedPreferences) | saved_; }
    NewJobPreferencePause(const NewJobPreferencePause&) = delete;
    NewJobPreferencePause& operator=(const NewJobPreferencePause&) = delete;

private:
    uint32_t& word_;
    const uint32_t saved_;
};

CString NewJobName(const CDravikDoc& doc, const Workspace& frame, const NewJobRequest& request)
{
    if (!request.jobName.empty())
        return request.jobName;
    if (request.nameFromFrame)
        return frame.m_JobWindow.jobName;
    if (!doc.DocumentPath.empty())
        return SplitFileExtension(FileNamePart(doc.DocumentPath)).name;
    return MakeNewJobName(doc, true);
}

// The form's design file: a path without extension gets ".dtd" and a
// compiled form (.frm) becomes its design file, which the user has yet to
// save; without a template a form source (.fsl) becomes its design file
// too and is saved at once. A template's form source stays as it is.
void MakeNewJobDesignPath(CDravikDoc& doc, bool fromTemplate)
{
    if (doc.DocumentPath.empty())
        return;
    const NameAndExtension parts = SplitFileExtension(doc.DocumentPath, kUpperExtension);
    if (!fromTemplate && parts.extension == u"FSL") {
        doc.DocumentPath = parts.name + u".dtd";
        doc.SetModifiedFlag(true);
        doc.SetPathName(doc.DocumentPath);
        SaveForm(doc);
    } else if (parts.extension.empty()) {
        doc.DocumentPath += u".dtd";
    } else if (parts.extension == u"FRM") {
        doc.DocumentPath = parts.name + u".dtd";
        doc.SetModifiedFlag(true);
    }
}

}  // namespace

CVplJob* StartNewJob(CDravikDoc& doc, Workspace& frame, const NewJobRequest& request)
{
    const NewJobPreferencePause pause(frame);
    CVplJob* job = nullptr;
    try {
        if (AllocateVplJob(&frame, job) || !job)
            return nullptr;
        doc.Job = job;
        job->name = NewJobName(doc, frame, request);
        if (doc.DocumentPath.empty())
            doc.DocumentPath = job->name;
        CString designPath = doc.DocumentPath;
        AssignFormFileToDocument(&frame, doc, MakeSafeName(job->name, true) + u".hvj");
        InitJobFromDocument(*job, doc);
        if (frame.m_VplJob && frame.m_VplJob != job)
            InitJobFromDocument(*frame.m_VplJob, doc);
        std::optional<CString> templateFormName;
        if (request.applyTemplate)
            templateFormName = request.applyTemplate(*job);
        job->resourceSetName = platform::FieldText(doc.ResourceSetName);
        MakeNewJobDesignPath(doc, static_cast<bool>(request.applyTemplate));
        doc.SetPathName(doc.DocumentPath);
        doc.JobChanged = 1;
        // A job file found for the name titles the document, but the form
        // is still its design file.
        if (!HasExtension3(doc.DocumentPath, u"HVJ"))
            designPath = doc.DocumentPath;
        else if (SplitFileExtension(designPath).extension.empty())
            designPath += u".dtd";
        if (request.applyTemplate) {
            if (templateFormName)
                AddFormRecordForDesign(doc, designPath, *templateFormName);
        } else if (!request.nameFromFrame) {
            AddFormRecordForDesign(doc, designPath, {});
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"New Job");
        return nullptr;
    }
    return job;
}

_form_record* AddFormRecordFromDocument(CDravikDoc& doc, std::u16string_view formName)
{
    return AddFormRecordForDesign(doc, doc.DocumentPath, formName);
}

_form_record* AddFormRecordForDesign(CDravikDoc& doc, std::u16string_view designPath, std::u16string_view formName)
{
    if (!doc.Job)
        return nullptr;
    CVplJob& job = *doc.Job;
    const auto orientation = static_cast<int16_t>(doc.PageSetup.Orientation());
    _form_record* record = AddFormRecord(job, designPath, formName, 0, orientation);
    if (!record)
        return nullptr;
    FillFormRecordFromDocument(doc, *record);
    record->data.dataFileName = job.dataFileName;
    job.defaultOrientation = orientation;
    return record;
}
