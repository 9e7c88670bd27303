#pragma once

// Where the copies of a data box stand: at listed positions along one or
// both axes, or in equal steps from the box.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CFormDataBox;
struct OrvexDoc_struct;

// The rectangle (dots) of copy `copy` (from 0) of a box whose own rectangle
// is `box`; positions are in internal units and `originX`, `originY` the
// page origin in the same units.
CRect DataBoxCopyRect(OrvexDoc_struct& doc, const CFormDataBox& dataBox, const CRect& box, int copy, int32_t originX,
                      int32_t originY);
