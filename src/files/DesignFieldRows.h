#pragma once

// Field rows of design files: the 1348-byte row of version 17 and the
// smaller rows of older versions, read into a zeroed current row.

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/dataTable.h"

// Bytes of one stored row of `version`; rows without the delimited layout
// use the 92-byte row for versions 1 to 5.
size_t StoredFieldRowSize(int version, bool delimited);

// The row as the reader of `version` takes it; `bytes` holds exactly
// StoredFieldRowSize(version, delimited) bytes.
dataTable ConvertStoredFieldRow(std::span<const uint8_t> bytes, int version, bool delimited);

// The row as version 17 writes it: bytes after the name terminators and the
// unused bytes are zero, so that equal rows give equal files.
dataTable WritableFieldRow(const dataTable& row);

// A row the delimited layout keeps (every row but trailing system
// variables), and a row worth writing without it.
bool IsSignificantFieldRow(const dataTable& row);
