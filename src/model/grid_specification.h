#pragma once

// A grid of a form: cell size and origin. The document keeps the current
// grid and a table of 64; design files store the record raw.

#include <cstdint>

#include "units/value_unit.h"

struct grid_specification {
    // b0 defined, b1 carries an origin, b2 origin given, b4-7 source
    // (3 page definition, 4 OMR character cells), b10-11 from the page definition.
    uint32_t flags = 0;
    uint32_t spare = 0;
    uint32_t pageDefinition = 0;  // 32-bit slot; the definition itself lives with the resource set
    value_unit cellWidth;
    value_unit cellHeight;
    value_unit originY;
    value_unit originX;
    value_unit sixth;  // carried whole

    static constexpr uint32_t kDefined = 0x1;
    static constexpr uint32_t kHasOrigin = 0x2;
    static constexpr uint32_t kOriginGiven = 0x4;
};
static_assert(sizeof(grid_specification) == 72);

inline constexpr int kMaxFormGrids = 64;
