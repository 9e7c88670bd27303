#pragma once

// Opening the data file in force for a form: found, opened with writes by
// others denied, tested for a byte-order mark, its field rows rebuilt
// (delimited data) or its whole-record area set (line data), and indexed.
// Declared with the document record, whose own opening hands the result
// back; the data engine does the work (data/DataFileOpening.cpp).

#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;

struct OpenDataFileResult {
    int result = 0;           // 1 when the data are open with at least one record
    bool dataEnded = false;
    bool noTitleRecord = false;
    bool missing = false;
};

// The data source in force (GetDataFileName; the output run's name while
// it runs), found in the local or global data folder. An unforced opening
// of the file that is still open and indexed changes nothing. A missing
// file leaves the open file and its index as they were.
OpenDataFileResult OpenDataFile(DataFrameState& frame, DataFileState& doc, bool discardDefinitions, bool force);

// Where OpenDataFile finds the data source in force (missing, with an
// empty path, when no file is named).
struct LocatedFile;
LocatedFile LocateDataSource(const DataFrameState& frame, const DataFileState& doc);

// Closes the file (only forgets one another document closed), empties the
// values of the record the windows show and deletes the working copy.
void CloseDataFile(DataFrameState& frame, DataFileState& doc);
