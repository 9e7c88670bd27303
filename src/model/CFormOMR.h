#pragma once

// An OMR field of a form: a block of optical-mark bubbles in character
// cells, one axis carrying a character sequence and the other the
// positions of a text, with the bubbles of the text's characters marked.

#include <cstdint>
#include <vector>

#include "model/doc_color_table.h"
#include "units/value_unit.h"
#include "model/FormObjectNumbers.h"
#include "model/FormRepeats.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"

class CArchive;
class CDC;
class CFont;
class CDravikDoc;
struct DesignPlacement;
class CFormBox;
class CFormLine;
class CFormText;
struct OrvexDoc_struct;

// Four words and a list of texts; elements are made empty and the field
// neither fills nor stores them.
struct SOMRAttachments {
    int32_t words[4] = {};
    std::vector<CFormText*> texts;
};

class CFormOMR : public CObject {
    DECLARE_SERIAL(CFormOMR)

public:
    static constexpr unsigned kSchema = 6;

    enum BubbleShape : int32_t {
        ShapeCircle = 0,
        ShapeHorizontalOval,
        ShapeVerticalOval,
        ShapeHorizontalRoundedBox,
        ShapeVerticalRoundedBox,
        ShapeHorizontalRectangle,
        ShapeVerticalRectangle,
        ShapeSquare,
    };
    enum Mapping : int32_t { MapCharacter = 0, MapBinaryDigits = 1, MapNumberBits = 2 };

    // For loading: numbers and defaults come from the record.
    CFormOMR();
    // A new field from the document's OMR defaults and its next numbers.
    CFormOMR(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);

    // The steps of a new field that need the document's grids and fonts:
    // rates of a standard current cell, the cell grid and the mark font.
    void TakeCellGridAndFont(CDravikDoc& doc);
    void ArchiveRecord(CArchive& archive, CDravikDoc* doc);
    // A copy of the source's values and lists. The references to attached
    // objects are not copied: they point into the source's document, and
    // BindOmrAttachments ties the copy to its own document's objects.
    void AssignFrom(const CFormOMR& source);
    // Empties both position lists, the attached texts and the attachment
    // records.
    void ResetArrays();
    // Gives the field the grid of its character cell.
    void ResolveCellGrid(CDravikDoc& doc);
    // One instance in the rectangle topLeft-bottomRight (dots): border,
    // shading bands, bubbles and labels, laid out with the direction, layout
    // and bubble shape given (the field's own, or turned by the view). The
    // letter font is the text font at the field's orientation (null: the
    // font selected in dc). Index -1 the field, else the repetition. 0
    // without a view or when a pen cannot be made.
    int DrawShape(CDC& dc, CDravikDoc& doc, const CFont* letterFont, POINT topLeft, POINT bottomRight, int16_t width,
                  int direction, int cornerMask, int layout, int shape, const std::vector<uint16_t>* highlights,
                  int index, const DesignPlacement* placement) const;
    void DrawRepeats(CDC& dc, CDravikDoc& doc, const CFont* letterFont, const std::vector<uint16_t>* highlights) const;
    // --- Bounds (dots): the field rectangle with the side texts, and the
    // display rectangle; 1 degenerate, off the page or without marks.
    void CalcBounds(CDravikDoc& doc);
    // The bounds of the field where it stands, off the cells or not (a
    // field the output turns keeps its exact place on the page).
    void CalcBoundsInPlace(CDravikDoc& doc);
    int NormalizeBounds(CDravikDoc& doc);
    // Marks along the axis that carries the sequence, at most one per
    // character of the alphabet.
    int MarkCount(CDravikDoc& doc) const;
    // Internal units across and down; 50,000 for a rate below 1.
    int32_t CellPitchAcross() const;
    int32_t CellPitchDown() const;
    void GetCellPitches(int32_t& across, int32_t& down) const
    {
        across = CellPitchAcross();
        down = CellPitchDown();
    }
    // True when both fields put the same marks on the page: same places,
    // settings, texts and lists; colour slots count as the same when they
    // hold the same colour.
    bool IsSameOutput(const CFormOMR& other, OrvexDoc_struct& doc) const;

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    int32_t lineStyle = 0;
    int32_t layout = 1;            // 0 sequence across, positions down; else the reverse
    int32_t shape = ShapeCircle;
    int32_t cornerMask = 0;
    int32_t pattern = 0;
    int32_t mapping = MapCharacter;
    int16_t penWidth = 0;          // border, dots
    int16_t shadePercent = 0;
    int16_t bandInterval = 1;
    int16_t numbering[2] = {1, 1};
    uint16_t ordinal = 0;          // tags: + 0 line, + 1 and + 2 boxes, + 3 and + 4 texts
    int16_t radius = 25;
    int16_t columnSkip = 0;
    int16_t rowSkip = 0;
    int16_t gridNumber = -1;
    int16_t drawingOrder = -1;
    int16_t placementWord = 0;
    uint8_t twoCharacters = 0;
    uint8_t schema4Flag = 1;
    uint8_t bandColumns = 1;       // bands are columns (else rows)
    uint8_t firstBandAtStart = 0;
    uint8_t hasAttachedTexts = 0;  // numbered: the attached texts are its numbering
    uint8_t firstSide = 0;         // labels shown; the field keeps a first box
    uint8_t secondSide = 0;        // side box shown: the second box stands beside it
    uint8_t colourBands = 0;
    uint8_t backgroundPlane = 0;
    uint8_t runtimeByte = 0;       // not stored
    uint8_t templatePlane = 0;
    uint8_t locked = 0;
    uint8_t runtimeByte2 = 0;      // not stored
    int32_t unitCodes[3] = {UnitGridCell, UnitGridCell, UnitPrinterDot};
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    int32_t orientation = 0;       // 0 L, 1 P, 2 inverse L, 3 inverse P
    int32_t direction = 0;         // quarter turns
    int16_t textFont = 1;
    int16_t markFont = -1;         // not stored
    int16_t minimumCharacters = 400;
    int32_t charsPerInch = 6;
    int32_t linesPerInch = 6;
    ColorReference bubbleColour{};
    ColorReference borderColour{};
    ColorReference bandColour{1, 0, 0, 0};
    value_unit x, y, width, height;
    RECT fieldRect{};              // dots, relative to the grid origin
    CString sequence;
    CString secondSequence;
    CString texts[2];
    CString sampleText;
    CString dataText;
    CString runtimeText;           // not stored
    FormRepeats repeats;           // its steps are the field's step x and step y
    CFormLine* attachedLine = nullptr;
    CFormBox* attachedBoxes[2] = {};
    CFormText* attachedText = nullptr;
    std::vector<CFormText*> attachedTexts;
    std::vector<SOMRAttachments> attachmentRecords;  // not stored, not copied
    // As a track mark, per page orientation (portrait, landscape): its
    // density (5, 6 or 8 per inch; 0 none), its place along the track and
    // its length, internal units.
    // Not stored with the field: a loaded field starts without them.
    uint8_t trackDensity[2] = {};
    value_unit trackPosition[2];
    value_unit trackLength[2];
    // The field marks its stretch of the track in the line-position tables,
    // every (step + 1)-th line.
    uint8_t trackMarking = 0;
    int16_t trackStep[2] = {};

private:
    void Store(CArchive& archive, CDravikDoc* doc) const;
    void Load(CArchive& archive, CDravikDoc& doc);
};
