#pragma once

// Reading one data record by number: the file is sought to the record's
// start from the index and one delimited or line-mode record is read.

#include "model/RecordValues.h"

struct DataFileState;
struct DataFrameState;

enum class RecordCaching {
    Use,      // the record last read comes from the frame's cache; a new one is kept there
    Refresh,  // read from the file, then kept in the cache
    Bypass,   // read from the file; the cache is left as it is
};

// The values of record `record` (none when the file does not hold it).
// An output run reads every record from the file and keeps none.
RecordValues ReadDataRecord(DataFrameState& frame, DataFileState& doc, int record,
                            RecordCaching how = RecordCaching::Use);
// The same into `values`, whose strings keep their room where the record's
// fields are taken from those read ahead of the walk.
void ReadDataRecordInto(DataFrameState& frame, DataFileState& doc, int record, RecordCaching how,
                        RecordValues& values);
