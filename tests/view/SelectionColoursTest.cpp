// Colours applied to the selection: which kinds a target reaches, the slot
// each kind takes, and when nothing changes.

#include "view/SelectionColoursFixture.h"

namespace {

class SelectionColours : public FormatCommands {};

TEST(SelectionColourTargets, KindsEachTargetAccepts)
{
    struct Row {
        int kind;
        bool text, border, fill;
    };
    const Row rows[] = {
        {KindLine, false, true, false},  {KindBox, false, true, true},   {KindCircle, false, true, true},
        {KindPath, false, true, true},   {KindDataBox, true, true, true}, {KindText, true, false, false},
        {KindLogo, false, false, false}, {KindImage, false, true, false}, {KindDDGraph, false, false, false},
        {KindOmr, true, true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CDravikView::ColourTargetAccepts(row.kind, true, false, false), row.text) << row.kind;
        EXPECT_EQ(CDravikView::ColourTargetAccepts(row.kind, false, true, false), row.border) << row.kind;
        EXPECT_EQ(CDravikView::ColourTargetAccepts(row.kind, false, false, true), row.fill) << row.kind;
        EXPECT_EQ(CDravikView::ColourTargetAccepts(row.kind, true, true, false), row.text && row.border) << row.kind;
        EXPECT_TRUE(CDravikView::ColourTargetAccepts(row.kind, false, false, false)) << row.kind;
    }
}

TEST_F(SelectionColours, TextColourOfAGroupRecoloursTheTextAndTheBoxBorder)
{
    CFormText& text = Text(100, 100, u"Hello");
    CFormBox& box = Box(100, 300, 200, 100);
    Group({{&text, KindText}, {&box, KindBox}});
    window_.SetRibbonColorButtonColor(ID_EDIT_COLORCHANGE, RGB(200, 0, 0));
    Command(ID_EDIT_COLORCHANGE);
    ASSERT_TRUE(text.runs[0].SetsColour());
    EXPECT_EQ(SlotValue(text.runs[0].ColourSlot()), RGB(200, 0, 0));
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(200, 0, 0));
    EXPECT_EQ(box.filled, 0);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(CanUndo());
}

TEST_F(SelectionColours, TheColourATextAlreadyHasChangesNothing)
{
    CFormText& text = Text(100, 100, u"Hello");
    Select(&text, KindText);
    ASSERT_TRUE(view_.ApplyColourToSelection(Doc(), RGB(0, 90, 0), CDravikView::kNoCmykValue, false, false, false,
                                             0, false));
    const int16_t slots = Doc().Colours.colorCount;
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(view_.ApplyColourToSelection(Doc(), RGB(0, 90, 0), CDravikView::kNoCmykValue, false, false, false,
                                              0, false));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().Colours.colorCount, slots);
}

TEST_F(SelectionColours, BorderReachesOnlyTheLineAndFillNothingOfALineAndAText)
{
    CFormLine& line = Line(100, 100, 500, 100);
    CFormText& text = Text(100, 300, u"Hello");
    Group({{&line, KindLine}, {&text, KindText}});
    EXPECT_TRUE(view_.ApplyColourToSelection(Doc(), RGB(0, 0, 200), CDravikView::kNoCmykValue, false, true, false,
                                             0, false));
    EXPECT_EQ(SlotValue(line.colour.slot), RGB(0, 0, 200));
    EXPECT_FALSE(text.runs[0].SetsColour());
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(view_.ApplyColourToSelection(Doc(), RGB(0, 200, 0), CDravikView::kNoCmykValue, false, false, false,
                                              0, true));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(SelectionColours, FillSwitchesTheFillOnOnlyForClosedPaths)
{
    CFormPath* open = Doc().AddNewPath(0);
    for (const POINT p : {POINT{100, 100}, POINT{300, 100}, POINT{300, 300}}) {
        path_point point;
        point.x = Dots(p.x);
        point.y = Dots(p.y);
        open->points.push_back(point);
    }
    open->NormalizeBounds(Doc(), false);
    Select(open, KindPath);
    EXPECT_FALSE(view_.ApplyColourToSelection(Doc(), RGB(9, 9, 9), CDravikView::kNoCmykValue, false, false, false, 0,
                                              true));
    EXPECT_EQ(open->filled, 0);
    open->closed = 1;
    EXPECT_TRUE(view_.ApplyColourToSelection(Doc(), RGB(9, 9, 9), CDravikView::kNoCmykValue, false, false, false, 0,
                                             true));
    EXPECT_EQ(open->filled, 1);
    EXPECT_EQ(SlotValue(open->fillColour.slot), RGB(9, 9, 9));
}

TEST_F(SelectionColours, ACmykColourGetsItsSlotNamedByItsInks)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    const uint32_t cmyk = (10u << 24) | (20u << 16) | (30u << 8) | 255u;
    ASSERT_TRUE(view_.ApplyColourToSelection(Doc(), 0, cmyk, false, true, true, 0, false));
    const int slot = box.lineColour.slot;
    EXPECT_TRUE(IsDocColorCmyk(Doc(), slot));
    EXPECT_EQ(CString(Doc().Colours.colorNames[slot]), u"C010M020Y030K255");
    bool isCmyk = false;
    EXPECT_EQ(view_.GetSelectionColorForDialog(Doc(), 1, isCmyk, nullptr), cmyk);
    EXPECT_TRUE(isCmyk);
}

TEST_F(SelectionColours, ADialogStartsFromBlackForAnUncolouredText)
{
    CFormText& text = Text(100, 100, u"Hello");
    Select(&text, KindText);
    bool isCmyk = true;
    EXPECT_EQ(view_.GetSelectionColorForDialog(Doc(), 0, isCmyk, nullptr), kRgbBlack);
    EXPECT_FALSE(isCmyk);
    frame_.m_Preferences.OptionWords[2] |= 1u << 18;
    EXPECT_EQ(view_.GetSelectionColorForDialog(Doc(), 0, isCmyk, nullptr), kCmykBlack);
    EXPECT_TRUE(isCmyk);
}

}  // namespace
