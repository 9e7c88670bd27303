// A job's form brought into line with the job through its data dialogs.

#include "app/CMainFrame.h"
#include "data/ui/EditDataDefinition.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

bool CMainFrame::EditJobFormDataSettings(CDravikDoc& document, CVplJob& job)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return false;
    auto* view = dynamic_cast<CDravikView*>(document.GetFirstView());
    EditDataDefinition(document, &job, view, *workspace, false);
    return true;
}
