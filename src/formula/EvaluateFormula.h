#pragma once

// The one entry through which a formula text is evaluated for the current
// data record: the value as text and its type.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct FormulaContext;

struct FormulaResult {
    int type = 5;       // 5 int, 6 real, 7 boolean, 8 string, 9 name, or another type code
    CString text;       // empty with type 5 when the formula gave no value
    uint32_t flags = 0; // kFormulaFlag... bits
};

FormulaResult EvaluateFormula(FormulaContext& ctx, std::u16string_view formula);
