#pragma once

// A page definition (PDE statement) of the resource set: the cell or page
// size it declares, its orientation and, when given, an origin. The records
// live in the document's PDE list; grids and the page setup point at them.

#include <cstdint>
#include <string>

#include "units/value_unit.h"

struct PDE_record {
    // b0 a size was given; b1 width and height given apart; b2 an origin was
    // given (four measurements); b3 portrait; b4 inverse.
    uint32_t flags = 0;
    uint16_t statementNumber = 0;
    uint16_t reserved = 0;
    value_unit width;
    value_unit height;
    value_unit originX;
    value_unit originY;
    std::string name;  // 8-bit (UTF-8), as the statement gave it

    static constexpr uint32_t kSizeGiven = 1u << 0;
    static constexpr uint32_t kSizesApart = 1u << 1;
    static constexpr uint32_t kOriginGiven = 1u << 2;
    static constexpr uint32_t kPortrait = 1u << 3;
    static constexpr uint32_t kInverse = 1u << 4;

    // 0 landscape, 1 portrait, 2 inverse landscape, 3 inverse portrait, as
    // the page setup counts orientations.
    uint32_t Orientation() const { return (flags >> 3) & 3; }
};
