#pragma once

// Splitting a one-line search condition "name op value" into its parts.

#include <string_view>

#include "platform/text/CString.h"

struct SearchCondition {
    CString name;
    CString op;
    CString value;
    bool bracketed = false;  // the value stood in square brackets
};

// The name runs up to a blank or one of "!<=>"; the operator is the run of
// those characters, or the word after a blank ("CN"); the rest is the value.
SearchCondition ParseSearchCondition(std::u16string_view text);
