#include "app/CChildFrame.h"

#include "app/CMainFrame.h"
#include "files/SaveForms.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"

IMPLEMENT_DYNCREATE(CChildFrame, CObject)

int CChildFrame::OnCreate(CWnd* parent, UINT id)
{
    return Create(parent, id) ? 0 : -1;
}

void CChildFrame::OnClose()
{
    CMainFrame* frame = GetMainFrame();
    CView* view = GetActiveView();
    auto* document = view ? dynamic_cast<CDravikDoc*>(view->GetDocument()) : nullptr;
    if (!frame || !document) {
        CMDIChildWnd::OnClose();
        return;
    }
    // A form of its own (no job) is asked about its changes here, as File
    // Close asks; a job's form is asked by the job's close.
    if (!frame->m_Workspace.m_ProjectOpen && !SaveModified(*document))
        return;
    // This window belongs to the form's window record: once the form is
    // closed nothing of it may be used.
    frame->CloseFormWindow(document);
}
