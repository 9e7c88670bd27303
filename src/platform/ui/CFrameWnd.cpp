/*
 * Routes commands through frames and tracks which MDI child is active. Each frame tries its active
 * view, then itself, and only a frame without a parent frame goes on to the session's application.
 * An MDI frame puts its active child ahead of that sequence. The stored child pointer is checked
 * on every read through MDIGetActive, so routing and activation ignore a child that is no longer a
 * window of this frame.
 */
#include "platform/ui/CFrameWnd.h"

#include <algorithm>

#include "platform/ui/CView.h"
#include "platform/ui/UiSession.h"

CDocument* CFrameWnd::GetActiveDocument() const
{
    return activeView_ ? activeView_->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    }
    return nullptr;
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, CommandExtra* extra)
{
    if (activeView_ && activeView_->IsWindow() && activeView_->OnCmdMsg(id, code, extra))
        return true;
    if (CWnd::OnCmdMsg(id, code, extra))
        return true;
    if (GetParentFrame())
        return false;  // the main frame goes on to the application
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    CCmdTarget* application = session ? session->Application() : nullptr;
    return application && application->OnCmdMsg(id, code, extra);
}

CCmdUI CFrameWnd::UpdateCommand(UINT id)
{
    CCmdUI state(id);
    // Passing this frame as the target lets the update query start where a command would.
    state.DoUpdate(*this, true);
    return state;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    // Must be read before active_ is overwritten, or the view losing activation could not be told.
    CMDIChildWnd* old = MDIGetActive();
    active_ = child;
    if (old == child)
        return;
    CView* deactivated = old ? old->GetActiveView() : nullptr;
    CView* activated = child && child->IsWindow() ? child->GetActiveView() : nullptr;
    if (deactivated)
        deactivated->OnActivateView(false, activated, deactivated);
    if (activated)
        activated->OnActivateView(true, activated, deactivated);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    if (!active_ || !active_->IsWindow())
        return nullptr;
    const auto& children = Children();
    return std::find(children.begin(), children.end(), active_) != children.end() ? active_ : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, int code, CommandExtra* extra)
{
    // A child frame returns false instead of asking the application, so an unhandled command
    // reaches the application once, through the main frame.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, extra);
}
