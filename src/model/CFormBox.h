#pragma once

// A box of a form: a rectangle with a styled border, rounded corners,
// solid and patterned side fills and diagonals, repeated across the page.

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
class CFormOMR;
struct DesignPlacement;
struct OrvexDoc_struct;

class CFormBox : public CObject {
    DECLARE_SERIAL(CFormBox)

public:
    static constexpr unsigned kSchema = 4;

    // For loading: numbers and defaults come from the record.
    CFormBox();
    // A new object: the document's box defaults and its next numbers.
    CFormBox(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    void ArchiveRecord(CArchive& archive, CDravikDoc* doc);
    void ClearLists();
    void FreeConditions() { conditions.RemoveAll(); }
    void ChangeGrid(CDravikDoc& doc, int newGrid);
    // Becomes a copy of `source`, condition tree and lists deep; the second
    // plane flag and the state byte after it stay this object's.
    void AssignFrom(const CFormBox& source);
    // Field by field; positions by their whole dots, colours by value. With
    // `skipIdentity` the object and stacking numbers are not compared.
    bool IsSameAs(const CFormBox& other, CDravikDoc& doc, bool skipIdentity) const;
    // True when the box is the first or second attached box of one of the
    // fields (it goes with its field).
    bool IsAttachedToOmrFields(const std::vector<CFormOMR*>& fields) const;

    // --- Bounds (dots)
    void CalcBounds(CDravikDoc& doc);
    // 1 both sides degenerate or off the page, 2 one side degenerate, else 0.
    // `rebuilding` skips taking the working copy out of the geometry tables.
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
    int32_t areaMask = 0;        // kAreaLeft ... kAreaBottom
    int32_t cornerMask = 0;      // 1 top left, 2 top right, 4 bottom left, 8 bottom right
    int32_t diagonals = 0;       // 1 rising, 2 falling
    int16_t borderWidth = 0;     // dots; 0 no border
    int16_t radius = 25;         // dots
    int16_t gridNumber = 0;
    uint16_t omrTag = 0;         // OMR ordinal + 1 or + 2
    int16_t drawingOrder = -1;
    int16_t placementWord = 0;
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint8_t filled = 0;
    uint8_t backgroundPlane = 0;
    uint8_t templatePlane = 0;
    uint8_t locked = 0;
    uint8_t hasConditions = 0;
    uint8_t suppressed = 0;
    uint8_t runtimeByte = 0;     // not stored
    ColorReference lineColour{};
    ColorReference fillColour{1, 0, 0, 0};
    area_fill fills[4] = {};     // left, top, right, bottom
    value_unit x, y, width, height;
    RECT objectRect{};           // dots, relative to the grid origin
    FormRepeats repeats;
    attachment_block attachment;
    OCArray<cfe_condition> conditions;
    std::optional<ElementLook> ownLook;  // not stored: kept while conditions show another look

private:
    void Store(CArchive& archive, CDravikDoc* doc) const;
    void Load(CArchive& archive, CDravikDoc& doc);
};

// One instance of a box (index -1 the box, else the repetition), with its
// attributes already turned into the design rotation. False only when the
// selection marker fails.
bool DrawBoxShape(CDC& dc, CDravikDoc& doc, const CFormBox& box, POINT topLeft, POINT bottomRight, int cornerMask,
                  int16_t radius, int diagonals, int16_t width, const area_fill (&fills)[4],
                  const std::vector<uint16_t>* highlights, int index);

// Corner bits of the side-area regions: 1 top left, 2 top right, 4 bottom
// left, 8 bottom right.
struct BoxAreaRegion {
    int fill;         // 0 left, 1 top, 2 right, 3 bottom: the fill it takes
    int startCorner;
    int endCorner;
};
// Neighbouring side areas with equal fills become one region.
std::vector<BoxAreaRegion> BoxAreaRegions(const area_fill (&fills)[4]);
