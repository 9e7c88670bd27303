#pragma once

// What one read of a data record gives: its values indexed like the data
// table's rows (or, for line data, the record's lines). A caller owns the
// values it is given; nothing else changes them under it.

#include "platform/text/CString.h"

using RecordValues = CStringArray;
