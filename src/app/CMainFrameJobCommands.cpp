// The frame's commands for new jobs and the VoruVod template, Close, and the
// front and back background forms of the current form.

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/IsBackSideForm.h"

namespace {

constexpr UINT kVoruvodTemplateType = 5;

// The job of the current form: the job window's, else the document's.
CVplJob* BackgroundFormJob(Workspace& workspace, CDravikDoc& document)
{
    return workspace.m_JobWindow.job ? workspace.m_JobWindow.job : document.Job;
}

}  // namespace

void CMainFrame::OnVoruvodTemplate()
{
    if (!app_)
        return;
    app_->m_TemplateType = kVoruvodTemplateType;
    app_->OnTemplateWizard();
}

void CMainFrame::OnUpdateFileClose(CCmdUI& cmdUI)
{
    const int tabs = GetMdiTabCount();
    cmdUI.Enable(tabs == 1 || (m_Workspace.m_ProjectOpen && !m_Workspace.LastPDFPath.empty()));
}

void CMainFrame::SetBackgroundForm(UINT id)
{
    const CString text = GetRibbonComboText(id);
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !m_Workspace.m_ProjectOpen)
        return;
    CVplJob* job = BackgroundFormJob(m_Workspace, *document);
    _form_record* record = job ? job->FindFormRecord(FileNamePart(document->DocumentPath)) : nullptr;
    if (!record || platform::EqualsNoCase(record->secondName, text))
        return;
    if (text.empty() && record->secondName == u"<None>")
        return;
    record->secondName = text;
    document->SetModifiedFlag(true);
    auto* design = dynamic_cast<CDravikView*>(view);
    if (design && design->multiUpPlacementMode) {
        // The sheet is built again with the new background.
        design->placementSheet.LeavePlacementMode(*document);
        design->placementSheet.EnterPlacementMode(*document);
    }
    if (view)
        view->InvalidateRect(nullptr);
}

void CMainFrame::OnUpdateBackgroundForm(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !m_Workspace.m_ProjectOpen) {
        cmdUI.Enable(false);
        return;
    }
    const bool backSide = IsBackSideForm(*document, BackgroundFormJob(m_Workspace, *document), false);
    cmdUI.Enable(backSide == (cmdUI.m_nID == ID_BACK_BACKGROUND_FORM));
}

void CMainFrame::DeleteVplJob(CVplJob*& pointer)
{
    if (!pointer)
        return;
    // The pointer may be one of those cleared below (the frame's own job).
    CVplJob* const job = pointer;
    Workspace& workspace = m_Workspace;
    // Every form that points at the job lets it go, not only the active one:
    // a closed job must leave no document holding it.
    for (const std::shared_ptr<FormWindow>& window : m_FormWindows) {
        if (window->document && window->document->Job == job)
            window->document->Job = nullptr;
    }
    int position = 0;
    while (CDravikDoc* document = workspace.NextOpenDocument(position)) {
        if (document->Job == job)
            document->Job = nullptr;
    }
    for (const OrvexDocument& entry : workspace.OpenRecords()) {
        if (entry.record && entry.record->Job == job)
            entry.record->Job = nullptr;
    }
    if (workspace.m_DefaultDoc && workspace.m_DefaultDoc->Job == job)
        workspace.m_DefaultDoc->Job = nullptr;
    if (workspace.m_VplJob == job) {
        workspace.m_VplJob = nullptr;
        workspace.m_OwnsVplJob = false;
    }
    if (workspace.m_JobWindow.job == job)
        workspace.m_JobWindow.job = nullptr;
    std::erase_if(workspace.m_AllJobs, [job](const std::shared_ptr<CVplJob>& held) { return held.get() == job; });
    pointer = nullptr;
}
