#pragma once

// One label of a data-driven graph and its value, stored as two strings.

#include "platform/text/CString.h"

struct label_value {
    CString label;
    CString value;
    bool operator==(const label_value&) const = default;
};
