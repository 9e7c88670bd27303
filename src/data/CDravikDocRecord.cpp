// The document's current-record methods: the field engine and the record
// walk over the document's state and the main frame's. Without a main frame
// (no program around the document) there is no current record.

#include "workspace/Workspace.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"

CString CDravikDoc::GetFieldValue(int index)
{
    Workspace* frame = GetWorkspace();
    return frame ? DocumentRecord(*this, *frame).Fields().GetFieldValue(index) : CString();
}

CString CDravikDoc::GetFieldValueByName(std::u16string_view name)
{
    Workspace* frame = GetWorkspace();
    return frame ? DocumentRecord(*this, *frame).Fields().GetFieldValueByName(name) : CString(name);
}

int CDravikDoc::LoadCurrentDataRecord(bool evaluateVariables, bool force)
{
    Workspace* frame = GetWorkspace();
    return frame ? DocumentRecord(*this, *frame).Walk().LoadCurrentDataRecord(evaluateVariables, force) : 0;
}

int CDravikDoc::GetDataRecordCount()
{
    Workspace* frame = GetWorkspace();
    return frame ? DocumentRecord(*this, *frame).Walk().GetDataRecordCount() : DataState.recordCount;
}

int CDravikDoc::RefreshPageForRecord()
{
    Workspace* frame = GetWorkspace();
    return frame ? DocumentRecord(*this, *frame).RefreshPage() : 0;
}

int CDravikDoc::RefreshDataDisplay()
{
    Workspace* frame = GetWorkspace();
    return frame ? DocumentRecord(*this, *frame).RefreshDataDisplay() : 0;
}
