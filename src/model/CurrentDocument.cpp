/*
 * Looks up the active document or view through the workspace's windows, giving null when there is
 * no workspace or active child.
 */
#include "model/CurrentDocument.h"

#include "workspace/Workspace.h"
#include "platform/ui/CFrameWnd.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"

CDravikDoc* GetCurrentDocument()
{
    Workspace* frame = GetWorkspace();
    return frame != nullptr ? frame->Windows().GetActiveDocAndView(nullptr) : nullptr;
}

namespace {

CMDIChildWnd* ActiveChild()
{
    Workspace* frame = GetWorkspace();
    return frame != nullptr ? frame->Windows().ActiveChild() : nullptr;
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
    // The cast also gives null when the child's document is of another class.
    return child != nullptr ? dynamic_cast<CDravikDoc*>(child->GetActiveDocument()) : nullptr;
}
