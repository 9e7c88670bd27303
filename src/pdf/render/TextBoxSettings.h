#pragma once
// The settings of a text object or data box that its PDF layout reads,
// gathered from the object's record in one place.
// Fit to box is a data box's reduce-to-fit switch. Keep in box, the maximum
// space factor, the fit width, the container inset and the chaining counts
// are not stored with the object: they read as off (0) and a caller may set
// them here.
#include <cstdint>

#include "units/value_unit.h"

class CFormText;

struct TextBoxSettings {
    bool dataBox = false;
    bool fitToBox = false;
    bool keepInBox = false;
    int32_t maxSpaceFactor = 0;
    int32_t fitWidth = 0;           // dots
    int32_t containerKind = 0;      // 0 none, 1 box, 2 circle, 3 rounded box
    int32_t containerPosition = 0;  // 0-8, top left to bottom right
    int32_t containerInset = 0;
    int32_t containerWidth = 0;     // dots
    int32_t containerHeight = 0;
    int32_t circleRadius = 0;
    value_unit containerX;
    value_unit containerY;
};

TextBoxSettings TextBoxSettingsOf(const CFormText& text);
