#include "view/ReloadDataRecordInView.h"

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"

void ReloadDataRecordInView(CDravikView& view, CDravikDoc& doc, CMainFrame& frame, bool reopen)
{
    const int record = frame.m_Workspace.m_DataRun.currentRecord;
    if (reopen)
        doc.OpenDataFile(false, true);
    frame.m_Workspace.m_ShownRecord.values = doc.ReadDataRecord(record, reopen);
    // The data view shows the record while the view's line-data window is
    // on. The pane shows the fields while its data window is on and a data
    // file is named, and a file opened afresh shows its own fields at once,
    // as a record step does; both are hidden otherwise.
    frame.UpdateDataView(&doc, view.lineDataWindowShown ? 1 : 3);
    const DataFileState& data = doc.DataState;
    const bool paneShown = reopen ? !PlacesFieldsByColumn(data) && !TakesPdfPagesAsRecords(data)
                                        && !frame.m_Workspace.GetDataFileName(doc, false, 0).empty()
                                  : view.delimitedDataWindowShown && !data.dataFileName.empty();
    frame.UpdateDataPane(&doc, paneShown ? 0 : 2);
    frame.RecalcLayout();
}
