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
    // TODO(app): the data view (shown with record data, else hidden), the
    // data pane with the record's values (while the view's data window is
    // shown and a data file is named, else hidden) and the frame's layout
    // follow, with the frame's data view and data pane operations.
    (void)view;
}
