#include "data/UpRecord.h"

#include "model/DataFileState.h"

namespace {

UpRecord TakeWithoutPrevious(RecordFields& fields, const ConditionFrameState& conditions, const MergedRecord& merged)
{
    UpRecord up{fields.currentRecord, merged, fields.Values(), {}, fields.Variables(), std::nullopt};
    const auto& rows = fields.Doc().fields.rows;
    up.counters.reserve(static_cast<size_t>(rows.GetSize()));
    up.rowFlags.reserve(static_cast<size_t>(rows.GetSize()));
    for (int i = 0; i < rows.GetSize(); ++i) {
        up.counters.push_back(rows[i].current);
        up.rowFlags.push_back(rows[i].flags);
    }
    if (fields.systemVariables != nullptr) {
        up.system = *fields.systemVariables;
        if (fields.systemVariables->runDate != nullptr)
            up.runDate = *fields.systemVariables->runDate;
    }
    up.switches = fields.switches;
    up.conditions = conditions;
    return up;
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
    UpRecord up = TakeWithoutPrevious(fields, conditions, merged);
    up.previous = Shared(PreviousRecordValues(fields, conditions));
    return up;
}

UpRecord UpRecordTaker::Take(RecordFields& fields, const ConditionFrameState& conditions, const MergedRecord& merged)
{
    UpRecord up = TakeWithoutPrevious(fields, conditions, merged);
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
    return up;
}
