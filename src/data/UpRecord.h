#pragma once

// What drawing one up reads of its record, handed to it by the run once the
// walk has read and merged the record: the texts its data boxes show, the
// record's field values, which its conditions and merged texts read, and
// the counters, run variables and system variables (page and record
// numbers) as the walk had them for the record. Drawing from it gives the
// record's up whatever record the walk has moved on to.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/RunVariables.h"
#include "model/MergedRecord.h"
#include "model/RecordValues.h"
#include "model/SystemVariables.h"

class RecordFields;

struct UpRecord {
    int32_t record = -1;  // the record's index in the data, 0-based
    MergedRecord merged;  // the runs the up's data boxes show
    RecordValues values;  // the record's field values
    // Each field row's counter (line data: its end line), in row order.
    std::vector<int32_t> counters;
    RunVariables variables;
    // None when the fields read no system variables.
    std::optional<SystemVariableSources> system;
};

// The up of the record `fields` stand at, its data boxes showing `merged`.
UpRecord TakeUpRecord(RecordFields& fields, const MergedRecord& merged);
