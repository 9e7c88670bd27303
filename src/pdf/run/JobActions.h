#pragma once

// The job actions of an output run: from record to record, the job
// conditions of the form shown are evaluated and their actions applied
// (replace, repeat, skip to or insert a form, start or insert a job set,
// abort), with their messages, variables, inserted PDF files, new output
// names and page-parity rules; and the run variables that keep counting
// from one job form to the next.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/dataTable.h"
#include "data/JobWindowState.h"
#include "data/job_condition.h"
#include "platform/text/CString.h"

class CVplJob;
class DataFieldTable;
class RecordWalk;
class Workspace;
struct PageSequenceState;

// Modes of ApplyJobActions.
enum JobActionMode : int { kJobActionsRecord = 0, kJobActionsStart = 2 };

// Flag bits of an action the run reads beside those of job_condition.h.
inline constexpr uint32_t kJobActionNewOutputName = 0x80;
inline constexpr uint32_t kJobActionBlankWhenOdd = 0x10;
inline constexpr uint32_t kJobActionPendingBlank = 0x20000;
inline constexpr uint32_t kJobActionHold = 0x800000;

// What the actions ask of the run.
struct JobActionRun {
    // Moves to the record of the next cell when `advance` (the run's record
    // advance); true when the record changed.
    std::function<bool(bool advance)> advanceRecordForCell;
    // Inserts an existing PDF file, copied under the form; true when placed.
    std::function<bool(const CString& file)> insertPdf;
    // The run was cancelled or must stop.
    std::function<bool()> mustStop;
    // The output's page count, and a page added to it.
    std::function<int32_t()> outputPageCount;
    std::function<void()> addOutputPage;
    // The name the next output part takes.
    std::function<void(const CString& name)> setNextOutputName;
    // False in a run that may not ask (a batch): a hold then stops it.
    bool mayAsk = true;
    bool pagesAsRecords = false;
    bool conditionAdvance = false;  // the job's condition-advance setting
};

class RunJobActions {
public:
    RunJobActions(Workspace& frame, RecordWalk& walk, JobWindowState& window, PageSequenceState& pages, CVplJob* job,
                  JobActionRun run);

    // Before the first record: the data from its start, the job's initial
    // variable values, and the job actions once in start mode.
    void PrepareRecordLoop();
    // The next record: counters stepped, the job actions applied with the
    // run variables kept across forms, the record read when it moved.
    bool StepRecordWithJobActions(int formsInSet, bool formAdvanced);
    // Applies the actions of the form shown to the current record; true when
    // an action was applied or changed the record. May not return: Abort
    // Job stops the run with -6, a held output that is not continued with -5.
    bool ApplyJobActions(int mode, int formsInSet, bool formAdvanced);
    void SetVariableFromAction(const job_condition& action);

    // Counters and plain variables of the working document, kept in
    // `DataFields` so that they go on counting in the next job form.
    void SaveRunVariables();
    void RestoreRunVariables();
    void CarryRunVariables(DataFieldTable& fields);
    std::vector<dataTable> DataFields;

    // The run's page-parity state: the frame's blank-side switch and the
    // run's pending blank page.
    bool blankSide = false;
    bool pendingBlankPage = false;
    int32_t recordSteps = 0;
    bool endOfData = false;

private:
    struct Applied {
        bool fired = false;
        bool advance = false;
        bool reevaluate = false;
        std::optional<JobFormPlace> target;
        CString message;
        bool hold = false;
    };
    bool JobMode() const;
    bool MoveThroughJobTree(int mode, int formsInSet, bool formAdvanced, bool& repeating);
    void SetSideBits();
    void EvaluateForm(int mode, Applied& applied);
    void ApplyAction(const job_condition& action, int mode, Applied& applied);
    void ApplyActionFlags(const job_condition& action, int mode, Applied& applied);
    // The record advance, once per evaluation.
    void AdvanceOnce(Applied& applied);
    int32_t RepeatCount(const job_condition& action);
    void ShowActionMessage(const Applied& applied);
    [[noreturn]] void Stop(int32_t code);

    Workspace& frame_;
    RecordWalk& walk_;
    JobWindowState& window_;
    PageSequenceState& pages_;
    CVplJob* job_;
    JobActionRun run_;
};

// Whether a row of the field table is one of the run variables carried from
// form to form: a variable in use that counts in text form or is a plain
// counter or variable.
bool IsCarriedRunVariable(const dataTable& row);
