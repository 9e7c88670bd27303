/*
 * Ties one form's document and the main frame to a field engine, a condition evaluator and a
 * record walk for the length of one operation. The constructor seeds them from the frame's state
 * and installs callbacks; the destructor hands the current record back. When the job window shows
 * another form, FormShown rebinds the fields, system variables and walk to its document, and
 * refreshes and merges from then on work there.
 */
#include "data/DocumentRecord.h"

#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"
#include <ctime>

#include "model/DataFileState.h"
#include "data/RunVariables.h"
#include "data/ConditionEvaluation.h"
#include "data/RecordWalk.h"
#include "data/PageRefreshState.h"
#include "model/ConditionNotationParser.h"
#include "data/ConditionalLooks.h"
#include "data/DataBoxMeasure.h"
#include "data/MergedDataBoxLayout.h"
#include "data/PageRefresh.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"

// Members are built in the order of their declaration: holder_ and ownMerged_ must stay ahead of
// walk_, since MergedOf needs them here, and fields_ ahead of conditions_ and walk_, which take
// it.
DocumentRecord::DocumentRecord(CDravikDoc& doc, Workspace& frame, RecordHolder holder)
    : frame_(frame),
      holder_(holder),
      doc_(&doc),
      startDoc_(&doc),
      fields_(doc.DataState, frame.m_DataState, frame.m_RunVariables),
      conditions_(fields_, frame.m_ConditionState),
      walk_(fields_, conditions_, frame.m_ConditionState, frame.m_RecordWalk, MergedOf(doc),
            doc.ListOf<CFormDataBox>().Objects(), &doc.VarConditionTrees)
{
    fields_.currentRecord = frame.m_DataRun.currentRecord;
    if (holder_ == RecordHolder::Windows)
        fields_.KeepValuesIn(frame.m_ShownRecord.values);
    walk_.job = doc.Job;
    walk_.jobWindow = &frame.m_JobWindow;
    systemVariables_.jobMode = frame.m_DataState.jobMode || walk_.JobMode();
    systemVariables_.outputRunActive = frame.m_DataState.outputRunActive;
    // The date variables show today until a formula sets another date.
    if (frame.m_DataState.runDate.year == 0)
        StoreLocalDateTime(frame.m_DataState.runDate, std::time(nullptr), true);
    // A pointer to the frame's own date, so a date set through it outlasts this object.
    systemVariables_.runDate = &frame.m_DataState.runDate;
    fields_.systemVariables = &systemVariables_;
    walk_.systemVariables = &systemVariables_;
    BindDocument(doc);
    walk_.PublishPageState();
    walk_.refreshPage = [this] { RefreshDataDisplay(); };
    if (walk_.JobMode()) {
        // The job window shows the forms; the walk follows into their documents.
        previousFormLoaded_ = frame.m_JobWindow.formLoaded;
        frame.m_JobWindow.formLoaded = [this](_form_record& form) { FormShown(form); };
    }
    // doc_ is read when the callback runs, so after a change of form the boxes are laid out in the
    // new document.
    walk_.afterMerge = [this](CFormDataBox& box) { LayOutMergedDataBox(*doc_, walk_.Merged(), box); };
    // -1 marks text that gives no condition tree; a parsed one gives 1 for a result of 0 or more,
    // else 0.
    fields_.evaluateConditionText = [this](std::u16string_view text) {
        std::unique_ptr<VarConditionTree> tree;
        bool plus = false;
        if (!ParseVarConditions(doc_, text, tree, plus) || !tree)
            return -1;
        return conditions_.EvaluateConditionTree(tree.get(), nullptr, false, false, false, true, nullptr) >= 0 ? 1
                                                                                                            : 0;
    };
}

DocumentRecord::~DocumentRecord()
{
    frame_.m_DataRun.currentRecord = fields_.currentRecord;
    // The installed hook captures this object and must not outlive it.
    if (walk_.JobMode())
        frame_.m_JobWindow.formLoaded = std::move(previousFormLoaded_);
    if (doc_ != startDoc_)
        frame_.m_CurrentDocument = doc_;
}

int DocumentRecord::RefreshPage()
{
    return RefreshPageForRecord(fields_, conditions_, *doc_, frame_.m_PageRefresh, &frame_);
}

int DocumentRecord::RefreshDataDisplay()
{
    RefreshPage();
    // Every object may show the new record: its views are drawn again.
    if (!fields_.Frame().outputRunActive)
        frame_.Windows().RepaintDocumentViews(*doc_);
    return doc_->GetFirstView() ? RefreshConditionalElements(fields_, conditions_, *doc_, walk_.Merged()) : 0;
}

MergedRecord& DocumentRecord::MergedOf(CDravikDoc& doc)
{
    // References into an unordered_map survive later insertions, so a record handed to the walk
    // stays valid when further forms are added.
    return holder_ == RecordHolder::Windows ? doc.WindowMerged() : ownMerged_[&doc];
}

void DocumentRecord::BindDocument(CDravikDoc& doc)
{
    doc_ = &doc;
    fields_.BindDocument(doc.DataState);
    fields_.record = &doc;
    systemVariables_.formPath = doc.GetPathName();
    systemVariables_.dataFileName = doc.DataState.dataFileName;
    // The form's view may show field names in place of the record's values.
    const CView* view = doc.GetFirstView();
    fields_.switches.fieldNamesShown = view && frame_.Windows().ShowsFieldNames(*view);
    walk_.BindForm(doc.GetPathName(), MergedOf(doc), doc.ListOf<CFormDataBox>().Objects(), &doc.VarConditionTrees);
}

void DocumentRecord::ObjectsReplaced(CDravikDoc& doc)
{
    // The walk holds the boxes of the document it stands in; those of another document are picked
    // up when it is bound.
    if (&doc == doc_)
        walk_.TakeBoxes(doc.ListOf<CFormDataBox>().Objects(), &doc.VarConditionTrees);
}

void DocumentRecord::FormShown(_form_record& form)
{
    // The earlier hook sees the form first, while the walk is still bound to the previous
    // document.
    if (previousFormLoaded_)
        previousFormLoaded_(form);
    // Opening a job reads each page into a document of its own; a page that
    // could not be read has none and the document shown stays bound.
    if (form.document && form.document.get() != doc_)
        BindDocument(*form.document);
}
