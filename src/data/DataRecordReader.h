#pragma once

// Reading one data record by number: the file is sought to the record's
// start from the index and one delimited or line-mode record is read.

#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;

// The values go into `target`, or into the frame's current values when
// none is given. Without a target and without force, the record last read
// is copied from the cache instead of being read again.
void ReadDataRecord(DataFrameState& frame, DataFileState& doc, int record, CStringArray* target = nullptr,
                    bool force = false);
