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

// As ParseFieldCondition reads the comparison text of a Conditional Field.
SearchCondition ParseSearchCondition(std::u16string_view text);
