// The view's data display commands: the data window and field names shown
// in place of record data.

#include "app/CMainFrame.h"
#include "view/ReloadDataRecordInView.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"

namespace {

// A data file, XML or a no-data source, while the form does not stand in
// no-data mode: something for the data window and the field names to show.
bool HasDataSource(const CDravikDoc* doc)
{
    if (!doc)
        return false;
    const DataFileState& data = doc->DataState;
    return (!data.dataFileName.empty() || data.xmlData || data.noDataMode) && !doc->IsNoDataMode();
}

}  // namespace

CDravikDoc* CDravikView::GetDravikDoc() const
{
    return dynamic_cast<CDravikDoc*>(GetDocument());
}

void CDravikView::OnViewDataWindow()
{
    CDravikDoc* doc = GetDravikDoc();
    // One window at a time: the kind of the form's data decides which.
    if (doc && doc->DataState.lineData) {
        lineDataWindowShown = !lineDataWindowShown;
        delimitedDataWindowShown = false;
    } else {
        delimitedDataWindowShown = !delimitedDataWindowShown;
        lineDataWindowShown = false;
    }
    CMainFrame* frame = GetMainFrame();
    if (doc && frame)
        ReloadDataRecordInView(*this, *doc, *frame, false);
}

void CDravikView::OnUpdateViewDataWindow(CCmdUI& cmdUI)
{
    const bool enabled = HasDataSource(GetDravikDoc());
    cmdUI.Enable(enabled);
    cmdUI.SetCheck(enabled && (delimitedDataWindowShown || lineDataWindowShown) ? 1 : 0);
}

void CDravikView::OnViewFieldNames()
{
    fieldNamesShown = !fieldNamesShown;
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    doc->LoadCurrentDataRecord(false, true);
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRecordIndicators(doc, this);
}

void CDravikView::OnUpdateViewFieldNames(CCmdUI& cmdUI)
{
    const bool enabled = HasDataSource(GetDravikDoc()) && !editingInPlace;
    cmdUI.Enable(enabled);
    cmdUI.SetCheck(enabled && fieldNamesShown ? 1 : 0);
}
