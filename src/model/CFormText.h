#pragma once

// The text object of a form: runs of rich text placed by a position in a
// grid, with direction, rotation, alignment, spacing, an optional frame, the
// optional paragraph records and, when a barcode kind is set, drawn as a 2-D
// or postal barcode of its text. The data box builds on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "units/value_unit.h"
#include "model/FormObjectNumbers.h"
#include "model/OwnedRecord.h"
#include "model/TextParagraphRecords.h"
#include "model/attachment_block.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"

class CArchive;
class CDC;
class CDravikDoc;
class CFormOMR;
class MergedRecord;
struct DesignPlacement;
struct OrvexDoc_struct;

// A row of 2-D barcode data.
struct PDF417Data {
    int32_t rowKind = 0;
    CString content;
    bool operator==(const PDF417Data&) const = default;
};

// The placed rectangle of new texts and the view's last point, in dots.
extern POINT g_LastPoint;

class CFormText : public CObject {
    DECLARE_SERIAL(CFormText)

public:
    static constexpr unsigned kSchema = 10;
    static constexpr int kMaxRuns = 1024;

    // For loading: everything else comes from the record.
    CFormText();
    // A new text from the document's text defaults (zero without a document).
    CFormText(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);
    ~CFormText() override;
    CFormText(const CFormText&) = default;
    CFormText& operator=(const CFormText&) = default;

    // Deep copy of the text part (the optional records too). The bits of
    // the optional records that the copy does not carry stay this text's.
    void AssignFrom(const CFormText& source);
    // Equal field by field; skipAttributes leaves the attribute block aside,
    // skipIdentity the numbers, and withRuns adds the runs.
    bool IsSameAs(const CFormText& other, CDravikDoc& doc, bool skipAttributes, bool skipIdentity,
                  bool withRuns) const;
    // A new text of the form with this one's content, measured and bounded;
    // null (and nothing added) when it cannot be made or has no extent. It
    // keeps the numbers the form gave it.
    CFormText* Duplicate(CDravikDoc& doc) const;

    // Stores or loads the text record. Loading reads the document's loaded
    // text version; a version outside 1-10 throws badSchema, a value out of
    // range badIndex.
    virtual void ArchiveRecord(CArchive& archive, CDravikDoc* doc, bool fontCheckOff, int minimumRuns);

    // Draws the object on the design view; false when a drawing resource
    // could not be made.
    bool DrawFrame(CDC& dc, CDravikDoc& doc, const DesignPlacement* placement);
    // Moves the object to another grid, re-expressing its grid-cell values.
    void ChangeGrid(CDravikDoc& doc, int newGrid);
    // True when the first column width changed.
    bool SetColumnWidth(CDravikDoc& doc, int16_t widthDots, int32_t unit);
    void FreeArrays() { runs.RemoveAll(); }

    // --- Bounds (dots)
    // The placed rectangle from the position, the measured or column size,
    // the barcode sizes, the rotation and a negative indentation. A data
    // box's symbol is sized for the runs `merged` shows for it; without it,
    // for what the document shows.
    void CalcBounds(CDravikDoc& doc);
    void CalcBounds(CDravikDoc& doc, const MergedRecord& merged);
    // Unless forced, 1 for a degenerate placed rectangle; 3 off the page; else 0.
    int NormalizeBounds(CDravikDoc& doc, bool forced);
    // The frame on the page: its position plus the grid origin, and its size.
    RECT GetFrameRect(CDravikDoc& doc) const;
    // Makes the first run's font one point larger (+1) or smaller (-1) as
    // the view's current font, then measures and bounds the object again
    // (model/CFormTextNudge.cpp; it works through the document's view).
    void NudgeFontSize(CDravikDoc& doc, int direction);

    // --- Frames and columns
    // Names an unnamed text "<design file>:<n>" ("FRAME:<n>" for an unnamed
    // form) from the document's frame counter; returns the value kept with
    // the name.
    uint16_t MakeFrameName(OrvexDoc_struct& doc);
    void ReleaseColumnRecord();
    void DeleteOptionalRecords();
    bool IsBarcode() const;
    // Fitting the text to a frame resized by hand (view/HandleDragFit.cpp).
    // Column mode with that wrap width (internal units); the tab stops are
    // applied again unless `noTabs`.
    void SetWrapWidth(CDravikDoc& doc, int32_t width, bool noTabs);
    // Fixed line spacing that stacks the lines over `height`.
    void FitLineSpacing(int32_t height);
    // Run spacing that spreads the tallest line group over `size`.
    void FitRunSpacing(int32_t size);
    // The largest sum of run heights of one line group (dots).
    int32_t GetLargestRunHeightSum() const;
    // The anchor from a rectangle's corners (dots) by the rotation: 0 the
    // top-left, 1 the top-right, 2 the bottom-right, 3 the bottom-left.
    void SetAnchorFromRect(POINT first, POINT second);
    // True when the text is the attached text of one of the fields or one
    // of their numbering texts (it goes with its field).
    bool IsAttachedToOmrFields(const std::vector<CFormOMR*>& fields) const;

