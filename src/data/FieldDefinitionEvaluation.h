#pragma once

// The values a line-data field definition takes from the raw lines of a
// record: one for a single-line field, one per line for a data area, one
// sum for an accumulator, the first line found for a conditional field.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/text/CString.h"

struct DataFileState;
struct dataTable;

// The row's extraction and transforms on a value (trim, skipExtraction).
using FieldTransformStep = std::function<void(const dataTable& row, CString& value, bool trim, bool skipExtraction)>;

// `values` is emptied first. forceFlags 0x10000 forces summing. `extracted`
// tells whether the extraction step ran. Without `transformStep` only the
// extraction runs where the full transforms would.
void EvaluateFieldDefinition(const DataFileState& doc, const CStringArray& rawLines, CStringArray& values,
                             const dataTable& row, uint32_t forceFlags, bool trim, bool transforms,
                             bool* extracted = nullptr, const FieldTransformStep& transformStep = {});

// Columns first..last (0-based, inclusive) of the line compared with value by
// the operator words; code units, case-sensitive.
bool MatchSearchArea(std::u16string_view value, int first, int last, std::u16string_view line,
                     std::u16string_view op);

// No kind marks at all: a data area (also system variables and counts).
bool IsDataAreaRow(const dataTable& row);
