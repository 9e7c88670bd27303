// The question before the program ends: each changed form on its own is
// offered for saving, a job's changed pages together; the answer holds for
// the close that follows, which asks nothing more.

#include <memory>
#include <vector>

#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "data/CVplJob.h"
#include "files/JobChangedForms.h"
#include "files/ModifiedPagesSave.h"
#include "files/SaveForms.h"
#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

namespace {

// What the user chose not to save is let go: the job's close would offer it again.
void FrameSaveAllModifiedLetGo(CMainFrame& frame)
{
    Workspace& workspace = frame.m_Workspace;
    const OCArray<OrvexDocument>& records = workspace.OpenRecords();
    for (int i = 0; i < records.GetSize(); ++i)
        if (records[i].record)
            records[i].record->Modified = 0;
    for (const std::shared_ptr<FormWindow>& window : frame.m_FormWindows) {
        window->document->SetModifiedFlag(false);
        window->document->JobChanged = 0;
    }
    workspace.m_AllFormsChanged = false;
}

}  // namespace

bool CMainFrame::SaveAllModified()
{
    if (!m_Workspace.m_ProjectOpen) {
        const std::vector<std::shared_ptr<FormWindow>> windows = m_FormWindows;
        for (const std::shared_ptr<FormWindow>& window : windows)
            if (!::SaveModified(*window->document))
                return false;
        return true;
    }
    CDravikDoc* document = GetActiveDocAndView(nullptr);
    if (!document || !document->Job || !document->GetFirstView())
        return true;
    const CString jobName = JobChangedInOpenForms(*document, m_Workspace) ? document->Job->name : CString();
    bool saved = false;
    if (!SaveModifiedPages(*document, m_Workspace, jobName, false, saved, 0))
        return false;
    FrameSaveAllModifiedLetGo(*this);
    return true;
}
