// The Data tab's Create and Edit variables commands: the form's fields and variables
// edited in their dialog and taken back into the form.

#include "data/ui/VariableCommands.h"

#include "app/CMainFrame.h"

#include <algorithm>
#include <memory>
#include <vector>
#include "conditions/ui/CDataVarField.h"
#include "conditions/ui/CEditFieldVariables.h"
#include "data/FieldUse.h"
#include "data/VariableRows.h"
#include "data/VariableSynchronisation.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/StringHelpers.h"
#include "job/JobFormLookups.h"
#include "job/JobNameLists.h"
#include "data/JobWindowState.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "workspace/RunProgress.h"
#include "model/dataTable.h"
#include "platform/text/Format.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/FieldReferenceMaintenance.h"
#include "data/RecordWalk.h"
#include "files/DesignFormSettings.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "model/DocumentCopies.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/FeedbackSuppression.h"
#include "workspace/Workspace.h"

namespace {

// In job mode a blank page, or a form whose name means none, has no variables.
bool VariableCommandsNoForm(const CDravikDoc& doc, const Workspace& frame)
{
    // Outside job mode this rule never applies, so neither command is held back by the form's
    // name.
    if (!frame.m_DataState.jobMode)
        return false;
    const JobWindowState& window = frame.m_JobWindow;
    // The job window's current form name is used only when that window shows this very document
    // and the name is set; in every other case the document's own path decides.
    const CString& path =
        window.document == &doc && !window.currentFormFileName.empty() ? window.currentFormFileName : doc.DocumentPath;
    const std::u16string_view name = FileNamePart(path);
    // An empty file name gives false, so a document without a path still counts as a form.
    return !name.empty() && (IsBlankPageName(name) || IsNoneText(name, false));
}

}  // namespace

// Asks for a new variable and adds it to the document. Nothing in the document is touched until
// the dialog closes with OK; any other end returns false. The row has to be in both field tables
// before the references are updated and the current record is loaded again, since those steps work
// from the tables.
bool DefineNewVariable(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView)
{
    CDataVarField dialog(parent);
    dialog.m_document = &doc;
    // The three digits are a minimum width: number 7 proposes Var007, and 1000 proposes Var1000.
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
    // With a main frame the row goes in through AddLDataName; without one it is appended straight
    // to the rows the data is read with.
    if (CMainFrame* mainFrame = GetMainFrame())
        mainFrame->AddLDataName(doc, row);
    else
        doc.DataState.fields.rows.Add(row);
    // The form stores its definition's rows, not the reading state's.
    doc.DataSettings.definition.fields.Add(row);
    UpdateFieldReferences(doc, frame, dialog.m_name, withView);
    doc.LoadCurrentDataRecord(false, true);
    doc.SetModifiedFlag(true);
    SynchronizeVariablesInJob(frame, &doc);
    return true;
}

void ViewDataSettings::OnCreateVariable()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    // The tests run from left to right, so the dialog opens only with a document and a workspace,
    // and the data is rewound only after a variable was really added while a job is open.
    if (doc && frame && DefineNewVariable(*doc, *frame, &view_, true) && frame->m_JobWindow.job)
        view_.recordDisplay.OnDataRewind();
}

void ViewDataSettings::OnUpdateCreateVariable(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const Workspace* frame = GetWorkspace();
    // Without a workspace the form's name can't be judged, and noForm stays false.
    const bool noForm = doc && frame && VariableCommandsNoForm(*doc, *frame);
    cmdUI.Enable(doc && !noForm && !view_.multiUpPlacementMode && !IsFeedbackSuppressed(doc));
    if (noForm)
        cmdUI.SetCheck(0);
}

