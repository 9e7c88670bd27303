/*
 * Finds the user's current document or view by starting at the main frame, passing null back as
 * soon as a step finds nothing.
 */
#include "core/CurrentDocument.h"

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"

CDravikDoc* GetCurrentDocument()
{
    CMainFrame* frame = GetMainFrame();
    return frame != nullptr ? frame->GetActiveDocAndView(nullptr) : nullptr;
}

namespace {

CMDIChildWnd* ActiveChild()
{
    CMainFrame* frame = GetMainFrame();
    return frame != nullptr ? frame->MDIGetActive() : nullptr;
}

}  // namespace

CView* ActiveMdiView()
{
    CMDIChildWnd* child = ActiveChild();
    return child != nullptr ? child->GetActiveView() : nullptr;
}

CDravikDoc* ActiveMdiDocument()
{
    CMDIChildWnd* child = ActiveChild();
    // The cast also gives null when the active child's document is of another type.
    return child != nullptr ? dynamic_cast<CDravikDoc*>(child->GetActiveDocument()) : nullptr;
}
