#pragma once

// A circle of a form: a centre and a radius, drawn whole or quarter by
// quarter, with solid and patterned sector fills and diagonals, repeated
// across the page.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/doc_color_table.h"
#include "model/cfe_condition.h"
#include "units/value_unit.h"
#include "model/ElementLook.h"
#include "model/AreaShading.h"
#include "model/FormObjectNumbers.h"
#include "model/FormRepeats.h"
#include "model/attachment_block.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"

class CArchive;
class CDC;
class CDravikDoc;
struct DesignPlacement;
struct OrvexDoc_struct;

class CFormCircle : public CObject {
    DECLARE_SERIAL(CFormCircle)

public:
    static constexpr unsigned kSchema = 4;

    // For loading: numbers and defaults come from the record.
    CFormCircle();
    // A new object: the document's circle defaults and its next numbers.
    CFormCircle(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    void ArchiveRecord(CArchive& archive, CDravikDoc* doc);
    void ClearLists();
    void FreeConditions() { conditions.RemoveAll(); }
    void ChangeGrid(CDravikDoc& doc, int newGrid);
    // Becomes a copy of `source`, condition tree and lists deep; the second
    // plane flag and the state byte after it stay this object's.
    void AssignFrom(const CFormCircle& source);
    // Field by field; positions by their whole dots, colours by value. With
    // `skipIdentity` the object and stacking numbers are not compared.
    bool IsSameAs(const CFormCircle& other, CDravikDoc& doc, bool skipIdentity) const;

    // --- Bounds (dots)
    void CalcBounds(CDravikDoc& doc);
    // 1 radius under 5 dots or off the page, else 0; `rebuilding` as the box's.
    int NormalizeBounds(CDravikDoc& doc, bool rebuilding);

    // --- Drawing on the design view (page dots)
    // 0 when a pen cannot be made, else 1.
    int DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const;
    void DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t width, const std::vector<uint16_t>* highlights,
                     const DesignPlacement* placement) const;

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    int32_t lineStyle = 0;
    int32_t unitCodes[3] = {};
    int32_t quarters = 15;       // 1 top left, 2 top right, 4 bottom left, 8 bottom right
    int32_t sectorMask = 0;      // kAreaLeft ... kAreaBottom
    int32_t diagonals = 0;       // 1 rising, 2 falling
    int16_t width = 0;           // pen, dots
    int16_t radiusDots = 0;
    int16_t gridNumber = 0;
    int16_t drawingOrder = -1;
    int16_t placementWord = 0;
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint8_t filled = 0;
    uint8_t backgroundPlane = 0;
    uint8_t templatePlane = 0;
    uint8_t locked = 0;
    uint8_t runtimeByte = 0;     // not stored
    uint8_t hasConditions = 0;
    uint8_t suppressed = 0;
    uint8_t runtimeByte2 = 0;    // not stored
    ColorReference penColour{};
    ColorReference fillColour{1, 0, 0, 0};
    area_fill fills[4] = {};     // left, top, right, bottom sector
    value_unit centreX, centreY, radius;
    int32_t centreXDots = 0, centreYDots = 0;
    FormRepeats repeats;
    attachment_block attachment;
    OCArray<cfe_condition> conditions;
    std::optional<ElementLook> ownLook;  // not stored: kept while conditions show another look

private:
    void Store(CArchive& archive, CDravikDoc* doc) const;
    void Load(CArchive& archive, CDravikDoc& doc);
};

// One instance (index -1 the circle, else the repetition) with attributes
// already turned into the design rotation.
bool DrawCircleShape(CDC& dc, CDravikDoc& doc, const CFormCircle& circle, POINT centre, int32_t radius,
                     int quarters, int diagonals, int16_t width, const area_fill (&fills)[4],
                     const std::vector<uint16_t>* highlights, int index);
// The whole outline from its rightmost point in steps of 0.05 radians,
// dashed by the style.
void DrawStyledCircle(CDC& dc, CDravikDoc& doc, int style, POINT start, int16_t width, double radius, double sweep);
