// The document's data-file methods: the data engine's operations over the
// document's state and the main frame's. Data are read only in the program,
// where the main frame exists; without it they do nothing.

#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "data/DataFileRegistry.h"
#include "data/DataFileSharing.h"
#include "data/DataRecordReader.h"
#include "data/RecordFields.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"

OpenDataFileResult CDravikDoc::OpenDataFile(bool discardDefinitions, bool force)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return {};
    DataState.owner = this;
    DataState.formPath = GetPathName();
    return ::OpenDataFile(frame->m_DataState, DataState, discardDefinitions, force);
}

void CDravikDoc::CloseDataFile()
{
    if (Workspace* frame = GetWorkspace()) {
        DataState.owner = this;
        ::CloseDataFile(frame->m_DataState, DataState);
    }
}

void CDravikDoc::RemoveDataFile()
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return;
    DataState.owner = this;
    ::RemoveDataFile(frame->m_DataState, DataState);
    frame->Windows().DataFileRemoved(*this);
}

RecordValues CDravikDoc::ReadDataRecord(int record, bool force)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return {};
    DataState.owner = this;
    return ::ReadDataRecord(frame->m_DataState, DataState, record, force ? RecordCaching::Refresh : RecordCaching::Use);
}

bool CDravikDoc::IsNoDataMode() const
{
    // The frame gives the data source in force: a job's, empty for its
    // "NO DATA:" entry, else the form's own.
    const Workspace* frame = GetWorkspace();
    const CString name = frame ? frame->GetDataFileName(*this, false, SelectDataSource) : Strings[6];
    return ParseNoDataSpec(NoDataRecordCount, name, nullptr);
}
