#pragma once

// An OMR mark field of a form.
// TODO(model): the record, drawing and bounds of this kind join with its own
// work; this holds what the document's object lists rely on.

#include <cstdint>

#include "model/FormObjectNumbers.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include <vector>

#include "platform/text/CString.h"

class CFormLine;
class CFormBox;
class CFormText;

struct OrvexDoc_struct;

class CFormOMR : public CObject {
    DECLARE_SERIAL(CFormOMR)

public:
    static constexpr unsigned kSchema = 6;

    // For loading: numbers and defaults come from the record.
    CFormOMR() = default;
    // A new object: takes the document's next object and stacking numbers.
    CFormOMR(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    RECT displayRect{};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint16_t ordinal = 0;         // tags: + 0 line, + 1 and + 2 boxes, + 3 and + 4 texts
    uint8_t firstSide = 0;        // the field keeps a first box
    uint8_t secondSide = 0;       // the field keeps a second box
    CFormLine* attachedLine = nullptr;
    CFormBox* attachedBoxes[2] = {};
    CFormText* attachedText = nullptr;
    std::vector<CFormText*> attachedTexts;
    uint8_t hasAttachedTexts = 0; // goes with attachedTexts
    CString texts[2];
};
