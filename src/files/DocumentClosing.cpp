// Closing a form: a project offers its changed pages for saving first, then
// the frame lets go of the form's data, records and run state.

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "files/ModifiedPagesSave.h"
#include "job/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"

namespace {

// The project's pages go back into their records, and the changed ones are
// offered for saving (without a way back to the design).
void CloseProject(CDravikDoc& doc, Workspace& frame)
{
    // TODO(view): end in-place editing and custom placement, release the
    // view's data object and cached objects.
    const CString registered = frame.ResolveFormFileNameForDisplay(doc.DocumentPath);
    if (OrvexDoc_struct* record = frame.FindOpenRecordByPath(registered, nullptr)) {
        const CString path = record->DocumentPath;
        CopyDocumentToRecord(*record, doc, 0);
        record->DocumentPath = path.empty() ? doc.DocumentPath : path;
    }
    // TODO(data): restore the data position (RestoreWhereIveBeen);
    // TODO(job): a pending change of the job window is offered first.
    const CString jobName = doc.JobChanged && doc.Job ? doc.Job->name : CString();
    bool saved = false;
    SaveModifiedPages(doc, frame, jobName, false, saved, 1);
    frame.m_PagesSaved = saved;
    doc.JobChanged = 0;
    doc.RemoveDataFile();
    // TODO(job): the job back to its default settings, its output names
    // emptied, the frame's job tables and form documents freed, and the
    // opened-by-this-session marks of the job's files removed.
    frame.m_ProjectName.clear();
    frame.ReleaseAllOpenRecords();
    frame.m_ProjectOpen = false;
}

}  // namespace

bool CDravikDoc::OnCloseDocument()
{
    Workspace* frame = GetWorkspace();
    if (!frame) {
        CloseDataFile();
        return true;
    }
    if (frame->Windows().IsMinimised())
        return false;
    if (frame->m_NestedCloseCount > 0) {
        --frame->m_NestedCloseCount;
        return true;
    }
    const bool busy = frame->m_Busy;
    frame->m_Busy = true;
    frame->ClearWhereIveBeen();
    // TODO(data): the pending data import, the temporary data file and the
    // data view's refresh.
    frame->ClearRecordState();
    frame->m_ImportedImageNames.clear();
    if (frame->m_ProjectOpen) {
        CloseProject(*this, *frame);
    } else {
        CloseDataFile();
        // TODO(files): remove the opened-by-this-session mark of the design file.
    }
    // TODO(job): the form records of a job the frame does not keep are freed
    // (RemoveAllFormRecords) once the frame caches jobs.
    frame->ResetDataPosition();
    frame->RemoveOpenDocument(this);
    frame->m_Busy = busy;
    return true;
}
