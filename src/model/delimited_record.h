#pragma once

// A record of the delimited-data list of a document: a name, a flag, a
// value and the record's values. Held in memory only.

#include <cstdint>

#include "platform/text/CString.h"

struct delimited_record {
    char name[128] = {};  // 8-bit, zero-terminated
    uint8_t flag = 0;
    int16_t value = 0;
    CStringArray values;
};
