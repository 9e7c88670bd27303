#pragma once

// The forms of a job read one data file: a file object newly opened for a
// form is handed to the main frame's open document records of the same
// data, and a closed one is taken back from them. A form may also drop its
// data file altogether.

#include <memory>

class CFile;
struct DataFileState;
struct DataFrameState;

// Does nothing in an output run. Without a new file, every record that
// holds `oldFile` (every record when none is given) forgets its file; with
// one, a record whose file needs reopening or has the same file name
// (ignoring case) takes it. Then a document holding a file other than the
// frame's current one takes the current one.
void ShareDataFile(DataFrameState& frame, DataFileState* doc, const std::shared_ptr<CFile>& newFile,
                   const std::shared_ptr<CFile>& oldFile);

// After the document got a new file object: the document's second file
// reference and the records that held `oldFile` take it; without an old
// file, the records of the document's own form take it.
void PropagateDataFile(DataFrameState& frame, DataFileState& doc, const std::shared_ptr<CFile>& oldFile);

// The form no longer has a data file: its name is emptied and the file is
// closed (only forgotten when it was closed elsewhere).
void RemoveDataFile(DataFrameState& frame, DataFileState& doc);
