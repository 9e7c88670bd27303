#pragma once

#include <string_view>
#include <vector>

#include "model/dataTable.h"
#include "model/delimited_record.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;

// Edits the delimited record of `row` (a field of kind "Delimited Field")
// and rewrites its rows. Works on the caller's working rows and records, so
// that the caller's OK commits and its Cancel undoes it; a new record joins
// `records`. `currentLines` are the lines of the record on show, if any.
// True when the rows were rewritten.
bool DefineDelimitedFields(CDravikDoc& doc, std::vector<delimited_record>& records, OCArray<dataTable>& rows,
                           const dataTable& row, std::u16string_view currentLines);
