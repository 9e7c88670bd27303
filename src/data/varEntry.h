#pragma once

// One run variable: the value a variable took during a run or from a Set
// Variable action, and the record at which it was set. Kept in memory only.

#include <cstdint>

struct varEntry {
    char16_t name[128] = {};
    char16_t value[512] = {};      // at most 511 characters
    uint16_t reserved16 = 0;       // bookkeeping, always zero
    uint32_t reserved32[3] = {};
    int32_t record = 0;            // currentRecord when the value was set
};
