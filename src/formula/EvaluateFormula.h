#pragma once

// The one entry through which a formula text is evaluated for the current
// data record: the value as text and its type.

#include <string_view>

#include "data/FormulaResult.h"

struct FormulaContext;

FormulaResult EvaluateFormula(FormulaContext& ctx, std::u16string_view formula);
