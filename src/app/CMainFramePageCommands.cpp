// When the frame's page and paper commands are offered, and the view's
// crop-mark display switch.

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"

namespace {

// Switches crop marks in the active design view and decides when page and paper commands are
// enabled. The cast to CDravikView gives null for no view or another kind, which the handlers
// using it treat as unavailable. The crop-mark state lives in the view, so the check mark follows
// whichever view is active.
CDravikView* PageCommandsView(CMainFrame& frame)
{
    CView* view = nullptr;
    frame.GetActiveDocAndView(&view);
    return dynamic_cast<CDravikView*>(view);
}

}  // namespace

void CMainFrame::OnViewCropMarks()
{
    CDravikView* view = PageCommandsView(*this);
    if (!view)
        return;
    view->rendering.cropMarksShown = !view->rendering.cropMarksShown;
    view->InvalidateRect(nullptr);
}

void CMainFrame::OnUpdateViewCropMarks(CCmdUI& cmdUI)
{
    const CDravikView* view = PageCommandsView(*this);
    cmdUI.Enable(view != nullptr);
    cmdUI.SetCheck(view && view->rendering.cropMarksShown ? 1 : 0);
}

void CMainFrame::OnUpdateCreateNewJob(CCmdUI& cmdUI)
{
    cmdUI.Enable(!m_Workspace.m_ProjectOpen);
}

void CMainFrame::OnUpdatePageMargins(CCmdUI& cmdUI)
{
    // An open form window or tab is enough here; the active view's kind is not asked.
    cmdUI.Enable(!m_FormWindows.empty() || !m_MdiTabs.empty());
}

void CMainFrame::OnUpdatePageShape(CCmdUI& cmdUI)
{
    const CDravikView* view = PageCommandsView(*this);
    // Unlike the paper shape below, this also needs an open project. Multi-up placement mode turns
    // both off.
    cmdUI.Enable(view && m_Workspace.m_ProjectOpen && !view->multiUpPlacementMode);
}

void CMainFrame::OnUpdatePaperShape(CCmdUI& cmdUI)
{
    const CDravikView* view = PageCommandsView(*this);
    cmdUI.Enable(view && !view->multiUpPlacementMode);
}
