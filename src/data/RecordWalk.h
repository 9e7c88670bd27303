#pragma once

// Walking through the records of a form: loading the current record into
// its variables and data boxes, stepping the counters, and the commands
// rewind, forward, back, go to, find and last, page by page through the
// page sequence, with a history of the places visited so that going back
// restores counters, run variables and page counters exactly.

#include <cstdint>
#include <functional>
#include <vector>

#include "model/var_condition.h"
#include "data/PageSequence.h"
#include "data/WalkProgress.h"
#include "model/dataTable.h"
#include "data/varEntry.h"

class CFormDataBox;
class MergedRecord;
class CVplJob;
class ConditionEvaluator;
class JobWindowState;
class RecordFields;
struct ConditionFrameState;
struct SystemVariableSources;

// One place visited: enough to come back to it exactly. Kept in memory only.
struct WhereIveBeen {
    int32_t record = 0;
    int16_t formIndex = -1;     // position of the form in its job set, 0-based
    int16_t jobIndex = -1;      // its job set, 1-based
    uint16_t formRepeatCount = 0;
    uint16_t pendingJobEntry = 0xFFFF;
    uint16_t viewWord = 0;
    CString returnJobSetName;
    PageSequenceState pages;            // the page counters and flags
    int32_t lineCount = 0;              // lines of the current record
    std::vector<dataTable> rows;        // the counter rows as they were
    std::vector<varEntry> runVariables; // the run's variables as they were
};

// A bookmark a Set Variable node asks for on the next composed page.
struct PendingBookmark {
    CString text;
    int32_t style = 0;
    uint32_t colour = 0;
};

// What the walk keeps between commands (the main frame holds it).
struct RecordWalkState {
    int lastLoadedRecord = -2;
    CString lastLoadedForm;
    bool reloadPending = true;
    std::vector<WhereIveBeen> history;
    int historyPosition = 0;    // where the next place is saved
    PageSequenceState pages;
    int32_t recordPageIndex = 0;
    bool repeatInForce = false;
    int32_t repeatFactor = 1;
    CStringArray runVariableNames;  // counters registered in the run, sorted
    CStringArray visitedForms;      // forms visited in the run, by file name
    PendingBookmark pendingBookmark;
    bool navigationActive = false;
    // Set while the go-to and the last-record commands run.
    bool goToActive = false;
    bool lastActive = false;
    // The next back or forward command rewinds first (the data changed).
    bool rewindRequested = false;
    // A record chosen elsewhere that the next move starts from; -1 none.
    int32_t pendingRecord = -1;
    // How long walks show their progress; none: the progress dialog.
    WalkProgressFactory makeProgress;
};

class RecordWalk {
public:
    // The boxes' merges go into `merged` (their document's).
    RecordWalk(RecordFields& fields, ConditionEvaluator& conditions, ConditionFrameState& state,
               RecordWalkState& walkState, MergedRecord& merged, std::vector<CFormDataBox*> dataBoxes,
               std::vector<VarConditionTree>* trees);

    // The form's path, its job and the job window in job mode (none
    // outside it), and the values the system variables show.
    CString formPath;
    CVplJob* job = nullptr;
    JobWindowState* jobWindow = nullptr;
    SystemVariableSources* systemVariables = nullptr;
    // Runs after a box is merged (the document lays wrapping boxes out).
    std::function<void(CFormDataBox&)> afterMerge;
    // False while whoever draws the record's ups merges their data boxes:
    // a load only reads the record.
    bool mergeBoxes = true;
    // Refreshes the page for a record (images, conditional looks) outside
    // an output run.
    std::function<void()> refreshPage;

    RecordFields& Fields() { return fields_; }
    ConditionEvaluator& Conditions() { return conditions_; }
    PageSequenceState& Pages() { return walkState_.pages; }
    // The walk goes on in another form (a job step showed another form's
    // document): its path, data boxes, their merges and variable trees.
    void BindForm(const CString& path, MergedRecord& merged, std::vector<CFormDataBox*> dataBoxes,
                  std::vector<VarConditionTree>* trees);
    // The bound form's boxes, made anew in the same document: the next
    // load merges them whatever it loaded last.
    void TakeBoxes(std::vector<CFormDataBox*> dataBoxes, std::vector<VarConditionTree>* trees);
    PageSequence Sequence();

    // The record count in force.
    int GetDataRecordCount() const;
    bool JobMode() const;
    // Reads the current record, runs the variable trees, fills the data
    // boxes. Without flags an unchanged record is not loaded again. 0 when
    // an output run has passed the end of the data (the boxes are emptied).
    int LoadCurrentDataRecord(bool evaluateVariables, bool force);
    // The data boxes the loads fill, and how many loads have filled them.
    const std::vector<CFormDataBox*>& DataBoxes() const { return boxes_; }
    MergedRecord& Merged() { return *merged_; }
    uint64_t MergedLoads() const { return mergedLoads_; }
    void ReadCurrentRecord();
    void ClearDataBoxTexts();
    // Every counter back to its start value.
    void ResetVariableCounters();
    void StepVariableCounters();
    void StepBackVariableCounters();
    std::vector<dataTable> SaveVariableCounters() const;
    void RestoreVariableCounters(const std::vector<dataTable>& saved);
    // The form's index in the forms visited in the run, or -1 when this
    // call registered it (and reset its counters).
    int RegisterFormInRun();
    // The page state into the system variables.
    void PublishPageState();

    // The history of visited places.
    void SaveWhereIveBeen(uint16_t viewWord);
    // Returns the record of the place restored.
    int RestoreWhereIveBeen(bool toStart, bool keepForm);

    // The commands; false when the move is not possible (nothing changes).
    bool Rewind();
    bool Forward();
    bool Back();
    bool GoTo(int record);  // 0-based
    // Indexes the data to its end unless the end is known (or the form
    // has no data file); the count follows the records indexed.
    void IndexWholeFile();
    bool Last();
    // Forward until a record matches; false when none did or the user
    // cancelled (15253).
    bool FindForward(const CStringArray& names, const CStringArray& texts, bool ignoreCase, bool matchAny);
    bool RecordMatchesFind(const CStringArray& names, const CStringArray& texts, bool ignoreCase, bool matchAny);

    // Command states.
    bool CanRewind() const;
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool CanGoToLast() const;
    // The record count as the go-to dialog shows it: "%u%c" with '+' when
    // more records may follow.
    CString GoToCountText() const;

private:
    // Each counter row a step on (1) or back (-1).
    void StepCounterRows(int32_t direction);
    void Restore(const WhereIveBeen& place);
    void RestoreCounters(const WhereIveBeen& place);
    void MoveTo(int record);
    bool IndexMoreRecords();
    bool AdvanceToRecord(int target);
    int AdvanceStepCount(int target) const;
    int StallLimit() const;
    bool NoDataEnd(int record) const;
    void AssignFromTrees(int record);
    void StartMove();

    RecordFields& fields_;
    ConditionEvaluator& conditions_;
    ConditionFrameState& state_;
    RecordWalkState& walkState_;
    MergedRecord* merged_;
    std::vector<CFormDataBox*> boxes_;
    std::vector<VarConditionTree>* trees_;
    uint64_t mergedLoads_ = 0;
};

// A counter: a text counter (0x4000) or a variable of none of the other kinds.
bool IsCounterRow(const dataTable& row);
