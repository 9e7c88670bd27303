// The document's data-file methods: the data engine's operations over the
// document's state and the main frame's. Data are read only in the program,
// where the main frame exists; without it they do nothing.

#include "app/CMainFrame.h"
#include "data/DataFileRegistry.h"
#include "data/DataFileSharing.h"
#include "data/DataRecordReader.h"
#include "model/CDravikDoc.h"

OpenDataFileResult CDravikDoc::OpenDataFile(bool discardDefinitions, bool force)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return {};
    DataState.owner = this;
    DataState.formPath = GetPathName();
    return ::OpenDataFile(frame->m_DataState, DataState, discardDefinitions, force);
}

void CDravikDoc::CloseDataFile()
{
    if (CMainFrame* frame = GetMainFrame()) {
        DataState.owner = this;
        ::CloseDataFile(frame->m_DataState, DataState);
    }
}

void CDravikDoc::RemoveDataFile()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    DataState.owner = this;
    ::RemoveDataFile(frame->m_DataState, DataState);
    // TODO(view): the view's line-data window flag and show-data switch;
    // TODO(app): the frame's changing-fields list, data view and data pane.
}

void CDravikDoc::ReadDataRecord(int record, CStringArray* target, bool force)
{
    if (CMainFrame* frame = GetMainFrame()) {
        DataState.owner = this;
        ::ReadDataRecord(frame->m_DataState, DataState, record, target, force);
    }
}

bool CDravikDoc::DataFileNeedsReopen(const CMainFrame& frame) const
{
    return ::DataFileNeedsReopen(frame.m_DataState, DataState.dataFile);
}
