#pragma once

// One row of a carriage-control table: what the carriage-control byte
// `code` at the start of a line of line data does. A skip n > 0 advances n
// lines, 0 does not move, -n skips to channel n (1 to 12). Copied raw with
// the data-file definition; user tables live in ".PCC" files (PCCTableFile.h).

#include <cstdint>

struct PCC_table {
    int16_t preSkip = 0;   // before the line is printed
    int16_t postSkip = 0;  // after the line is printed
    uint8_t code = 0;
    uint8_t print = 0;     // "Print Record": 1 true, 0 false

    bool operator==(const PCC_table&) const = default;
};
static_assert(sizeof(PCC_table) == 6);
