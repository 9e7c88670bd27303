#pragma once

// The members of a text or data box that its drawing reads beyond the
// symbol settings: outline, fill and frame, the empty-frame and
// fixed-height flags, the order number of its selection marker, its mirror
// flags and the square a 2-D symbol is fitted into.

#include <cstdint>

#include "model/doc_color_table.h"

class CFormText;

struct DataBoxLook {
    int16_t lineWidth = 0;
    int16_t cornerRadius = 0;
    ColorReference lineColour{};  // slot 0: the box has no line colour
    ColorReference fillColour{};
    int32_t fillPattern = 0;
    int16_t shade = 0;            // pattern 7's percentage
    bool solidFill = false;
    int32_t lineStyle = 0;        // 0 solid
    int roundedCorners = 0;       // which corners are rounded; 0 none
    bool emptyFrame = false;
    bool fixedHeight = false;
    uint8_t orderNumber = 0;      // 0: none

    bool HasFill() const { return fillPattern != 0 || solidFill; }
};

// How a 2-D symbol stands in its box: mirrored, turned by a free angle, or
// fitted as a square into the box's frame less its margins.
struct SymbolPlacementMembers {
    bool mirrorH = false;
    bool mirrorV = false;
    int rotationDegrees = 0;
    bool fitSquare = false;
    int frameWidth = 0;   // dots
    int frameHeight = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
};

DataBoxLook DataBoxLookOf(const CFormText& box);
SymbolPlacementMembers SymbolPlacementMembersOf(const CFormText& box);
