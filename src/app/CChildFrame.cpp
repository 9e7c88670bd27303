#include "app/CChildFrame.h"

#include "app/CMainFrame.h"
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
    // This window belongs to the form's window record: once the form is
    // closed nothing of it may be used.
    frame->CloseFormWindow(document);
}
