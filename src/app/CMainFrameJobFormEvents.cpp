// The frame's answer when the job window's document shows another form of
// its job, and when that form becomes the active page.

#include "app/CMainFrame.h"
#include "data/DataFileRegistry.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"

// Brings the view, the data displays and the ribbon in line with the form a job's document now
// shows. Loading resets and repaints the view; activation reads the data record and refreshes the
// lists.
void CMainFrame::JobFormLoaded(CDravikDoc* document)
{
    if (!document)
        return;
    if (auto* view = dynamic_cast<CDravikView*>(document->GetFirstView())) {
        view->jobCommands.ResetJobFormViewState();
        view->InvalidateRect(nullptr);
    }
}

void CMainFrame::JobFormActivated(CDravikDoc* document)
{
    if (!document)
        return;
    // The current record is loaded before its values are read for display.
    document->LoadCurrentDataRecord(false, false);
    m_Workspace.m_ShownRecord.values = document->ReadDataRecord(m_Workspace.m_DataRun.currentRecord);
    const CString source = m_Workspace.GetDataFileName(*document, true, SelectDataSource);
    const DataDefinition& definition = document->DataSettings.definition;
    // Fields placed by column without grouped names use the data view, others the data pane. Data
    // that takes PDF pages as records updates neither unless the first test holds.
    if (PlacesFieldsByColumn(definition) && !GroupsFieldNames(definition))
        UpdateDataView(document, source.empty() ? 3 : 0);
    else if (!TakesPdfPagesAsRecords(definition))
        UpdateDataPane(document, source.empty() ? 2 : 3);
    EnsureFontAndNameLists(*document, document->GetFirstView());
    BuildChangingFieldsDropDown(*document);
}
