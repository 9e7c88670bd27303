#pragma once

// One dynamic data format switch of line data: a short switch code tied to a
// font (with style, size and orientation), a colour or an underline. The
// document carries and copies the list; no file stores it.

#include <cstdint>

struct formatSwitch {
    char16_t switchCode[4] = {};  // at most 3 characters
    char16_t font[68] = {};       // empty in colour and underline switches
    int32_t style = 0;            // 0 Regular, 1 Italic, 2 Bold, 3 Bold-Italic, 4 Light, 5 Light-Italic
    int32_t orientation = 0;      // 0 Landscape, 1 Portrait, 2 Inv-Landscape, 3 Inv-Portrait
    int32_t size = 0;             // hundredths of a point
    uint32_t colour = kNoColour;  // RGB, red in the low byte
    int32_t underline = 0;        // 0 none, 1 Single, 2 Double

    static constexpr uint32_t kNoColour = 0x80000000u;

    bool IsColourSwitch() const { return colour != kNoColour; }
    bool IsUnderlineSwitch() const { return !IsColourSwitch() && underline != 0; }
    bool IsFontSwitch() const { return !IsColourSwitch() && underline == 0; }
};
static_assert(sizeof(formatSwitch) == 164);