    // --- Members in record order
    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    uint8_t copyPending = 0;     // waits to be copied ahead of the group; not stored
    int32_t unitCode1 = 0;
    int32_t unitCode2 = 0;
    int16_t gridNumber = 0;
    uint16_t omrTag = 0;          // OMR ordinal + 3 or + 4
    uint16_t measureCount = 0;    // set by the last measurement
    uint16_t word7 = 0;
    uint16_t word8 = 0xFFFF;
    uint16_t word9 = 0xFFFF;
    uint16_t word10 = 0;
    uint16_t word11 = 0;
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint16_t interwordSpacing = 1000;  // tenths of a percent
    uint16_t word15 = 0;
    uint16_t activeColumnWidth = 0;    // dots
    uint16_t activeColumnHeight = 0;
    uint16_t measuredWidth = 0;
    uint16_t measuredHeight = 0;
    uint16_t frameWidth = 0;
    uint16_t frameHeight = 0;
    uint16_t further[4] = {};
    uint16_t nameWord = 0;
    int32_t workValue24 = 100;
    int32_t direction = 0;        // 0 horizontal, 1 vertical, 2 random
    int32_t alignment = 0;
    int32_t rotation = 0;         // quarter turns
    int32_t frameKind = 0;
    int32_t workValue29 = 0;
    int32_t bulletDefinition = 0;
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    uint8_t columnWidthOn = 0;
    uint8_t customLineSpacingOn = 0;
    uint8_t horizontalSpacingOn = 0;
    uint8_t byte36 = 0;
    uint8_t byte37 = 1;
    uint8_t byte38 = 0;
    uint8_t bulleted = 0;
    uint8_t fixedSymbolSize = 0;
    uint8_t flagD = 0;
    uint8_t flagE = 0;
    uint8_t flagF = 0;
    uint8_t rightToLeft = 0;
    uint8_t workByte42 = 0;
    int32_t value43 = 0;
    CString texts[5];
    int32_t workValues45[3] = {};
    uint8_t pdf417Older = 0;
    uint8_t pdf417 = 0;
    uint8_t maxiCode = 0;
    uint8_t aztec = 0;
    uint8_t aztecBinary = 0;
    uint8_t dataMatrix = 0;
    uint8_t dataMatrixSquare = 0;
    uint8_t qrCode = 0;
    uint8_t qrCreateHeader = 0;
    uint8_t qrUppercase = 0;
    uint16_t qrScale = 100;
    uint16_t qrVersion = 0;
    uint16_t qrErrorCorrection = 0;
    uint16_t word59 = 0xFFFF;
    uint16_t dataMatrixScale = 100;   // 11 bits
    uint16_t dataMatrixSize = 0;      // 5 bits
    uint16_t pdf417ErrorLevel = 0xFFFF;
    uint16_t pdf417Rows = 0;
    uint16_t pdf417Columns = 0;
    uint16_t pdf417WidthAspect = 0;
    uint16_t pdf417HeightAspect = 0;
    uint16_t maxiCodeMode = 4;
    uint16_t aztecCorrection = 23;
    uint16_t aztecScale = 100;
    int32_t pdf417Compression = 0;
    uint8_t qrMaskPatterns[8] = {};
    OCArray<int32_t> qrValues;
    OCArray<PDF417Data> dataRows;
    uint8_t usps4State = 0;
    uint8_t uspsRoutingInTracking = 0;
    uint8_t usps65 = 0;
    int32_t uspsAlignment = 6;
    CString uspsRoutingCode;
    uint8_t alignmentChar = 0;
    attachment_block attachment;
    int32_t fontOrientation = 0;
    int32_t value79 = 0;
    int32_t frameCorner = 0;
    int32_t value81 = 0;
    value_unit x;
    value_unit y;
    value_unit frameX;
    value_unit frameY;
    value_unit spaceBefore;
    value_unit spaceAfter;
    value_unit lineSpacing;
    value_unit horizontalSpacing;
    RECT placedRect{};
    CString name;
    CString workText;
    OCArray<text_data_record> runs;
    OwnedRecord<dot_leader_record> dotLeader;
    OwnedRecord<tab_record> tabs;
    OwnedRecord<text_column_record> columns;
    OwnedRecord<underline_record> underline;

protected:
    void StoreTextRecord(CArchive& archive, CDravikDoc* doc);
    void LoadTextRecord(CArchive& archive, CDravikDoc& doc, bool fontCheckOff, int minimumRuns);

private:
    void LoadOptionalRecords(CArchive& archive, CDravikDoc& doc, int version, bool dotLeaderPresent,
                             bool tabsPresent, bool columnsPresent, bool underlinePresent);
    void DeriveActiveColumnSize(const CDravikDoc& doc);
    void CheckRunFonts(CDravikDoc& doc, bool fontCheckOff);
};

// 0 for a null document; else the template type of its job, or its own.
int GetTemplateType(const CDravikDoc* doc);

// A value in grid cells (unit 3) moved from cells of oldCell to cells of
// newCell; other units and an oldCell of 0 leave it alone.
void ReexpressGridCellValue(CDravikDoc& doc, value_unit& value, int32_t oldCell, int32_t newCell);
