#pragma once

// Reading numbers and truth values from the texts of formula operands.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct FormulaContext;

// The leading real number of a text ('.' as the decimal point, an exponent
// allowed), 0 when none: how operands are read as reals wherever the
// decimal character is not in play.
namespace formula_text {
double LeadingReal(std::u16string_view text);
}  // namespace formula_text

// 0 for a text that is no number, with message 11047 once until the main
// frame's flag is cleared (a text of blanks is not reported).
int32_t ArgumentTextToInt(const FormulaContext& ctx, std::u16string_view text);
int32_t ArgumentTextToLong(const FormulaContext& ctx, std::u16string_view text);
double ArgumentTextToReal(const FormulaContext& ctx, std::u16string_view text);
// Exactly one decimal character and no ASCII letter, blanks around ignored.
bool IsRealText(std::u16string_view text);
// "true" in any letter case.
bool IsTrueFormulaText(std::u16string_view text);
bool IsZeroValue(double value);
