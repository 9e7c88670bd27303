#pragma once

// Conversion of a formula value to another type, and the value text of a name.

#include <string_view>

#include "model/expression_token.h"
#include "platform/text/CString.h"

struct FormulaContext;

// A value of the target type made from the source. A name is first replaced
// by its value text.
expression_token ConvertFormulaToken(FormulaContext& ctx, const expression_token& source, int targetType);

// The value text of a name operand (at most 2,047 characters).
CString NameValueText(FormulaContext& ctx, const expression_token& name);

// A real as the formula language writes it: 8 decimals, locale decimal character.
CString RealText(double value);
