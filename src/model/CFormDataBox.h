#pragma once

// The data box: a text object whose content comes from a data field of the
// current record, optionally chosen by conditions and repeated at further
// positions. Its run-time class names CObject as base, so a test for a text
// object never matches a data box.

#include <cstdint>
#include <typeinfo>

#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "model/CFormText.h"
#include "model/MergedRecord.h"

struct MatrixSizeOptions;

class CFormDataBox final : public CFormText {
    DECLARE_SERIAL(CFormDataBox)

public:
    static constexpr unsigned kSchema = 13;

    enum RepeatMode : int32_t {
        RepeatPositions = 0,   // positions along the axis
        RepeatStep = 1,        // a fixed step along the axis
        RepeatPositionsXY = 2,
        RepeatStepXY = 3,
        RepeatNone = 4,
    };

    CFormDataBox();
    // A new box from the document's data-box defaults; its field reference
    // names the data field current in the main frame.
    CFormDataBox(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);
    ~CFormDataBox() override;
    CFormDataBox(const CFormDataBox&) = default;
    CFormDataBox& operator=(const CFormDataBox&) = default;

    void InitFromDefaults(OrvexDoc_struct* doc);
    // The text record, then the data-box record.
    void ArchiveDataBoxRecord(CArchive& archive, CDravikDoc* doc);
    // True when the box lies off the page (with the off-page test).
    bool NormalizeBounds(CDravikDoc& doc, bool offPageTest);
    void AssignFrom(const CFormDataBox& source, bool copyPositions);
    bool IsSameAs(const CFormDataBox& other, CDravikDoc& doc, bool flagOne, bool flagTwo) const;
    // The same, and showing the same runs for the record.
    bool IsSameForOutput(const CFormDataBox& other, CDravikDoc& doc) const;
    void FreeArrays();
    void FreeConditionTrees();
    void ChangeGrid(CDravikDoc& doc, int newGrid);

    // Two-dimensional symbols take their size from the data the record put
    // into the box (`shown`, the runs it shows); each returns the number of
    // data characters and sets `mode` to the data's encoding mode. An empty
    // box keeps its size.
    int SizeMatrixSymbolForData(const OCArray<text_data_record>& shown, int& mode, const MatrixSizeOptions& options);
    int SizePDF417SymbolForData(const OCArray<text_data_record>& shown, int& mode);

    // --- Members after the text part
    value_unit boxWidth;
    value_unit boxHeight;
    CString fieldReference;      // "$$name."
    CString secondText;
    OCArray<text_condition> textConditions;
    OCArray<rcd_condition_tree> recordConditions;
    uint8_t byte8 = 0;
    uint8_t conditionalText = 0;
    uint8_t byte10 = 1;
    uint8_t byte11 = 0;
    uint8_t byte12 = 0;
    uint8_t byte13 = 0;
    uint8_t flagG = 0;
    uint8_t flagH = 0;
    uint8_t flagI = 0;
    uint8_t pdfBookmark = 0;
    // The text is reduced to fit the box it is tied to ("Reduce to Fit
    // Tied Object"); kept with the box's record.
    uint8_t reduceToFit = 0;
    uint8_t flagJ = 1;
    uint8_t byte18 = 0;
    int32_t values19[2] = {};
    uint16_t values20[2] = {};
    uint16_t value21 = 0;
    uint16_t workValues22[2] = {};
    uint16_t bookmarkLevel = 1;
    uint16_t bookmarkStyle = 0;
    uint32_t bookmarkColour = 0;
    CString bookmarkTitle;
    uint16_t value26 = 0;
    uint8_t byte27 = 0;
    int32_t value28 = 0;
    int32_t choice29 = 0;          // 0-3, a stored 3 reads as 0
    int32_t choice30 = 0;          // 0-16
    int32_t workValue31 = 5;
    uint16_t repeatCount = 0;
    uint16_t value33 = 0;
    int32_t repeatAxis = 1;        // 0 across, 1 down
    int32_t repeatMode = RepeatNone;
    int32_t unitCode = 0;
    value_unit stepAcross;
    value_unit stepDown;
    CString linkTargets[2];        // address or destination, then file
    int32_t link[3] = {5, 0, 1};   // kind, value, target page
    OCArray<value_unit> positionsAcross;
    OCArray<value_unit> positionsDown;
    int32_t linkBorder[2] = {};    // flag, colour

    // --- Switches of the data engine, not kept in the record: a loaded box
    // --- starts with them clear, and the property dialogs set them.
    uint8_t mergeAsText = 1;       // set again whenever the form's data are bound
    uint8_t formulaBox = 0;        // the reference text is a formula
    uint8_t lineFitting = 0;
    // The line of line data the box shows (0 none); the line-data commands set it.
    uint16_t lineDataNumber = 0;
    // Clear, a hyphen ends a word in the line layout, so a line may break
    // after it.
    uint8_t hyphenSwitch = 0;
    uint8_t conditionalEmptyLines = 0;  // empty lines disappear in a conditional box too
    uint8_t formulaFlag = 0;       // the last evaluation's formula flag
    // The row of the field the reference names, bound again when the table
    // changes.
    uint16_t dataFieldIndex = 0;
    // The formula result kind is workValue31 (5 until evaluated).
    // What finds the runs merged for the box in a MergedRecord.
    MergeKey mergeKey;

    // The reference text from runs the box has or shows: their texts joined.
    void RebuildReferenceText(const OCArray<text_data_record>& from);
    CFormText* MakeStaticText(CDravikDoc& doc) const;  // a measured text of the contents; null when degenerate

private:
    void StoreDataBoxRecord(CArchive& archive, CDravikDoc* doc);
    void LoadDataBoxRecord(CArchive& archive, CDravikDoc& doc);
    void LoadLegacyTail(CArchive& archive, CDravikDoc& doc, int version);
    void StoreRepeatValues(CArchive& archive) const;
    void LoadRepeatValues(CArchive& archive);
    void StoreTextConditions(CArchive& archive, CDravikDoc* doc);
    void LoadTextConditions(CArchive& archive, CDravikDoc& doc);
    void StoreRecordConditions(CArchive& archive, CDravikDoc* doc);
    void LoadRecordConditions(CArchive& archive, CDravikDoc& doc);
};

// "$$name." for the current data field; empty when the name means none
// (empty, "<None>", "None").
CString FieldReferenceFor(std::u16string_view currentField);

// The data box an object is, or null. Asked of every text at every record:
// with no class built on the data box, its type alone tells, without the
// search of a dynamic cast.
inline const CFormDataBox* AsDataBox(const CObject* object)
{
    return object != nullptr && typeid(*object) == typeid(CFormDataBox) ? static_cast<const CFormDataBox*>(object)
                                                                        : nullptr;
}
inline CFormDataBox* AsDataBox(CObject* object)
{
    return object != nullptr && typeid(*object) == typeid(CFormDataBox) ? static_cast<CFormDataBox*>(object)
                                                                        : nullptr;
}
