#include "data/UpRecord.h"

#include <algorithm>
#include <atomic>

#include "model/DataFileState.h"

namespace {

// Kept values looked at for one no up holds before another is made: they are
// let go in about the order they were taken.
constexpr std::size_t kKeptLookedAt = 4;

void CopyRows(std::vector<int32_t>& counters, std::vector<uint32_t>& flags, const FieldRows& rows)
{
    const auto count = static_cast<size_t>(rows.GetSize());
    counters.resize(count);
    flags.resize(count);
    for (size_t i = 0; i < count; ++i) {
        counters[i] = rows[static_cast<int>(i)].current;
        flags[i] = rows[static_cast<int>(i)].flags;
    }
}

// What an up takes of the walk beside its rows and values.
void FillRest(UpRecord& up, RecordFields& fields, const ConditionFrameState& conditions)
{
    if (fields.systemVariables == nullptr)
        up.system.reset();
    else if (up.system)
        AssignSystemVariableSources(*up.system, *fields.systemVariables);
    else
        up.system = *fields.systemVariables;
    if (fields.systemVariables != nullptr && fields.systemVariables->runDate != nullptr)
        up.runDate = *fields.systemVariables->runDate;
    else
        up.runDate.reset();
    up.switches = fields.switches;
    up.conditions = conditions;
    up.previous.reset();
}

// Assigned in place: an up taken again keeps the room its parts have.
void FillWithoutPrevious(UpRecord& up, RecordFields& fields, const ConditionFrameState& conditions)
{
    up.record = fields.currentRecord;
    up.variables = fields.Variables();
    CopyRows(up.counters, up.rowFlags, fields.Doc().fields.rows);
    FillRest(up, fields, conditions);
}

std::shared_ptr<const RecordValues> Shared(std::optional<RecordValues> values)
{
    return values ? std::make_shared<const RecordValues>(std::move(*values)) : nullptr;
}

// Whether "Changed" would read the previous record for the up.
bool ComparesPrevious(RecordFields& fields, const ConditionFrameState& conditions)
{
    return fields.currentRecord >= 1 && !conditions.noPreviousRecord && fields.Doc().dataFile;
}

}  // namespace

UpRecord TakeUpRecord(RecordFields& fields, const ConditionFrameState& conditions)
{
    UpRecord up;
    FillWithoutPrevious(up, fields, conditions);
    up.values = std::make_shared<const RecordValues>(fields.Values());
    up.previous = Shared(PreviousRecordValues(fields, conditions));
    return up;
}

UpRecord UpRecordTaker::Take(RecordFields& fields, const ConditionFrameState& conditions)
{
    UpRecord up;
    TakeInto(up, fields, conditions);
    return up;
}

void UpRecordTaker::TakeInto(UpRecord& up, RecordFields& fields, const ConditionFrameState& conditions)
{
    up.record = fields.currentRecord;
    up.variables = fields.Variables();
    TakeRows(up, fields.Doc().fields.rows);
    FillRest(up, fields, conditions);
    // The values kept belong to one form's data file as read in this run.
    const DataFileState& form = fields.Doc();
    if (&form != form_ || form.dataFile.get() != file_) {
        form_ = &form;
        file_ = form.dataFile.get();
        last_ = {};
        beforeLast_ = {};
    }
    // The values are copied once: the up and the next record's up share them.
    up.values.reset();
    if (up.record != last_.record) {
        beforeLast_ = std::move(last_);
        last_ = {up.record, Keep(fields.Values())};
        up.values = last_.values;
    } else {
        // A record taken again compares the next with its values as first
        // taken.
        up.values = *last_.values == fields.Values() ? last_.values : Keep(fields.Values());
    }
    if (ComparesPrevious(fields, conditions))
        up.previous = beforeLast_.record >= 0 && beforeLast_.record == up.record - 1
                          ? beforeLast_.values
                          : Shared(PreviousRecordValues(fields, conditions));
}

void UpRecordTaker::TakeRows(UpRecord& up, const FieldRows& rows)
{
    // The rows lie a cache line apart (more than the first level holds for
    // a form with the system variables): their counters and flags are read
    // again only when the rows were handed out for writing since.
    if (rows.CurrentStamp() != rowsStamp_) {
        rowsStamp_ = rows.CurrentStamp();
        CopyRows(counters_, rowFlags_, rows);
    }
    up.counters = counters_;
    up.rowFlags = rowFlags_;
}

std::shared_ptr<const RecordValues> UpRecordTaker::Keep(const RecordValues& values)
{
    for (std::size_t looked = 0; looked < std::min(kKeptLookedAt, kept_.size()); ++looked) {
        std::shared_ptr<RecordValues>& kept = kept_[nextKept_];
        nextKept_ = (nextKept_ + 1) % kept_.size();
        if (kept.use_count() == 1) {
            // The last other holder, maybe a worker's drawing, let it go
            // after reading it: what it read comes before this write.
            std::atomic_thread_fence(std::memory_order_acquire);
            *kept = values;
            return kept;
        }
    }
    // The count apart from the values: the walk counts the holders while
    // workers read the values, and a count beside them would be a cache line
    // passed between the two at each up.
    kept_.push_back(std::shared_ptr<RecordValues>(new RecordValues(values)));
    return kept_.back();
}
