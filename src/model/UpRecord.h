#pragma once

// What drawing one up reads of its record, handed to it by the run once the
// walk has read and merged the record: the texts its data boxes show and the
// record's field values, which its conditions and merged texts read. Drawing
// from it gives the record's up whatever record the walk has moved on to.

#include <cstdint>

#include "model/MergedRecord.h"
#include "model/RecordValues.h"

struct UpRecord {
    int32_t record = -1;  // the record's index in the data, 0-based
    MergedRecord merged;  // the runs the up's data boxes show
    RecordValues values;  // the record's field values
};
