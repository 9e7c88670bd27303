#pragma once

// How the date, time, text, barcode and image built-ins read their
// arguments and leave their values.

#include <cstdint>

#include "model/expression_token.h"
#include "platform/text/CString.h"

struct BuiltinCall;

// Argument i, or a value of no type when the call has fewer.
const expression_token& BuiltinArgument(const BuiltinCall& call, size_t i);

// A string (at most 2,047 characters) or a name's value text; any other
// type gives an empty text.
CString ArgumentDateText(BuiltinCall& call, const expression_token& t);
// As above, and numbers as the formula language writes them: an int as its
// digits, a real with its trailing zeros cut, a boolean as 1 or 0.
CString ArgumentAnyText(BuiltinCall& call, const expression_token& t);
// A real cut toward zero, a boolean 1 or 0, a text read by TextToInt; any
// other type gives `otherwise`.
int32_t ArgumentWholeNumber(BuiltinCall& call, const expression_token& t, int32_t otherwise = 0);
// A real as 8 decimals without trailing zeros.
CString BuiltinRealText(double value);
// Cut toward zero into 32 bits, saturating beyond them.
int32_t CutRealToInt(double value);

void SetBuiltinInt(BuiltinCall& call, int32_t value);
void SetBuiltinReal(BuiltinCall& call, double value);
void SetBuiltinBoolean(BuiltinCall& call, bool value);
void SetBuiltinString(BuiltinCall& call, CString value);
