#pragma once

// What drawing one up reads of its record, handed to it by the run once the
// walk has read the record: the texts its data boxes show (the run merges
// them into the up), the
// record's field values, which its conditions and merged texts read, the
// counters, row result kinds, run variables and system variables (page and
// record numbers, the run date) as the walk had them for the record, and
// what its conditions read of the walk: the page flags, restart and
// previous-record switches and the previous record's values "Changed"
// compares with. Drawing from it gives the record's up whatever record the
// walk has moved on to.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/ConditionEvaluation.h"
#include "data/RecordFields.h"
#include "data/RunVariables.h"
#include "model/FieldRows.h"
#include "model/MergedRecord.h"
#include "model/RecordValues.h"
#include "model/SystemVariables.h"

struct UpRecord {
    int32_t record = -1;  // the record's index in the data, 0-based
    MergedRecord merged;  // the runs the up's data boxes show
    // The walk left the up's data boxes to its drawer, which merges and
    // lays them out into `merged` over its fields stood at the record.
    bool boxesToMerge = false;
    // Then the up's copies of the walk's boxes (a form whose static content
    // is captured) merge on their own: the walk did not just load the
    // record, or its load told something.
    bool boxCopiesMergeAlone = false;
    // The record's field values, shared with the next record's up, which
    // compares with them.
    std::shared_ptr<const RecordValues> values;
    // Each field row's counter (line data: its end line), in row order.
    std::vector<int32_t> counters;
    RunVariables variables;
    // None when the fields read no system variables.
    std::optional<SystemVariableSources> system;
    // The date the system variables show; none when they show none.
    std::optional<RunDate> runDate;
    // Each field row's flags (a calculation keeps its result kind there).
    std::vector<uint32_t> rowFlags;
    FieldValueSwitches switches;
    // The walk's condition state (its told-once flags are not read here).
    ConditionFrameState conditions;
    // The previous record's values "Changed" compares with; null when there
    // is none to compare with.
    std::shared_ptr<const RecordValues> previous;
};

// The up of the record `fields` stand at, its conditions reading
// `conditions` as they stand; its data boxes show what the caller's merge
// gave it (`merged` is not touched).
UpRecord TakeUpRecord(RecordFields& fields, const ConditionFrameState& conditions);

// Takes the walk's ups in turn, keeping the values of the records taken
// last: the next record's "Changed" compares with them, sparing the data
// file a read of the previous record for every up.
class UpRecordTaker {
public:
    UpRecord Take(RecordFields& fields, const ConditionFrameState& conditions);
    // The same into `up`, whose parts keep their room; its merged runs stay.
    void TakeInto(UpRecord& up, RecordFields& fields, const ConditionFrameState& conditions);

private:
    struct Taken {
        int32_t record = -1;
        std::shared_ptr<const RecordValues> values;
    };
    // A shared copy of `values`, made in the room of values no up holds any
    // longer where there are some.
    std::shared_ptr<const RecordValues> Keep(const RecordValues& values);
    // Each row's counter and flags into `up`, as the rows stand.
    void TakeRows(UpRecord& up, const FieldRows& rows);

    const void* form_ = nullptr;
    const void* file_ = nullptr;
    Taken last_;
    Taken beforeLast_;
    // The values kept, taken again in turn once nothing else holds them: a
    // record's values are copied into room they had, not made and freed.
    std::vector<std::shared_ptr<RecordValues>> kept_;
    std::size_t nextKept_ = 0;
    // The rows' counters and flags as last read, and the rows' stamp then.
    FieldRows::Stamp rowsStamp_;
    std::vector<int32_t> counters_;
    std::vector<uint32_t> rowFlags_;
};
