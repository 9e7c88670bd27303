#pragma once

// The shared family entry of the resource set that font records belong to:
// the family's name, two numbers and the face name shown for it.
// The document's list owns the entries (AddCodePageEntry); font records
// only point at them.

#include <cstdint>

#include "platform/text/CString.h"

struct font_family_table {
    CString name;
    int32_t number1 = 0;
    int32_t number2 = 0;
    CString faceName;
};
