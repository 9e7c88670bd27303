#pragma once

// The plain notation of a field reference, "$$name.", and the bracket form
// "[*name*]" of condition and formula operands, read without a field table.

#include <string_view>

#include "platform/text/CString.h"

// 4 to 130 characters, "$$" first and "." last: the length; else -1.
int FieldReferenceLength(std::u16string_view text);
int FieldReferenceLengthA(std::string_view text);

// The name of a plain or bracket-form reference (true); otherwise the text
// itself, at most 127 characters (false).
bool ParseFieldReference(std::u16string_view text, CString& name);
