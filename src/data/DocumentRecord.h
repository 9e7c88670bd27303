#pragma once

// The field engine, conditions and record walk of one form over its main
// frame: what the document's own GetFieldValue, LoadCurrentDataRecord and
// record-walking commands run on. Made for one operation; everything that
// lasts lives in the document and the frame. In job mode a step may show
// another form of the job: the walk then goes on in that form's document,
// and the frame's current document follows it at the end.

#include <functional>
#include <unordered_map>

#include "data/ConditionEvaluation.h"
#include "data/RecordFields.h"
#include "data/RecordWalk.h"
#include "model/MergedRecord.h"
#include "model/SystemVariables.h"

class CDravikDoc;
class Workspace;
struct _form_record;

// Whose record the walk reads and merges: the one the windows show, which
// outlasts the walk, or the walk's own (an output run's, handed to each up).
enum class RecordHolder { Windows, Walk };

class DocumentRecord {
public:
    DocumentRecord(CDravikDoc& doc, Workspace& frame, RecordHolder holder = RecordHolder::Windows);
    // The current record goes back to the frame, and the job window's hook
    // to what it was.
    ~DocumentRecord();
    DocumentRecord(const DocumentRecord&) = delete;
    DocumentRecord& operator=(const DocumentRecord&) = delete;

    RecordFields& Fields() { return fields_; }
    ConditionEvaluator& Conditions() { return conditions_; }
    RecordWalk& Walk() { return walk_; }
    // The document the walk stands in now.
    CDravikDoc& Document() { return *doc_; }
    // What the walk's merges made of the data boxes of the record read.
    MergedRecord& Merged() { return walk_.Merged(); }
    // The page of the document follows the current record; with a view the
    // conditional looks and data boxes follow too (their result, else 0).
    int RefreshPage();
    int RefreshDataDisplay();
    // The document's objects were replaced where they stand (an output run
    // loads each form into its one document): the walk merges into the
    // boxes it holds now.
    void ObjectsReplaced(CDravikDoc& doc);

private:
    void BindDocument(CDravikDoc& doc);
    void FormShown(_form_record& form);
    MergedRecord& MergedOf(CDravikDoc& doc);

    Workspace& frame_;
    const RecordHolder holder_;
    // The walk's own merged runs, one record per form it stands in.
    std::unordered_map<const CDravikDoc*, MergedRecord> ownMerged_;
    CDravikDoc* doc_;
    CDravikDoc* const startDoc_;
    SystemVariableSources systemVariables_;
    RecordFields fields_;
    ConditionEvaluator conditions_;
    RecordWalk walk_;
    std::function<void(_form_record&)> previousFormLoaded_;
};
