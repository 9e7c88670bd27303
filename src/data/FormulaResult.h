#pragma once

// The value a formula gives for the current data record: its text and its
// type, as the field engine hands it on.

#include <cstdint>

#include "platform/text/CString.h"

struct FormulaResult {
    int type = 5;       // 5 int, 6 real, 7 boolean, 8 string, 9 name, or another type code
    CString text;       // empty with type 5 when the formula gave no value
    uint32_t flags = 0; // kFormulaFlag... bits
};
