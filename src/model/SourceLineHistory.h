#pragma once

// The resource-set reader's history of source lines, which the error
// listing quotes: slot 0 holds the line being read, slots 1-7 the previous
// lines in rotation.

#include <cstdint>

struct SourceLineSlot {
    char text[510] = {};  // UTF-8, terminated
    int16_t lineNumber = 0;
};
static_assert(sizeof(SourceLineSlot) == 512);

struct SourceLineHistory {
    SourceLineSlot slots[8];
    int16_t rotation = 1;       // next of slots 1-7 to receive slot 0
    int16_t lastListedLine = 0; // the line last written to the listing
};
static_assert(sizeof(SourceLineHistory) == 4100);
