// The Data tab's Create and Edit variables commands: the form's fields and variables
// edited in their dialog and taken back into the form.

#include "data/ui/VariableCommands.h"

#include "app/CMainFrame.h"
#include "conditions/ui/CDataVarField.h"
#include "conditions/ui/CEditFieldVariables.h"
#include "data/FieldUse.h"
#include "data/VariableRows.h"
#include "data/dataTable.h"
#include "platform/text/Format.h"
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

bool DefineNewVariable(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView)
{
    CDataVarField dialog(parent);
    dialog.m_document = &doc;
    dialog.m_name = platform::Format(u"Var%03u", static_cast<unsigned>(NextDefaultFieldNumber(doc, true)));
    if (dialog.DoModal() != IDOK)
        return false;
    VariableDefinition answers;
    answers.name = dialog.m_name;
    answers.kind = dialog.m_kind;
    answers.contents = dialog.m_contents;
    answers.prefix = dialog.m_prefix;
    answers.suffix = dialog.m_suffix;
    answers.start = dialog.m_start;
    answers.increment = dialog.m_increment;
    answers.length = dialog.m_length;
    answers.fieldChoice = dialog.m_fieldChoice;
    answers.extractMode = dialog.m_extractMode;
    answers.extractPosition = dialog.m_extractPosition;
    answers.extractLength = dialog.m_extractLength;
    answers.separatorField = dialog.m_separatorField;
    answers.separator = dialog.m_separator;
    answers.barcodeItem = dialog.m_barcode;
    answers.caseChoice = dialog.m_case;
    answers.characterRemoval = dialog.m_characterRemoval;
    answers.removeSpaces = dialog.m_removeSpaces != 0;
    answers.secondsToHms = dialog.m_secondsToHms != 0;
    answers.dynamic = dialog.m_dynamic != 0;
    dataTable row;
    BuildVariableRow(doc, frame.m_DataState, answers, row);
    if (CMainFrame* mainFrame = GetMainFrame())
        mainFrame->AddLDataName(doc, row);
    else
        doc.DataState.fields.rows.Add(row);
    // The form stores its definition's rows, not the reading state's.
    doc.DataSettings.definition.fields.Add(row);
    UpdateFieldReferences(doc, frame, dialog.m_name, withView);
    doc.LoadCurrentDataRecord(false, true);
    doc.SetModifiedFlag(true);
    // TODO(job): the job's forms take the union of their variables
    // (SynchronizeVariablesInJob over TakeVariableUnion).
    return true;
}

void CDravikView::OnCreateVariable()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (doc && frame)
        DefineNewVariable(*doc, *frame, this, true);
}

void CDravikView::OnUpdateCreateVariable(CCmdUI& cmdUI)
{
    // TODO(job): disabled while the view's feedback is suppressed, and for
    // a blank page or a form that means none.
    cmdUI.Enable(GetDravikDoc() && !multiUpPlacementMode);
}

void CDravikView::OnEditVariables()
{
    CDravikDoc* doc = GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    if (EditFormVariables(*doc, *frame, this, true)) {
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
}

void CDravikView::OnUpdateEditVariables(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    // TODO(job): disabled for a blank page or a form that means none.
    cmdUI.Enable(doc && (!doc->DataState.dataFileName.empty() || doc->DataState.noDataMode) && !editingInPlace &&
                 !multiUpPlacementMode);
}

bool EditFormVariables(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView)
{
    CEditFieldVariables dialog(parent);
    dialog.m_document = &doc;
    CopyDelimitedRecords(dialog.m_delimited, doc.DelimitedRecords);
    dialog.m_selectedName = frame.m_CurrentFieldName;
    if (dialog.DoModal() != IDOK || !dialog.m_changed)
        return false;
    TakeEditedFieldRows(doc, dialog.m_rows);
    CopyDelimitedRecords(doc.DelimitedRecords, dialog.m_delimited);
    PruneFieldStrings(doc);
    RebindImageFields(doc);
    RebindDataBoxFields(doc, withView);
    return true;
}
