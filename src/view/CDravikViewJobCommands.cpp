// The design view's commands on its form's job.

#include "app/CMainFrame.h"
#include "model/MeasurementValues.h"
#include "files/JobWindowCommands.h"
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
    switch (::OnMultiUpSettings(frame->m_JobWindow, *doc)) {
    case MultiUpSettingsOutcome::Changed: InvalidateRect(nullptr, true); break;
    case MultiUpSettingsOutcome::PreviewWithdrawn: ReshowPageAfterWithdrawnPreview(*doc, *frame); break;
    case MultiUpSettingsOutcome::Unchanged: break;
    }
}

void CDravikView::ReshowPageAfterWithdrawnPreview(CDravikDoc& doc, Workspace& frame)
{
    // In placement mode the form shows the sheet's orientation; its page is
    // measured in its own for the refresh, and the sheet laid out anew.
    const uint32_t own = doc.PageSetup.Orientation();
    if (multiUpPlacementMode)
        doc.PageSetup.SetOrientation(placementSheet.placementPageOrientation);
    doc.PageWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
    doc.PageHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    frame.m_PageWidth = doc.PageWidth;
    frame.m_PageHeight = doc.PageHeight;
    if (CMainFrame* main = GetMainFrame())
        main->RefreshViewAfterPageChange(this, doc);
    OnRedraw();
    if (multiUpPlacementMode) {
        doc.PageSetup.SetOrientation(own);
        placementSheet.OnToggleMultiUpPlacement();
        placementSheet.OnToggleMultiUpPlacement();
    }
}

void CDravikView::OnUpdateMultiUpSettings(CCmdUI& cmdUI)
{
    cmdUI.Enable(CanOpenMultiUpSettings(GetDravikDoc()));
}
