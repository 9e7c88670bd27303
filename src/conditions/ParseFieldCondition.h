#pragma once

// The comparison text of a Conditional Field read back into its parts: a
// field name, an operator, a value and the ignore-case flag ("[value]").

#include <string_view>

#include "platform/text/CString.h"

struct FieldCondition {
    CString name;
    CString op;
    CString value;
    bool ignoreCase = false;
};

FieldCondition ParseFieldCondition(std::u16string_view text);
