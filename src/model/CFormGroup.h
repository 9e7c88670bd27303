#pragma once

// The frame around the objects of a group being edited; one per document at
// most, created on demand. Not stored in design files.

#include <cstdint>

#include "units/value_unit.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"

class CDravikDoc;

class CFormGroup : public CObject {
    DECLARE_DYNCREATE(CFormGroup)

public:
    CFormGroup() = default;

    // The framed area, ordered and moved by the current grid origin, becomes
    // the display rectangle; a degenerate area changes nothing. No page test.
    void NormalizeBounds(const CDravikDoc& doc);

    RECT displayRect{};
    int32_t settings[4] = {4, 3, 1, 0};  // read by group editing
    value_unit values[2];
    OCArray<value_unit> arrays[2];
    RECT framedArea{};  // dots, without the page origin
};
