#pragma once

// An image placed on a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include "core/value_unit.h"
#include "model/attachment_block.h"
#include "model/FormObjectNumbers.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"


struct OrvexDoc_struct;

class CFormImage : public CObject {
    DECLARE_SERIAL(CFormImage)

public:
    static constexpr unsigned kSchema = 14;

    // For loading: numbers and defaults come from the record.
    CFormImage() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormImage(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    value_unit xPos, yPos;
    attachment_block attachment;

};
