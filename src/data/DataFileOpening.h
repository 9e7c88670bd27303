#pragma once

// Opening the data file in force for a form: found, opened with writes by
// others denied, tested for a byte-order mark, its field rows rebuilt
// (delimited data) or its whole-record area set (line data), and indexed.

#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;

struct OpenDataFileResult {
    int result = 0;           // 1 when the data are open with at least one record
    bool dataEnded = false;
    bool noTitleRecord = false;
    bool missing = false;
};

// The document's data-file name, relative names in the frame's data folder.
// TODO(core): LocateDataFile's search of the local and global data folders.
OpenDataFileResult OpenDataFile(DataFrameState& frame, DataFileState& doc, bool discardDefinitions, bool force);

// Closes the file, empties the current values and deletes the working copy.
void CloseDataFile(DataFrameState& frame, DataFileState& doc);
