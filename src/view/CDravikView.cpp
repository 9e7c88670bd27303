/*
 * Finds the view's form and ties its planes to the workspace settings: construction loads them,
 * destruction saves them, and both skip this without a settings store. GetDravikDoc yields null
 * for other document types.
 */
#include "view/CDravikView.h"

#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

CDravikDoc* CDravikView::GetDravikDoc() const
{
    return dynamic_cast<CDravikDoc*>(GetDocument());
}

CDravikView::CDravikView()
{
    if (Workspace* workspace = GetWorkspace(); workspace && workspace->m_SettingsStore)
        planes.LoadViewPlanes(*workspace->m_SettingsStore);
}

CDravikView::~CDravikView()
{
    // A later view made at the same address must still be activated.
    if (lastActivatedView == this)
        lastActivatedView = nullptr;
    if (Workspace* workspace = GetWorkspace(); workspace && workspace->m_SettingsStore)
        planes.SaveViewPlanes(*workspace->m_SettingsStore);
}
