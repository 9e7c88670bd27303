// What the status panes and ribbon boxes show of the pointer and the
// selection.

#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "model/MeasurementTexts.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"
#include "view/ViewStatus.h"

namespace {

TEST(ViewStatusFraction, QuotientAndThousandthsWithTheDecimalCharacter)
{
    // The sign must survive a whole part of zero: -150/300 gives "-0.500". Digits past the
    // thousandths are dropped, so 1/300 gives "0.003", and a zero denominator gives an empty text
    // instead of a division.
    struct Case {
        int32_t value, denominator;
        char16_t decimal;
        const char16_t* text;
    } const cases[] = {
        {1500, 300, u'.', u"5.000"}, {-150, 300, u'.', u"-0.500"}, {450, 300, u',', u"1,500"},
        {-450, 300, u'.', u"-1.500"}, {0, 300, u'.', u"0.000"}, {1, 300, u'.', u"0.003"},
        {1500, 0, u'.', u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewStatusUpdates::FormatFraction(c.value, c.denominator, c.decimal), c.text) << c.value;
}

TEST(ViewStatusImage, ScaleAndResolutionBoxes)
{
    // The scale is in tenths of a percent relative to 300 dpi: 1000 at 600 dpi shows 1000 / 10 x
    // 600 / 300 = 200. A resolution of 0 counts as 300. A zero scale or a zero size check leaves
    // the box empty.
    struct Case {
        int32_t scale, sizeCheck, resolution;
        const char16_t* text;
    } const cases[] = {
        {-1, 5, 300, u"Fit box"},  // fitted to its box
        {0, 5, 300, u""},
        {1000, 0, 300, u""},
        {40, 40, 0, u"4"},         // a QR Code's module size 4, at 300 dpi
        {1000, 1000, 300, u"100"},
        {1000, 1000, 600, u"200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageScaleText(c.scale, c.sizeCheck, c.resolution), c.text) << c.scale;
    // The last argument selects the flip text: 1 is vertical, 0 is horizontal, and 2 adds nothing.
    EXPECT_EQ(ImageResolutionText(300, 90, 1), u"300, 90\u00B0, V-Flip");
    EXPECT_EQ(ImageResolutionText(72, 0, 0), u"72, 0\u00B0, H-Flip");
    EXPECT_EQ(ImageResolutionText(72, 0, 2), u"72, 0\u00B0");
}

// Holds the document by pointer so that it can be created in the constructor body, after the main
// frame has been registered; the frame and the view are plain members and exist by then.
class ViewStatus : public ::testing::Test {
protected:
    ViewStatus()
    {
        SetMainFrame(&frame_);
        // The pointer position is written to panes 4 and 5, so the status bar must have them
        // before a test shows anything.
        frame_.m_StatusBar.panes.resize(12);
        doc_ = std::make_unique<CDravikDoc>();
        view_.SetDocument(doc_.get());
    }
    ~ViewStatus() override
    {
        // Teardown runs backwards: the view lets go of the document, the document is deleted while
        // the frame is still registered, and the frame goes last.
        view_.SetDocument(nullptr);
        doc_.reset();
        SetMainFrame(nullptr);
    }

    void SetFormUnit(uint32_t unit)
    {
        uint32_t& word = frame_.m_Workspace.m_Preferences.OptionWords[0];
        // The form unit sits in the top four bits of the first option word; the mask keeps the
        // other 28 bits. Unit 2 sets 0x20000000.
        word = (word & 0x0FFFFFFFu) | (unit << 28);
    }
    std::pair<CString, CString> Panes() const
    {
        return {frame_.m_StatusBar.panes[4].text, frame_.m_StatusBar.panes[5].text};
    }

    CMainFrame frame_;
    std::unique_ptr<CDravikDoc> doc_;
    CDravikView view_;
};

TEST_F(ViewStatus, PointerPanesFollowTheFormUnit)
{
    // Needed for unit 3, which counts grid cells: 1500 dots / 30 gives 50.000 and -150 / 60 gives
    // -2.500.
    doc_->GridCellWidth = 30000;   // 30 dots
    doc_->GridCellHeight = 60000;  // 60 dots
    // For x = 1500 dots, unit 0 gives 1500 / 300 = 5 inches, unit 1 gives 12.7 centimetres or,
    // with the document's switch on, 127 millimetres, and unit 2 gives plain dots without a
    // fraction. Unit 4 matches none of these and empties both panes.
    struct Case {
        uint32_t unit;
        bool millimetres;
        const char16_t* x;
        const char16_t* y;
    } const cases[] = {
        {0, false, u"5.000", u"-0.500"},   {2, false, u"1500", u"-150"},
        {1, false, u"12.700", u"-1.270"}, {1, true, u"127.000", u"-12.700"},
        {3, false, u"50.000", u"-2.500"},  {4, false, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        SetFormUnit(c.unit);
        doc_->UnitSwitches = c.millimetres ? kDocMillimetreSwitch : 0;
        // Internal units round to whole dots first.
        view_.statusUpdates.ShowPointerPosition(*doc_, &frame_, {1500 * 1000 + 400, -150 * 1000 - 400});
        EXPECT_EQ(Panes().first, c.x);
        EXPECT_EQ(Panes().second, c.y);
    }
}

TEST_F(ViewStatus, ADraggedObjectShowsItsCornerNotThePointer)
{
    SetFormUnit(2);
    // The offset is in dots and is taken from the pointer in the two drag modes only: 1500 - 100 =
    // 1400, while Selection shows 1500.
    view_.mouseTracking.grabOffset = {100, 20};
    for (const auto& [mode, x] : {std::pair{EditMode::CopyDrag, u"1400"}, std::pair{EditMode::MoveDrag, u"1400"},
                                  std::pair{EditMode::Selection, u"1500"}}) {
        view_.editMode = mode;
        view_.statusUpdates.ShowPointerPosition(*doc_, &frame_, {1500 * 1000, 300 * 1000});
        EXPECT_EQ(Panes().first, x) << static_cast<int>(mode);
    }
}

TEST_F(ViewStatus, SuppressedGeometryLeavesTheBoxesAlone)
{
    // The ribbon boxes must exist before the view can fill them: 32736 receives a measurement and
    // 33507 the name of the item type.
    frame_.m_Ribbon.editBoxes.push_back({32736, {}});
    frame_.m_Ribbon.editBoxes.push_back({33507, {}});
    // While suppressed, the call must leave the texts and the widthShown and heightShown flags as
    // they were, even though both flags are passed as true.
    view_.statusUpdates.geometryDisplaySuppressed = true;
    view_.statusUpdates.ShowPositionAndSize(*doc_, 300000, 0, 0, 0, 0, 1, true, true);
    EXPECT_EQ(frame_.GetRibbonEditText(32736), u"");
    EXPECT_FALSE(view_.statusUpdates.widthShown);

    view_.statusUpdates.geometryDisplaySuppressed = false;
    // The last two arguments end up in widthShown and heightShown, so passing different values
    // shows that they are not mixed up.
    view_.statusUpdates.ShowPositionAndSize(*doc_, 300000, 0, 0, 0, 0, 1, true, false);
    EXPECT_NE(frame_.GetRibbonEditText(32736), u"");
    EXPECT_EQ(frame_.GetRibbonEditText(33507), u"Box");
    EXPECT_TRUE(view_.statusUpdates.widthShown);
    EXPECT_FALSE(view_.statusUpdates.heightShown);
    view_.statusUpdates.ClearSelectionStatus();
    EXPECT_EQ(frame_.GetRibbonEditText(32736), u"");
}

TEST_F(ViewStatus, ItemTypeNamesRoundedConditionalFormulaAndGroups)
{
    CFormBox rounded;
    rounded.cornerMask = 0x0F;
    CFormBox conditional;
    conditional.hasConditions = 1;
    CFormDataBox formula;
    formula.formulaBox = 1;
    CFormDataBox conditionalData;
    conditionalData.conditionalText = 1;
    struct Case {
        int kind;
        CObject* object;
        const char16_t* text;
    } const cases[] = {
        {KindBox, &rounded, u"Rounded Box"},     {KindBox, &conditional, u"Cond. Box"},
        {KindDataBox, &formula, u"Formula"},      {KindDataBox, &conditionalData, u"Cond. Data"},
        {13, nullptr, u"Group of 3"},            {KindLine, nullptr, u"Line"},
    };
    // With no object given, kind 13 is named by its member count, so three empty elements are
    // enough for "Group of 3".
    for (int i = 0; i < 3; ++i)
        doc_->GroupMembers[0].Add(s_FormGroupElements{});
    for (const Case& c : cases) {
        // The kind is passed in, but the object's details are read from the view's selection, so
        // it has to be set for each case.
        view_.selectedObject = c.object;
        EXPECT_EQ(view_.statusUpdates.ItemTypeText(*doc_, c.kind), c.text);
    }
    // The selected objects are locals of this test and die before the view does, so no pointer to
    // them may remain.
    view_.selectedObject = nullptr;
}

// A text that wraps its words shows its wrap width and keeps its size boxes
// closed; a data box shows its box size and whether it is conditional.
TEST_F(ViewStatus, TextsAndDataBoxesShowTheirOwnKindAndWhichSizesMayBeEdited)
{
    for (const UINT id : {32736u, 32738u, 32762u, 33507u})
        frame_.m_Ribbon.editBoxes.push_back({id, {}});
    // The expected texts are formatted with the unit currently set in the preferences, so the test
    // does not depend on a particular default.
    const uint32_t unit = frame_.m_Workspace.m_Preferences.FormUnit();
    CFormText text;
    text.x = value_unit::Resolved(600'000, UnitInch);
    // Measured in whole dots, while the ribbon formats thousandths of a dot: 450 is shown as
    // 450'000.
    text.measuredWidth = 450;
    view_.statusUpdates.ShowObjectGeometry(*doc_, KindText, &text);
    EXPECT_EQ(frame_.GetRibbonEditText(33507), u"Static Text");
    EXPECT_EQ(frame_.GetRibbonEditText(32738), FormatMeasurement(*doc_, 450'000, unit, 0, false, false));
    EXPECT_TRUE(view_.statusUpdates.widthShown);

    text.columnWidthOn = 1;
    // Once the column width is on, the first column's 900'000 replaces the measured 450'000 in the
    // Width box as well.
    text.columns.emplace().widths.Add(value_unit::Resolved(900'000, UnitInch));
    view_.statusUpdates.ShowObjectGeometry(*doc_, KindText, &text);
    EXPECT_EQ(frame_.GetRibbonEditText(32762), FormatMeasurement(*doc_, 900'000, unit, 0, false, false));
    EXPECT_EQ(frame_.GetRibbonEditText(32738), FormatMeasurement(*doc_, 900'000, unit, 0, false, false))
        << "the wrap width is the width";
    EXPECT_TRUE(view_.statusUpdates.widthShown) << "the Width box sets the wrap width";
    EXPECT_TRUE(view_.statusUpdates.heightShown);

    CFormDataBox box;
    box.boxWidth = value_unit::Resolved(300'000, UnitInch);
    box.conditionalText = 1;
    view_.statusUpdates.ShowObjectGeometry(*doc_, KindDataBox, &box);
    EXPECT_EQ(frame_.GetRibbonEditText(33507), u"Cond. Data");
    EXPECT_EQ(frame_.GetRibbonEditText(32738), FormatMeasurement(*doc_, 300'000, unit, 0, false, false));
}

}  // namespace