void ViewDataSettings::OnEditVariables()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    // EditFormVariables returns true only for accepted changes, so after Cancel no counter, record
    // or modified flag is touched.
    if (EditFormVariables(*doc, *frame, &view_, true)) {
        if (CMainFrame* main = GetMainFrame())
            main->BuildChangingFieldsDropDown(*doc);
        // Below record 1 there is no current record to rewind from, so the variable counters are
        // reset and the form is registered in the run directly. From record 1 on, the view rewinds
        // the data instead. Either way this comes before the current record is loaded again.
        if (frame->m_DataRun.currentRecord < 1) {
            DocumentRecord record(*doc, *frame);
            record.Walk().ResetVariableCounters();
            record.Walk().RegisterFormInRun();
        } else {
            view_.recordDisplay.OnDataRewind();
        }
        doc->LoadCurrentDataRecord(false, true);
        doc->SetModifiedFlag(true);
        // The result is the number of forms whose rows were changed; with zero there is no need
        // for another rewind.
        if (SynchronizeVariablesInJob(*frame, doc) > 0)
            view_.recordDisplay.OnDataRewind();
    }
}

void ViewDataSettings::OnUpdateEditVariables(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const Workspace* frame = GetWorkspace();
    // Editing also needs a data source, either a named data file or no-data mode, and is blocked
    // during in-place editing. Creating a variable has neither condition.
    cmdUI.Enable(doc && !(frame && VariableCommandsNoForm(*doc, *frame)) &&
                 (!doc->DataState.dataFileName.empty() || doc->DataState.noDataMode) && !view_.editingInPlace &&
                 !view_.multiUpPlacementMode && !IsFeedbackSuppressed(doc));
}

// Runs the variables dialog and takes its result into the document. True means OK was pressed and
// something changed; the caller then reloads the record and sets the modified flag, as neither is
// done here.
bool EditFormVariables(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView)
{
    CEditFieldVariables dialog(parent);
    dialog.m_document = &doc;
    // The dialog gets a copy of the delimited records, so leaving it without OK keeps the
    // document's own. The first argument is the target, which is why the call after the dialog has
    // them the other way round.
    CopyDelimitedRecords(dialog.m_delimited, doc.DelimitedRecords);
    dialog.m_selectedName = frame.m_CurrentFieldName;
    if (dialog.DoModal() != IDOK || !dialog.m_changed)
        return false;
    // The edited rows go in first, because pruning the strings and rebinding the image and data
    // box fields must run against the new field list.
    TakeEditedFieldRows(doc, dialog.m_rows);
    CopyDelimitedRecords(doc.DelimitedRecords, dialog.m_delimited);
    PruneFieldStrings(doc);
    RebindImageFields(doc);
    RebindDataBoxFields(doc, withView);
    return true;
}

