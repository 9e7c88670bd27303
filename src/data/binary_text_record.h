#pragma once

// One input line of line data, as the data-definition pages and the break
// settings hold it.

#include <cstdint>

struct binary_text_record {
    uint32_t count = 0;        // characters, at most 4096
    uint32_t byteLength = 0;   // bytes the line took in the file
    int16_t startColumn = -1;  // break setting: the condition field's column
    uint8_t overprint = 0;     // the next line prints over this one
    uint8_t pad = 0;
    char16_t text[4096] = {};
};
static_assert(sizeof(binary_text_record) == 8204);
