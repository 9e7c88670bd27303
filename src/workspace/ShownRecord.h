#pragma once

// The record the windows show (the design view, the data pane, the record
// boxes): the values its last read returned. A window command's walk over a
// document's record keeps them here, so that they last from one walk to the
// next; a document's formulas outside a walk read them, and closing the data
// file empties them. An output run reads its records for itself and leaves
// this record as it was.

#include "platform/text/CString.h"

struct ShownRecord {
    CStringArray values;  // indexed like the data table's rows
};
