#pragma once

// A ruled line of a form: horizontal, vertical or diagonal, drawn with a
// styled pen or as microtext, and repeated across the page.

#include <cstdint>
#include <optional>

#include "model/doc_color_table.h"
#include "model/cfe_condition.h"
#include "units/value_unit.h"
#include "model/ElementLook.h"
#include "model/FormObjectNumbers.h"
#include "model/FormRepeats.h"
#include "model/attachment_block.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"

class CArchive;
class CDC;
class CDravikDoc;
struct DesignPlacement;
class CFormOMR;
class CFormPath;
struct OrvexDoc_struct;

class CFormLine : public CObject {
    DECLARE_SERIAL(CFormLine)

public:
    static constexpr unsigned kSchema = 5;

    enum Orientation : int32_t { Horizontal = 0, Vertical = 1, Diagonal = 2 };

    // For loading: numbers and defaults come from the record.
    CFormLine();
    // A new object: the document's line defaults and its next object and
    // stacking numbers. A null document gives the fixed defaults.
    CFormLine(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    // Writes the schema-5 record, or reads the schema the document noted for
    // lines. Failures throw the archive exception.
    void ArchiveRecord(CArchive& archive, CDravikDoc* doc);
    void ClearLists();
    void FreeConditions() { conditions.RemoveAll(); }

    // Internal units; without `isSigned` the absolute value.
    int32_t GetLength(CDravikDoc& doc, bool isSigned) const;
    void CalcBounds(CDravikDoc& doc);
    // 1 when the line is under 5 dots both ways or off the page, else 0.
    // `rebuilding` skips taking the working copy out of the tables.
    int NormalizeBounds(CDravikDoc& doc, bool rebuilding);
    void OrderEndPoints();
    void ChangeGrid(CDravikDoc& doc, int newGrid);
    void AssignFrom(const CFormLine& source, bool withLists);
    bool IsSameAs(const CFormLine& other, CDravikDoc& doc, bool ignoreNumbers) const;
    // A new path of the document from this line; null when it cannot be made.
    CFormPath* ConvertToPath(CDravikDoc& doc) const;
    bool IsAttachedToOmrField(const std::vector<CFormOMR*>& fields) const;

    // --- Drawing on the design view (points in page dots)
    // 0 when a pen cannot be made, else 1.
    int DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const;
    // One instance: the line (index -1) or repetition `index`. False only
    // when the selection marker fails.
    bool DrawSegment(CDC& dc, CDravikDoc& doc, POINT p1, POINT p2, int16_t width, int orientation,
                     const std::vector<uint16_t>* highlights, int index, const DesignPlacement* placement) const;
    void DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t width, const std::vector<uint16_t>* highlights,
                     int orientation, const DesignPlacement* placement) const;

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    int32_t lineStyle = 0;        // 0 solid, 1 broken, 2 dotted
    int32_t orientation = Horizontal;
    int32_t unitCodes[3] = {};
    int16_t width = 0;            // dots; 0 not drawn (unless microtext or feedback)
    int16_t gridNumber = 0;
    uint16_t omrTag = 0;          // OMR ordinal of the field it belongs to
    int16_t drawingOrder = -1;
    int16_t placementWord = 0;
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    int16_t secondExtraValue = 0;
    int32_t microtextSize = 0;    // 0 none, 1-3
    int16_t microtextFont = 0;    // document font slot, set by the reader
    int16_t microtextRepeats = 0; // negative: fill the line
    uint8_t microtextBold = 0;
    uint8_t backgroundPlane = 0;
    uint8_t templatePlane = 0;
    uint8_t locked = 0;
    uint8_t hasConditions = 0;
    uint8_t suppressed = 0;
    uint8_t extraTextFlag = 0;
    uint8_t runtimeByte = 0;      // not stored
    ColorReference colour{};
    value_unit x1, y1, x2, y2;    // start and end
    int32_t startXDots = 0, startYDots = 0, endXDots = 0, endYDots = 0;  // relative to the grid origin
    FormRepeats repeats;          // its steps are the line's step x and step y
    attachment_block attachment;
    OCArray<cfe_condition> conditions;
    std::optional<ElementLook> ownLook;  // not stored: kept while conditions show another look
    CString extraText;
    CString microtext;

private:
    void DrawMicrotext(CDC& dc, CDravikDoc& doc, POINT p1, POINT p2, int orientation,
                       const DesignPlacement* placement) const;
    void Store(CArchive& archive, CDravikDoc* doc) const;
    void Load(CArchive& archive, CDravikDoc& doc);
    void StraightenOnLoad(CDravikDoc& doc);
    void WidenOverRepeats(CDravikDoc& doc, POINT p1, POINT p2);
};

// Maps the two ends into the design rotation; a quarter turn exchanges
// horizontal and vertical.
void RotateLineForDesign(const CDravikDoc& doc, const DesignPlacement* placement, POINT& p1, POINT& p2,
                         int& orientation);

// Microtext of sizes 1-3: the zoom from which it shows as text and the
// advance of one character in quarter dots. The fonts are the resource
// set's (GetMicroTextFontName).
struct MicrotextSize {
    float textFromZoom;
    int advance;
};
// Null for sizes outside 1-3.
const MicrotextSize* MicrotextSizeOf(int size);
// The string written along a line of `lengthQuarterDots`: the text
// `repeats` times, or, for a negative count, as many whole copies and then
// single characters as stay below the length.
CString MicrotextString(const CString& text, int repeats, int advance, int32_t lengthQuarterDots);
