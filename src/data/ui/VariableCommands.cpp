// The Data tab's Edit variables command: the form's fields and variables
// edited in their dialog and taken back into the form.

#include "conditions/ui/CEditFieldVariables.h"
#include "data/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/FieldReferenceMaintenance.h"
#include "data/RecordWalk.h"
#include "files/DesignFormSettings.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

void CDravikView::OnEditVariables()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    CEditFieldVariables dialog(this);
    dialog.m_document = doc;
    CopyDelimitedRecords(dialog.m_delimited, doc->DelimitedRecords);
    dialog.m_selectedName = frame->m_CurrentFieldName;
    if (dialog.DoModal() == IDOK && dialog.m_changed) {
        doc->DataState.fields.rows = dialog.m_rows;
        FreeDelimitedRecords(doc->DelimitedRecords);
        CopyDelimitedRecords(doc->DelimitedRecords, dialog.m_delimited);
        PruneFieldStrings(*doc);
        RebindImageFields(*doc);
        RebindDataBoxFields(*doc, true);
        // TODO(app): the frame rebuilds its changing-fields list.
        if (frame->m_DataRun.currentRecord < 1) {
            DocumentRecord record(*doc, *frame);
            record.Walk().ResetVariableCounters();
            record.Walk().RegisterFormInRun();
        } else {
            OnDataRewind();
        }
        doc->LoadCurrentDataRecord(false, true);
        doc->SetModifiedFlag(true);
        // TODO(job): the job's forms take the union of their variables
        // (SynchronizeVariablesInJob over TakeVariableUnion).
    }
    FreeDelimitedRecords(dialog.m_delimited);
}

void CDravikView::OnUpdateEditVariables(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    // TODO(job): disabled for a blank page or a form that means none.
    cmdUI.Enable(doc && (!doc->DataState.dataFileName.empty() || doc->DataState.noDataMode) && !editingInPlace &&
                 !multiUpPlacementMode);
}
