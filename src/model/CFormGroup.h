#pragma once

// The frame around the objects of a group being edited; one per document at
// most, created on demand. Not stored in design files.

#include <cstdint>

#include "core/value_unit.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"

class CFormGroup : public CObject {
    DECLARE_DYNCREATE(CFormGroup)

public:
    CFormGroup() = default;

    RECT displayRect{};
    int32_t settings[4] = {4, 3, 1, 0};  // read by group editing
    value_unit values[2];
    OCArray<value_unit> arrays[2];
    RECT framedArea{};  // dots, without the page origin
};
