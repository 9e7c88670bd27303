#include "data/UpRecord.h"

#include "model/DataFileState.h"

namespace {

// Assigned in place: an up taken again keeps the room its parts have.
void FillWithoutPrevious(UpRecord& up, RecordFields& fields, const ConditionFrameState& conditions,
                         const MergedRecord& merged)
{
    up.record = fields.currentRecord;
    up.merged = merged;
    up.values = fields.Values();
    up.variables = fields.Variables();
    const auto& rows = fields.Doc().fields.rows;
    const auto count = static_cast<size_t>(rows.GetSize());
    up.counters.resize(count);
    up.rowFlags.resize(count);
    for (size_t i = 0; i < count; ++i) {
        up.counters[i] = rows[static_cast<int>(i)].current;
        up.rowFlags[i] = rows[static_cast<int>(i)].flags;
    }
    if (fields.systemVariables != nullptr)
        up.system = *fields.systemVariables;
    else
        up.system.reset();
    if (fields.systemVariables != nullptr && fields.systemVariables->runDate != nullptr)
        up.runDate = *fields.systemVariables->runDate;
    else
        up.runDate.reset();
    up.switches = fields.switches;
    up.conditions = conditions;
    up.previous.reset();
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

UpRecord TakeUpRecord(RecordFields& fields, const ConditionFrameState& conditions, const MergedRecord& merged)
{
    UpRecord up;
    FillWithoutPrevious(up, fields, conditions, merged);
    up.previous = Shared(PreviousRecordValues(fields, conditions));
    return up;
}

UpRecord UpRecordTaker::Take(RecordFields& fields, const ConditionFrameState& conditions, const MergedRecord& merged)
{
    UpRecord up;
    TakeInto(up, fields, conditions, merged);
    return up;
}

void UpRecordTaker::TakeInto(UpRecord& up, RecordFields& fields, const ConditionFrameState& conditions,
                             const MergedRecord& merged)
{
    FillWithoutPrevious(up, fields, conditions, merged);
    // The values kept belong to one form's data file as read in this run.
    const DataFileState& form = fields.Doc();
    if (&form != form_ || form.dataFile.get() != file_) {
        form_ = &form;
        file_ = form.dataFile.get();
        last_ = {};
        beforeLast_ = {};
    }
    if (up.record != last_.record) {
        beforeLast_ = std::move(last_);
        last_ = {up.record, std::make_shared<const RecordValues>(up.values)};
    }
    if (ComparesPrevious(fields, conditions))
        up.previous = beforeLast_.record >= 0 && beforeLast_.record == up.record - 1
                          ? beforeLast_.values
                          : Shared(PreviousRecordValues(fields, conditions));
}
