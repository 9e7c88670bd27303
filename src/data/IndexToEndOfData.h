#pragma once

// Indexing a data file further than its first step: opening a file indexes
// only its first step of records, and what walks or runs past them indexes
// more, the number of records indexed becoming the record count.

struct DataFileState;
struct DataFrameState;

// Indexes the next step of the form's data file, or with `withProgress`
// the rest of it in one scan the user may stop, and makes the number of
// records indexed the record count. A form without data, with a no-data
// count, with XML data (indexed whole when opened) or whose end is known
// keeps its count. True when more records were indexed.
bool IndexNextDataStep(DataFrameState& frame, DataFileState& doc, bool withProgress = false);

// Indexes the rest of the form's data file until the end of its data is
// reached (a step at a time, or in one scan with `withProgress`), and makes
// the number of records indexed the record count. A form without data, or
// with a no-data count, keeps its count. Returns the record count.
int IndexToEndOfData(DataFrameState& frame, DataFileState& doc, bool withProgress = false);

// Notes the file the form's index was just made from (its length and
// last write), which the reading of a run holds it to.
void NoteIndexedDataFile(DataFileState& doc);
