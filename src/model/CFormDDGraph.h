#pragma once

// A data-driven graph: a rectangle with a font, up to five colours, an ink
// list, label and value texts and conditional elements. It is stored,
// copied and compared, never drawn.

#include <cstdint>

#include "model/doc_color_table.h"
#include "model/cfe_condition.h"
#include "units/value_unit.h"
#include "model/FormObjectNumbers.h"
#include "model/attachment_block.h"
#include "model/inkref_record.h"
#include "model/label_value.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"

class CArchive;
class CDravikDoc;
struct OrvexDoc_struct;

class CFormDDGraph : public CObject {
    DECLARE_SERIAL(CFormDDGraph)

public:
    static constexpr unsigned kSchema = 9;
    static constexpr int32_t kLeastSideDots = 50;

    // For loading: numbers and defaults come from the record.
    CFormDDGraph();
    // A new object: the document's graph defaults and its next numbers.
    CFormDDGraph(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    // Writes the schema-9 record, or reads the schema the document noted for
    // graphs. Failures throw the archive exception.
    void ArchiveRecord(CArchive& archive, CDravikDoc* doc);
    void ClearLists();
    // 0 when the graph is large enough and on the page, else 1.
    // The object rectangle from the graph's position and size (dots).
    void CalcBounds(CDravikDoc& doc);
    int NormalizeBounds(CDravikDoc& doc);
    void AssignFrom(const CFormDDGraph& other);
    bool IsEqual(const CFormDDGraph& other, CDravikDoc& doc) const;
    void ChangeGrid(CDravikDoc& doc, int newGrid);

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    uint8_t copyPending = 0;     // waits to be copied ahead of the group; not stored
    CString graphText1;
    int16_t gridNumber = 0;
    uint16_t graphWord1 = 0;
    int16_t fontNumber = 0;
    int16_t graphWord2 = -1;
    uint16_t graphWord3 = 0;
    uint16_t spareWord = 0;       // not stored, not copied
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint16_t graphWords[6] = {};
    int32_t xUnit = 0;
    int32_t yUnit = UnitPrinterDot;
    uint32_t graphWord4 = 0;      // 0..2
    uint32_t graphMode = 0;       // 0..3
    uint32_t graphWord5 = 0;      // 0..3
    uint32_t graphWord6 = 0;      // 0..9
    uint32_t graphWord7 = 0;      // 0..16
    value_unit graphValue3, graphValue4, graphValue5, graphValue6, graphValue1, graphValue2;
    RECT objectRect{};            // dots, relative to the page
    CString graphText2;
    uint16_t graphWord8 = 0;
    uint16_t graphWord9 = 0;
    uint16_t graphWord10 = 1;
    uint8_t copiedBytes[3] = {};  // not stored; copied and compared
    uint8_t spareByte = 0;        // not stored, not copied
    uint8_t drawOnlyWhenForced = 0;
    uint8_t graphFlag1 = 0;
    uint32_t graphOptionA = 0;
    uint32_t graphWord11 = 0;
    uint32_t graphOptionC = 0;
    uint32_t graphOptionE = 0;
    uint32_t graphWord12 = 0;
    uint32_t graphWord13 = 0;
    uint32_t graphOptionD = 0;
    uint32_t graphWord14 = 0;
    uint32_t graphWord15 = 0;
    uint32_t graphWord16 = 0;
    uint32_t graphWord17 = 0;
    uint32_t graphWord18 = 1;
    uint32_t graphWord19 = 0;
    uint32_t runtimeWord = 0;     // not stored
    uint32_t graphOptionB = 0;
    uint32_t graphWord20 = 0;
    uint32_t graphWord21 = 0;
    uint32_t graphWord22 = 0;
    uint32_t graphWord23 = 0;
    uint32_t graphWord24 = 0;
    uint32_t graphWord25 = 0;
    uint32_t graphWord26 = 0;
    uint32_t graphWord27 = 1600;
    uint32_t runtimeWords[2] = {};  // not stored
    int32_t graphMargins[4] = {};   // left, top, right, bottom; not stored
    uint32_t graphWord28 = 0;
    uint16_t graphWord29 = 0;
    uint16_t graphWord30 = 0;
    uint16_t graphWord31 = 0;
    uint16_t graphWord32 = 0;
    uint16_t graphWord33 = 0;
    uint32_t graphWord34 = 0;
    uint8_t graphByte1 = 0;
    uint32_t graphWord35 = 0;
    uint32_t graphWord36 = 0;       // 0..4
    ColorReference graphColours[5] = {};
    OCArray<inkref_record> inkRefs;
    OCArray<label_value> labels;
    attachment_block graphBlock;
    OCArray<inkref_record> pendingInkRefs;  // not stored; replaces inkRefs at the next store
    uint8_t hasConditions = 0;
    uint8_t graphByte2 = 0;
    OCArray<cfe_condition> conditions;

private:
    void Store(CArchive& archive, CDravikDoc* doc);
    void Load(CArchive& archive, CDravikDoc& doc);
};
