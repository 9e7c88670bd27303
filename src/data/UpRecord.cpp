#include "data/UpRecord.h"

#include "model/DataFileState.h"

UpRecord TakeUpRecord(RecordFields& fields, const ConditionFrameState& conditions, const MergedRecord& merged)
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
    up.previous = PreviousRecordValues(fields, conditions);
    return up;
}
