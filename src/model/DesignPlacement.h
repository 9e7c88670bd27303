#pragma once

// Where and how the design view shows the page: the origin in dots and the
// design rotation, handed to every object drawing routine while active.
// The view keeps and updates it.

#include <cstdint>

struct DesignPlacement {
    int32_t originX = 0;   // dots
    int32_t originY = 0;
    int32_t rotation = 0;  // 0 none, 1 quarter turn clockwise, 2 half turn, 3 counter-clockwise, 4 none
    int32_t further = 0;
    uint8_t active = 0;
};
