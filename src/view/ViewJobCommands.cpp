// The design view's commands on its form's job.

#include "app/CMainFrame.h"
#include "model/MeasurementValues.h"
#include "files/JobWindowCommands.h"
#include "job/ui/MultiUpSettingsCommand.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"

void ViewJobCommands::OnMultiUpSettings()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame || !CanOpenMultiUpSettings(doc))
        return;
    // A cutter template whose layout changed is saved again, as the view's
    // Save as Template does.
    const auto saveTemplateAgain = [this] { view_.appCommands.SaveAsTemplate(); };
    switch (::OnMultiUpSettings(frame->m_JobWindow, *doc, saveTemplateAgain)) {
    case MultiUpSettingsOutcome::Changed: view_.InvalidateRect(nullptr, true); break;
    case MultiUpSettingsOutcome::PreviewWithdrawn: ReshowPageAfterWithdrawnPreview(*doc, *frame); break;
    case MultiUpSettingsOutcome::Unchanged: break;
    }
}

void ViewJobCommands::ReshowPageAfterWithdrawnPreview(CDravikDoc& doc, Workspace& frame)
{
    // In placement mode the form shows the sheet's orientation; its page is
    // measured in its own for the refresh, and the sheet laid out anew.
    const uint32_t own = doc.PageSetup.Orientation();
    if (view_.multiUpPlacementMode)
        doc.PageSetup.SetOrientation(view_.placementSheet.placementPageOrientation);
    doc.PageWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
    doc.PageHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    frame.m_PageWidth = doc.PageWidth;
    frame.m_PageHeight = doc.PageHeight;
    if (CMainFrame* main = GetMainFrame())
        main->RefreshViewAfterPageChange(&view_, doc);
    view_.rendering.OnRedraw();
    if (view_.multiUpPlacementMode) {
        doc.PageSetup.SetOrientation(own);
        view_.placementSheet.OnToggleMultiUpPlacement();
        view_.placementSheet.OnToggleMultiUpPlacement();
    }
}

void ViewJobCommands::OnUpdateMultiUpSettings(CCmdUI& cmdUI)
{
    cmdUI.Enable(CanOpenMultiUpSettings(view_.GetDravikDoc()));
}

// The commands this part takes, added to the view's message map.
void ViewJobCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_MULTIUP_SETTINGS, &CDravikView::jobCommands, &ViewJobCommands::OnMultiUpSettings)
        .Update(ID_MULTIUP_SETTINGS, &CDravikView::jobCommands, &ViewJobCommands::OnUpdateMultiUpSettings);
}
