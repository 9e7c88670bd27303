#pragma once

// A path (polygon of straight and rounded points) of a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include <vector>

#include "core/value_unit.h"
#include "model/FormObjectNumbers.h"
#include "model/attachment_block.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"


struct OrvexDoc_struct;

// One point of a path, stored raw.
struct path_point {
    value_unit x;
    value_unit y;
    int32_t rounded = 0;
    int32_t kind = 0;
    int16_t distance = 0;
    uint16_t pad = 0;
};
static_assert(sizeof(path_point) == 36);

class CFormPath : public CObject {
    DECLARE_SERIAL(CFormPath)

public:
    static constexpr unsigned kSchema = 4;

    // For loading: numbers and defaults come from the record.
    CFormPath() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormPath(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    std::vector<path_point> points;
    attachment_block attachment;
    uint8_t hasConditions = 0;
};
