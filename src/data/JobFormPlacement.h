#pragma once

// The parts of a FORMS entry after the background name: back-side mode,
// layout, third name, placement, condition, template, office and set.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct JobFormPlacement {
    int32_t backSideMode = 0;        // 1 to 3 written; 0 and 4 are not
    bool layout = false;
    uint16_t layoutValue = 0;
    CString thirdName;
    uint32_t thirdNumbers[2] = {};
    int32_t thirdSigned = 0;         // the second third-name number
    int16_t orientation = 1;         // "LPJIN"
    int16_t positions[2] = {};
    uint16_t factors[2] = {1000, 1000};
    bool hasCondition = false;
    CString conditionType;           // 31 characters
    CString conditionValue;          // 127 characters
    CString conditionNames[2];       // 127 characters each
    bool conditionNumber = false;
    CString templateName;            // 126 characters
    int32_t kind = -1;
    bool templateValue = false;
    bool office = false;
    CString officeText;              // 33 characters
    uint16_t officeNumbers[2] = {};
    bool officeByte = false;
    bool setText = false;
    CString setName;                 // 31 characters
    int32_t setNumbers[2] = {};

    bool operator==(const JobFormPlacement&) const = default;
};

// `rest` begins with the character that ended the background name ('/',
// ',' or ':'); `backName` decides whether a '*' layout counts (PDF only).
JobFormPlacement ParseFormPlacement(std::u16string_view rest, std::u16string_view backName);
// The parts as written after a background name; `backWritten` tells
// whether one was written (the back-side mode follows only a written name).
CString FormatFormPlacement(const JobFormPlacement& placement, bool backWritten);
