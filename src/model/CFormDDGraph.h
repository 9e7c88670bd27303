#pragma once

// A graph drawn from the data of a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include "model/FormObjectNumbers.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"


struct OrvexDoc_struct;

class CFormDDGraph : public CObject {
    DECLARE_SERIAL(CFormDDGraph)

public:
    static constexpr unsigned kSchema = 9;

    // For loading: numbers and defaults come from the record.
    CFormDDGraph() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormDDGraph(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;

};
