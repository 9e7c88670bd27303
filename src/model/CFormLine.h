#pragma once

// A ruled line of a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include "core/value_unit.h"
#include "model/attachment_block.h"
#include "model/FormObjectNumbers.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"


struct OrvexDoc_struct;

class CFormLine : public CObject {
    DECLARE_SERIAL(CFormLine)

public:
    static constexpr unsigned kSchema = 5;

    // For loading: numbers and defaults come from the record.
    CFormLine() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormLine(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    value_unit x1, y1, x2, y2;   // start and end
    attachment_block attachment;
    uint16_t omrTag = 0;         // OMR ordinal of the field it belongs to
    uint8_t hasConditions = 0;
};
