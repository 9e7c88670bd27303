#pragma once

// The look of a line, box, circle or path that its element conditions may
// replace for a record: pen width and style, pen colour, fill. The object
// keeps its own look while a condition shows another (not stored).

#include <cstdint>

struct ElementLook {
    int16_t width = 0;         // dots; 0 draws no pen
    int32_t lineStyle = 0;
    uint8_t penSlot = 0;       // document colour slots
    uint8_t filled = 0;
    uint8_t fillSlot = 0;
    int32_t fillPattern = 0;
    int16_t shadePercent = 0;

    bool operator==(const ElementLook&) const = default;
};
