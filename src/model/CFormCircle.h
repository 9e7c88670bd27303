#pragma once

// A circle or ellipse of a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include "core/value_unit.h"
#include "model/attachment_block.h"
#include "model/FormObjectNumbers.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"


struct OrvexDoc_struct;

class CFormCircle : public CObject {
    DECLARE_SERIAL(CFormCircle)

public:
    static constexpr unsigned kSchema = 4;

    // For loading: numbers and defaults come from the record.
    CFormCircle() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormCircle(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    value_unit centreX, centreY;
    attachment_block attachment;
    uint8_t hasConditions = 0;
};
