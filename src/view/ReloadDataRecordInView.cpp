#include "view/ReloadDataRecordInView.h"

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

void ReloadDataRecordInView(CDravikView& view, CDravikDoc& doc, CMainFrame& frame, bool reopen)
{
    const int record = frame.m_Workspace.m_DataRun.currentRecord;
    if (reopen) {
        doc.OpenDataFile(false, true);
        doc.ReadDataRecord(record, nullptr, true);
    } else {
        doc.ReadDataRecord(record);
    }
    // The data view shows the record while the view's line-data window is
    // on; the pane shows the fields while its data window is on and a data
    // file is named; both are hidden otherwise.
    frame.UpdateDataView(&doc, view.lineDataWindowShown ? 1 : 3);
    const bool paneShown = view.delimitedDataWindowShown && !doc.DataState.dataFileName.empty();
    frame.UpdateDataPane(&doc, paneShown ? 0 : 2);
    frame.RecalcLayout();
}
