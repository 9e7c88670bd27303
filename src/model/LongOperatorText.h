#pragma once

// The long spelling the condition parsers store for an operator.

#include <string_view>

#include "platform/text/CString.h"

// "Contains", "Equal", ... "End of Job", "End of Set" for any accepted
// spelling of an operator; any other text unchanged.
CString LongOperatorTextOf(std::u16string_view text);
// True for any accepted spelling of an operator.
bool IsKnownOperatorText(std::u16string_view text);

// Rewrites an operator field in place (cut to its 20 units).
void ToLongOperatorText(char16_t (&op)[20]);
