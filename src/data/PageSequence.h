#pragma once

// Which page comes next when the user pages through a form or the forms of
// a job: whether a step takes a new record, what the job conditions of the
// form say (go to another form, repeat it, insert a form or job set, skip
// data, abort), and the page counters the system variables show.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/job_condition.h"
#include "platform/text/CString.h"

class CVplJob;
class JobWindowState;
class RecordWalk;
struct JobFormPlace;

// Page modes of AdvanceJobSequence.
enum PageStepMode : int { PageForward = 0, PageBack = 1, PageFirst = 2, PageLast = 3 };

// Bits of PageSequenceState::pageFlags.
inline constexpr uint32_t kPageBackSide = 0x1;
inline constexpr uint32_t kPageRecordFlag = 0x2;
inline constexpr uint32_t kPageLastRecord = 0x4;

// The main frame's page state (kept with the record walk).
struct PageSequenceState {
    int32_t pageIndex = 0;
    uint32_t pageFlags = 0;
    int32_t lpCount = 0, lpIndex = 1, ppCount = 1, sheetCount = 1;
    int32_t pageWidth = 0, pageHeight = 0, sheetWidth = 0, sheetHeight = 0;
    int32_t dataRepeatIndex = 1;
    int32_t sideCounter = 0;
    int32_t pagesOfRecord = 1;
    std::vector<int32_t> pagesPerRecord;
    int32_t pendingJobEntry = -1;   // a form position of the current job set
    int32_t formRepeatCount = 0;
    bool restartJobSet = false;
    CString returnJobSetName;
    bool jobAborted = false;        // until the job window resets the job
    bool actionMessagesOff = false;
    bool backWarningShown = false;
    bool quietAdvance = false;      // set while a multi-record command runs

    // Back to the start of the data (the flags of the program's run stay).
    void Rewind();
};

class PageSequence {
public:
    // `jobWindow` and `job` are null outside job mode.
    PageSequence(RecordWalk& walk, PageSequenceState& state, JobWindowState* jobWindow, CVplJob* job);

    bool JobMode() const;
    int GetUpsPerSheet() const;
    void ComputePageCounters();
    // True when the current record grew.
    bool StepRecordForward(bool advance);
    void StepRecordBack(bool retreat);
    void StepDuplexSide(bool backBefore, int& recordToCorrect);
    // One page step; true when a job-condition action fired.
    bool AdvanceJobSequence(int mode, int recordBefore);
    // The index of the action node to apply in `*found`, or -1.
    int FindJobConditionAction(JobConditionTree* tree, JobConditionTree** found, bool nested, bool state);
    void ApplySetVariableAction(const job_condition& action);
    bool JobAdvancesDataOnNextPage() const;

private:
    struct ActionOutcome {
        bool ignoreData = false;
        bool recordAdvanced = false;
    };
    void EvaluateJobConditions(int mode, bool& recordAdvanced, bool askedForRecord, bool& fired);
    void ApplyAction(const job_condition& node, ActionOutcome& outcome);
    void ShowActionMessage(const job_condition& node);
    int RepeatCount(const job_condition& node);
    void AdvanceRecordNow();
    void WarnBackOnSimplex(const job_condition& node);

    RecordWalk& walk_;
    PageSequenceState& state_;
    JobWindowState* jobWindow_;
    CVplJob* job_;
    int currentMode_ = PageForward;
};
