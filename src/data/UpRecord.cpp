#include "data/UpRecord.h"

#include "data/RecordFields.h"
#include "model/DataFileState.h"

UpRecord TakeUpRecord(RecordFields& fields, const MergedRecord& merged)
{
    UpRecord up{fields.currentRecord, merged, fields.Values(), {}, fields.Variables(), std::nullopt};
    const auto& rows = fields.Doc().fields.rows;
    up.counters.reserve(static_cast<size_t>(rows.GetSize()));
    for (int i = 0; i < rows.GetSize(); ++i)
        up.counters.push_back(rows[i].current);
    if (fields.systemVariables != nullptr)
        up.system = *fields.systemVariables;
    return up;
}