namespace {

// A form of the job met in its tree, once per name.
struct VariableSyncForm {
    // Held by value, so the list does not point into the window's tree while forms are being
    // loaded.
    JobTreeDataCommandLine entry;
    // Not owned. Both passes use it, so the job's form records must stay in place until the
    // synchronisation ends.
    _form_record* record;
};

// Lists the job's forms in tree order. The window's job must be set, as it is dereferenced without
// a test; SynchronizeVariablesInJob checks it first.
std::vector<VariableSyncForm> CollectVariableSyncForms(JobWindowState& window)
{
    std::vector<VariableSyncForm> forms;
    bool skipSet = false;
    for (int i = 0; i < window.tree.GetSize(); ++i) {
        const JobTreeDataCommandLine& entry = window.tree[i];
        if (entry.IsHeader()) {
            skipSet = false;
            continue;
        }
        if (skipSet || !entry.IsForm())
            continue;
        // A first entry of no job set stands for the whole set: the entries
        // after it are taken instead.
        if (entry.position == 0 && entry.jobSetIndex == -1)
            continue;
        _form_record* record = GetJobFormRecord(*window.job, entry.position, entry.jobSetIndex);
        if (!record || record->name.empty())
            continue;
        // Names are compared without regard to case: Letter and LETTER are one form, and the entry
        // met first is kept.
        const bool known = std::any_of(forms.begin(), forms.end(), [&](const VariableSyncForm& f) {
            return platform::EqualsNoCase(f.record->name, record->name);
        });
        if (!known)
            forms.push_back({entry, record});
    }
    return forms;
}

// Any one of three sources is enough: a named data file, no-data mode, or PDF pages taken as
// records.
bool VariableSyncFormHasData(const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    return !data.dataFileName.empty() || data.noDataMode || TakesPdfPagesAsRecords(data);
}

bool VariableSyncEntireRecordRow(const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    return LeadsWithEntireRecordRow(data);
}

// Loads the form and shows its step; false when Cancel was pressed.
bool VariableSyncStep(JobWindowState& window, VariableSyncForm& form, RunProgress* progress, int& position)
{
    // The form is loaded before Cancel is looked at, so after a cancelled step it is already in
    // the window's document. Without a progress window a step can't be cancelled.
    window.LoadJobFormIntoDocument(window.document, &form.entry, form.record, nullptr, nullptr, false);
    if (!progress)
        return true;
    progress->ShowStatus(platform::LoadString(15520) + u": " + form.record->name);
    progress->SetPosition(++position);
    if (!progress->Cancelled())
        return true;
    ShowOkBox(platform::LoadString(15253), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
    return false;
}

}  // namespace

// Brings the variables of all the job's forms together in two passes. The first collects the rows
// of each form that has data into one list; the second hands that list to the forms. Both load one
// form after another into the window's single document. Returns how many forms had their
// definition rows changed, and 0 without a job or a window document.
int SynchronizeVariablesInJob(Workspace& frame, const CDravikDoc* start)
{
    JobWindowState& window = frame.m_JobWindow;
    if (!window.job || !window.document)
        return 0;
    std::vector<VariableSyncForm> forms = CollectVariableSyncForms(window);
    std::unique_ptr<RunProgress> progress;
    // A single form gets no progress window. Each form is stepped once per pass, so three forms
    // give a range of 6.
    if (forms.size() >= 2)
        progress = frame.Windows().OpenRunProgress(platform::LoadString(15520), static_cast<int>(2 * forms.size()));
    int position = 0;
    int changed = 0;

    OCArray<dataTable> variables;
    bool cancelled = false;
    for (VariableSyncForm& form : forms) {
        if (!VariableSyncStep(window, form, progress.get(), position)) {
            // A list gathered from only some forms must not be handed out, so this flag also stops
            // the second pass before its first form.
            cancelled = true;
            break;
        }
        const CDravikDoc& doc = *window.document;
        if (!VariableSyncFormHasData(doc))
            continue;
        // The form's own rows, as its design file keeps them.
        const OCArray<dataTable> own =
            FormVariableRows(doc.DataSettings.definition.fields, VariableSyncEntireRecordRow(doc));
        for (const dataTable& row : own)
            AddVariableRowIfNew(variables, row);
    }
    for (VariableSyncForm& form : forms) {
        if (cancelled || !VariableSyncStep(window, form, progress.get(), position))
            break;
        CDravikDoc& doc = *window.document;
        if (!VariableSyncFormHasData(doc) || platform::EqualsNoCase(doc.DocumentPath, start ? start->DocumentPath : CString()))
            continue;
        // Only a change to the definition's rows counts the form as changed; the reading rows
        // below are updated regardless and their result is not used.
        const bool rowsChanged = TakeVariableUnion(doc.DataSettings.definition.fields, variables);
        // The rows the record is read with follow.
        TakeVariableUnion(doc.DataState.fields.rows.Edit(), variables);
        if (!rowsChanged)
            continue;
        doc.SetModifiedFlag(true);
        // The next step loads another form into this same document, so an open record of this form
        // has to receive the changed content now.
        if (OrvexDoc_struct* record = frame.FindOpenRecordByPath(FileNamePart(doc.DocumentPath), nullptr)) {
            CopyDocumentToRecord(*record, doc, 0);
            record->DocumentPath = doc.DocumentPath;
            record->Modified = 1;
        }
        ++changed;
    }
    // Also reached after Cancel, so the bar ends full in both cases.
    if (progress)
        progress->SetPosition(static_cast<int>(2 * forms.size()));
    return changed;
}
