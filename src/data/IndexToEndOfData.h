#pragma once

// The whole of a data file that is indexed on demand: what an output run
// needs before it counts its records, since opening a file indexes only its
// first step of records.

struct DataFileState;
struct DataFrameState;

// Indexes the rest of the form's data file, a step at a time, until the end
// of its data is reached, and makes the number of records indexed the
// record count. A form without data, or with a no-data count, keeps its
// count. Returns the record count.
int IndexToEndOfData(DataFrameState& frame, DataFileState& doc);
