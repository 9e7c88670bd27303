// The texts and values of the selection's status panes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "view/CDravikView.h"
#include "view/SelectionStatus.h"

namespace {

// Keeps every status the view writes into the panes.
class StatusPaneWindows : public WindowRequests {
public:
    // Records each call in order, including an empty status, so a test can tell cleared panes from
    // panes that were never written.
    void ShowSelectionStatus(const std::optional<SelectionStatus>& status) override { shown.push_back(status); }
    std::vector<std::optional<SelectionStatus>> shown;
};

class SelectionStatusTest : public ModelFixture {};

TEST_F(SelectionStatusTest, KindTextsByKindAndState)
{
    struct Case {
        int kind;
        bool conditional, rounded, formula;
        unsigned members;
        const char16_t* text;
    };
    // Several rows fix which flag wins. A conditional rounded box reads "Cond. Box", so the
    // condition hides the rounding; kind 5 stays "Static Text" even when conditional. The member
    // count matters for kind 13, and kind 14 has no text at all.
    const Case cases[] = {
        {0, false, false, false, 0, u"Line"},          {0, true, false, false, 0, u"Cond. Line"},
        {1, false, true, false, 0, u"Rounded Box"},    {1, true, true, false, 0, u"Cond. Box"},
        {8, true, false, false, 0, u"Cond. Graph"},    {5, true, false, false, 0, u"Static Text"},
        {4, false, false, true, 0, u"Formula"},        {13, false, false, false, 3, u"Group of 3"},
        {14, false, false, false, 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionKindText(c.kind, c.conditional, c.rounded, c.formula, c.members), c.text) << c.kind;
    EXPECT_EQ(ImageKindStatusName(10), u"Logo");
    // Numbers on either side of the named range, 0 and 11, give an empty text instead of failing.
    EXPECT_EQ(ImageKindStatusName(0), u"");
    EXPECT_EQ(ImageKindStatusName(11), u"");
    EXPECT_EQ(TextDirectionName(2), u"Random direction");
    // The flip text brings its own comma and blank, so it can be appended directly to another
    // text.
    EXPECT_EQ(FlipCodeText(1), u", V-Flip");
    EXPECT_EQ(FlipCodeText(2), u"");
}

// A status is returned as an optional, tested before its fields are read. Positions and sizes in
// it are in thousandths of a dot.
TEST_F(SelectionStatusTest, LinesEditTheirLengthAlongTheirDirectionOnly)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->x1 = At(100000);
    line->y1 = At(50000);
    line->x2 = At(400000);
    line->y2 = At(50000);
    const auto status = SelectionStatusOf(Doc(), line, KindLine);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->x, 100000);
    // The distance between the ends: 400000 - 100000. The line is horizontal, so the width can be
    // edited and the height cannot.
    EXPECT_EQ(status->width, 300000);
    EXPECT_TRUE(status->widthEditable);
    EXPECT_FALSE(status->heightEditable);

    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = At(200000);
    circle->centreY = At(300000);
    circle->radius = At(40000);
    const auto round = SelectionStatusOf(Doc(), circle, KindCircle);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->width, 40000) << "the radius as width and height";
    EXPECT_EQ(round->height, 40000);
    // A path with no points has nothing to measure, so the result is empty and not a status full
    // of zeros.
    EXPECT_FALSE(SelectionStatusOf(Doc(), Doc().AddNewPath(0), KindPath)) << "a path without points";
}

}  // namespace

namespace {

// Puts the recording panes behind the frame, so that selecting an object in the view shows which
// statuses get written, and how many.
class SelectionStatusPanes : public ModelFixture {
protected:
    SelectionStatusPanes()
        : dc_(std::make_shared<platform::PainterSurface>(std::make_shared<platform::PixelImage>(400, 400, RGB(255, 255, 255))))
    {
        view_.SetDocument(&Doc());
        frame_.SetWindows(&panes_);
    }
    // Unhooks the panes while they still exist. The frame comes from the base fixture and outlives
    // panes_, so it would otherwise keep a pointer to a destroyed object.
    ~SelectionStatusPanes() override { frame_.SetWindows(nullptr); }

    // The kind goes in first because the call below is given only the object. A null object with
    // KindNone deselects.
    void Select(CObject* object, int kind)
    {
        view_.selectedKind = kind;
        view_.selection.SelectObjectWithFeedback(dc_, Doc(), object);
    }

    StatusPaneWindows panes_;
    CDC dc_;
    CDravikView view_;
};

TEST_F(SelectionStatusPanes, SelectingWritesThePanesAndDeselectingClearsThem)
{
    CFormBox* box = Doc().AddNewBox(0);
    ASSERT_NE(box, nullptr);
    box->x = At(20000);
    box->y = At(30000);
    box->width = At(100000);
    box->height = At(50000);
    box->displayRect = {20, 30, 120, 80};
    // This flag is what puts "Cond. " before the kind's name in the status.
    box->hasConditions = 1;
    Select(box, KindBox);
    // One selection writes the panes exactly once.
    ASSERT_EQ(panes_.shown.size(), 1u);
    ASSERT_TRUE(panes_.shown[0].has_value());
    EXPECT_EQ(panes_.shown[0]->x, ResolveValueUnit(Doc(), box->x));
    EXPECT_EQ(panes_.shown[0]->width, ResolveValueUnit(Doc(), box->width));
    EXPECT_TRUE(panes_.shown[0]->widthEditable && panes_.shown[0]->heightEditable);
    EXPECT_EQ(panes_.shown[0]->kindText, u"Cond. Box");

    Select(nullptr, KindNone);
    // Deselecting is also a write, one that carries no status; that is how the panes learn to
    // clear.
    ASSERT_EQ(panes_.shown.size(), 2u);
    EXPECT_FALSE(panes_.shown[1].has_value());
}

// A text selected after a box names itself in the panes, with its measured size.
TEST_F(SelectionStatusPanes, ATextReplacesTheBoxInThePanes)
{
    CFormBox* box = Doc().AddNewBox(0);
    ASSERT_NE(box, nullptr);
    box->displayRect = {20, 30, 120, 80};
    Select(box, KindBox);
    CFormText* text = Doc().AddNewText(0);
    ASSERT_NE(text, nullptr);
    text->displayRect = {10, 10, 90, 40};
    // Measured sizes are whole dots, while the status counts thousandths: 80 becomes 80000 and 30
    // becomes 30000.
    text->measuredWidth = 80;
    text->measuredHeight = 30;
    Select(text, KindText);
    // Going straight from the box to the text adds one status only, with no clearing write in
    // between.
    ASSERT_EQ(panes_.shown.size(), 2u);
    ASSERT_TRUE(panes_.shown[1].has_value());
    EXPECT_EQ(panes_.shown[1]->kindText, u"Static Text");
    EXPECT_EQ(panes_.shown[1]->width, 80000);
    EXPECT_EQ(panes_.shown[1]->height, 30000);
}

}  // namespace
