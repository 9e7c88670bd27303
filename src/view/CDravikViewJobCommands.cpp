// The design view's commands on its form's job.

#include "job/JobWindowCommands.h"
#include "job/ui/MultiUpSettingsCommand.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

void CDravikView::OnMultiUpSettings()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame || !CanOpenMultiUpSettings(doc))
        return;
    if (::OnMultiUpSettings(frame->m_JobWindow, *doc))
        InvalidateRect(nullptr, true);
}

void CDravikView::OnUpdateMultiUpSettings(CCmdUI& cmdUI)
{
    cmdUI.Enable(CanOpenMultiUpSettings(GetDravikDoc()));
}
