#pragma once

// A box of a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include "core/value_unit.h"
#include "model/attachment_block.h"
#include "model/FormObjectNumbers.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"


struct OrvexDoc_struct;

class CFormBox : public CObject {
    DECLARE_SERIAL(CFormBox)

public:
    static constexpr unsigned kSchema = 4;

    // For loading: numbers and defaults come from the record.
    CFormBox() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormBox(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    value_unit x, y, width, height;
    attachment_block attachment;
    uint16_t omrTag = 0;         // OMR ordinal + 1 or + 2
    uint8_t hasConditions = 0;
};
