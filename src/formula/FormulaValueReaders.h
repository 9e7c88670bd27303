#pragma once

// Reading numbers and truth values from the texts of formula operands.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct FormulaContext;

// Number texts as the foundation services read them.
// TODO(core): use the foundation's IsNumericText/TextToInt/TextToLong once
// they are there; these are private copies of their rules.
namespace formula_text {
// Blanks, a sign, digits with at most one decimal character (thousands
// characters unless forbidden), blanks and an optional unit suffix.
bool IsNumericText(std::u16string_view text, bool forbidThousands);
// A text with the decimal character is read as a real and cut toward zero;
// otherwise as a whole number up to the first character that does not fit.
int32_t TextToInt(std::u16string_view text);
int32_t TextToLong(std::u16string_view text);
// The leading real number of the text ('.' as the decimal point), 0 when none.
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
