#pragma once

// Delimited data: physical lines, the title record that names the fields,
// and the splitting of a record into field values.

#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;
struct dataTable;

// The next physical line from the block buffer's position (CR, CR LF or LF
// ends it; with a qualifier a LF inside quotes is kept as a space). False
// at the end of the data unless characters were collected.
bool ReadDelimitedLine(DataFrameState& frame, DataFileState& doc, std::u16string& line);

struct FieldNameBuild {
    bool ok = false;
    bool dataEnded = false;
    bool noTitleRecord = false;
};

// Rebuilds the data-field rows from the title record (or the user's field
// names). The file is positioned at its start. Definitions of rows of the
// same name are kept unless discarded.
FieldNameBuild BuildDelimitedFieldNames(DataFrameState& frame, DataFileState& doc, bool discardDefinitions);

// Reads the lines of one record from the block buffer's position and
// appends its field values. False when its first line cannot be read.
bool SplitDelimitedRecord(DataFrameState& frame, DataFileState& doc, int recordNumber, CStringArray& values);

// As SplitDelimitedRecord for a record of one line that lies whole in the
// block in hand and holds no NUL, nor a quote where quotes count: split
// straight from the block's units, each value decoded once. False, with
// nothing read or appended, for any other record.
bool SplitPlainDelimitedRecord(DataFrameState& frame, DataFileState& doc, int recordNumber, CStringArray& values);

// Adds a data-field row (a duplicate name is made unique after message
// 18154 unless kept); the row's index.
int AddDataFieldName(DataFrameState& frame, DataFileState& doc, const dataTable& row);
// Changes the name until no row has it: "A" appended, then advanced.
std::string MakeUniqueFieldName(const DataFileState& doc, std::string name);
