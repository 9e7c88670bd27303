// Closing a form: a project offers its changed pages for saving first, then
// the frame lets go of the form's data, records and run state.

#include <cerrno>
#include <cstdio>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "model/SharingMarkers.h"
#include "data/DataFileEncoding.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "files/JobChangedForms.h"
#include "files/ModifiedPagesSave.h"
#include "data/CVplJob.h"
#include "files/JobWindowCommands.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "resources/FileSharingOption.h"

namespace {

// The frame's temporary files go with the document; one that cannot be
// deleted (other than one already gone) stays listed for a later try.
void DeleteTemporaryFiles(Workspace& frame)
{
    DataFrameState& data = frame.m_DataState;
    // The working copy of the data is forgotten with its file.
    RemoveWorkingCopy(data);
    CStringArray kept;
    for (const CString& path : data.temporaryFiles) {
        if (std::remove(platform::ToOsPath(path).c_str()) != 0 && errno != ENOENT) {
            kept.push_back(path);
        } else if (platform::EqualsNoCase(path, data.previewCopyName)) {
            data.previewCopyName.clear();
            data.previewCopySize = 0;
        }
    }
    data.temporaryFiles = std::move(kept);
}

// This computer's sharing markers go with the form, or with the job file
// and every page of the job; markers of other computers stay.
void RemoveSharingMarkers(CDravikDoc& doc, Workspace& frame, bool project)
{
    if (frame.BatchCreation || !ChecksFileSharing(doc))
        return;
    const auto release = [&](std::u16string_view path) {
        if (!path.empty())
            (void)IsDesignFileOpenElsewhere(frame, doc, path, nullptr, true);
    };
    if (!project) {
        release(doc.GetPathName().empty() ? doc.DocumentPath : doc.GetPathName());
        return;
    }
    if (platform::EqualsNoCase(platform::PathExtension(doc.GetPathName()), u".hvj"))
        release(doc.GetPathName());
    for (const CString& page : frame.m_JobFormNames)
        if (!page.empty() && page[0] != u'\uFFFE')
            release(page);
}

// The document's job keeps its form records only while the frame keeps the
// job; a job the frame made and no longer needs is forgotten.
void ReleaseJobOfDocument(CDravikDoc& doc, Workspace& frame)
{
    if (doc.Job && (doc.Job != frame.m_VplJob || !frame.m_OwnsVplJob))
        doc.Job->formRecords.clear();
    frame.m_VplJob = nullptr;
    frame.m_OwnsVplJob = false;
}

// The project's pages go back into their records, and the changed ones are
// offered for saving (without a way back to the design).
void CloseProject(CDravikDoc& doc, Workspace& frame)
{
    frame.Windows().EndInPlaceEditing(doc);
    frame.Windows().LeaveMultiUpPlacement(doc);
    // The view's own objects go with the view when its window closes.
    const CString registered = frame.ResolveFormFileNameForDisplay(doc.DocumentPath);
    if (OrvexDoc_struct* record = frame.FindOpenRecordByPath(registered, nullptr)) {
        const CString path = record->DocumentPath;
        CopyDocumentToRecord(*record, doc, 0);
        record->DocumentPath = path.empty() ? doc.DocumentPath : path;
    }
    // The counters go back to where the walk started before pages are saved.
    DocumentRecord(doc, frame).Walk().RestoreWhereIveBeen(true, true);
    if (frame.m_JobWindow.job && frame.m_JobWindow.jobChanged)
        PromptSaveChangedJob(frame.m_JobWindow);
    const CString jobName = doc.Job && JobChangedInOpenForms(doc, frame) ? doc.Job->name : CString();
    bool saved = false;
    SaveModifiedPages(doc, frame, jobName, false, saved, 1);
    frame.m_PagesSaved = saved;
    ClearJobChangedInOpenForms(doc, frame);
    RemoveSharingMarkers(doc, frame, true);
    doc.RemoveDataFile();
    frame.m_JobFormNames.clear();
    // The job window lists no job any more: its tree would show the closed
    // one, and its job would keep Open greyed.
    JobWindowState& jobWindow = frame.m_JobWindow;
    jobWindow.job = nullptr;
    jobWindow.document = nullptr;
    jobWindow.tree.RemoveAll();
    jobWindow.jobName.clear();
    jobWindow.refreshPending = true;
    if (doc.Job)
        doc.Job->SetDefaultSettings();
    frame.m_ProjectName.clear();
    frame.ReleaseAllOpenRecords();
    frame.m_ProjectOpen = false;
    frame.JobOpen = false;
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
    frame->ClearRecordState();
    frame->m_ImportedImageNames.clear();
    if (frame->m_ProjectOpen) {
        CloseProject(*this, *frame);
    } else {
        CloseDataFile();
        RemoveSharingMarkers(*this, *frame, false);
    }
    DeleteTemporaryFiles(*frame);
    ReleaseJobOfDocument(*this, *frame);
    // The places visited belong to the closed form's walk.
    frame->ClearWhereIveBeen();
    frame->ResetDataPosition();
    frame->RemoveOpenDocument(this);
    frame->m_Busy = busy;
    return true;
}
