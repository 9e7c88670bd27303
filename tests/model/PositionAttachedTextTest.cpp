/*
 * Checks where a text attached to a box or circle ends up. The fixture builds one of each
 * container and one text; a test attaches the text by kind, index and position code, runs the
 * placement and reads x and y back in dots. Stored coordinates are thousandths of a dot, so 100000
 * is dot 100, while the measured sizes are whole dots. Other tests cover the too-wide message, the
 * repaint request and placement after re-measuring. gtest builds a new fixture for each test, so
 * changes to the shared objects don't carry over.
 */
#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/ModelFixture.h"
#include "model/PositionAttachedText.h"
#include "model/UpdateTextObjectMetrics.h"
#include "fonts/MeasuredFontFixture.h"
#include "platform/ui/CView.h"
#include "workspace/WindowRequests.h"

namespace {

// A 60 x 40 text and, at (100, 100) dots, a 200 x 100 box and a circle of
// radius 100 about (200, 200).
class PositionAttachedText : public ModelFixture {
protected:
    PositionAttachedText()
    {
        // Index 0 in Attach means this box or, with KindCircle, the circle below, as each is the
        // first of its kind in the document.
        box_ = Doc().AddNewBox(0);
        box_->x = box_->y = value_unit::Resolved(100000, 0);
        box_->width = value_unit::Resolved(200000, 0);
        box_->height = value_unit::Resolved(100000, 0);
        box_->borderWidth = 0;
        box_->cornerMask = 0;
        circle_ = Doc().AddNewCircle(0);
        circle_->centreX = circle_->centreY = value_unit::Resolved(200000, 0);
        circle_->radius = value_unit::Resolved(100000, 0);
        circle_->width = 0;
        text_ = Doc().AddNewText(0);
        // 7000 matches none of the expected places, so a text that was not moved is easy to tell
        // from one that was.
        text_->x = text_->y = value_unit::Resolved(7000, 0);
        text_->measuredWidth = 60;
        text_->measuredHeight = 40;
    }

    void Attach(int kind, int16_t index, int16_t code)
    {
        text_->attachment.kind = kind;
        text_->attachment.link1 = index;
        text_->attachment.link2 = code;
    }

    // Resolving to dots lets the tests compare with whole numbers although the stored values are
    // in thousandths.
    POINT Position() { return {ResolveValueUnitDots(Doc(), text_->x), ResolveValueUnitDots(Doc(), text_->y)}; }

    CFormBox* box_ = nullptr;
    CFormCircle* circle_ = nullptr;
    CFormText* text_ = nullptr;
};

TEST_F(PositionAttachedText, TheMeasuredTextIsPlacedAtItsPositionInTheBoxAndAnchoredByItsRotation)
{
    struct Case {
        int16_t code;
        int rotation;
        int16_t pen;
        POINT expected;
    };
    // Codes 0 to 8 run row by row from top left to bottom right. For code 4, x is 100 + (200 - 60)
    // / 2 = 170 and y is 100 + (100 - 40) / 2 = 130. For code 8, x is 300 - 4 - 60 = 236; at
    // rotation 2 the anchor is the opposite corner, so the text's 60 x 40 is added and gives (296,
    // 196).
    const Case cases[] = {
        {0, 0, 0, {104, 104}},              // top left, 4 dots in
        {4, 0, 0, {170, 130}},              // centred
        {8, 0, 0, {236, 156}},              // bottom right, 4 dots in
        {8, 2, 0, {296, 196}},              // rotation 2 hangs from the bottom-right corner
        {2, 1, 0, {296, 104}},              // rotation 1 from the top-right
        {6, 3, 0, {104, 196}},              // rotation 3 from the bottom-left
        {0, 0, 6, {107, 107}},              // half the box's line moves it in
    };
    // The fixture class has the same name as the function under test and hides it, so the calls
    // need the leading colons.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.rotation);
        Attach(KindBox, 0, c.code);
        text_->rotation = c.rotation;
        // Set in each round, so the 6-dot line of the last case can't reach another one. Half of
        // it is 3, giving 100 + 3 + 4 = 107.
        box_->borderWidth = c.pen;
        ::PositionAttachedText(Doc(), *text_, false, false);
        const POINT at = Position();
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
        EXPECT_TRUE(text_->x.IsResolved());
    }
}

TEST_F(PositionAttachedText, ACircleShrinksToItsInscribedSquareForCornerPositions)
{
    // r - r / sqrt 2 = 100 - 71 = 29 dots off each side of 100..300.
    Attach(KindCircle, 0, 0);
    ::PositionAttachedText(Doc(), *text_, false, false);
    // The left side of the square is 100 + 29 = 129, and the usual 4 dots bring the text to 133.
    EXPECT_EQ(Position().x, 133);
    EXPECT_EQ(Position().y, 133);
    Attach(KindCircle, 0, 4);
    ::PositionAttachedText(Doc(), *text_, false, false);
    // The square is 200 - 2 x 29 = 142 dots wide, so the centred text starts at 129 + 41 = 170.
    EXPECT_EQ(Position().x, 100 + 29 + (142 - 60) / 2);
}

TEST_F(PositionAttachedText, AColumnWidthReplacesTheMeasuredWidthAndANegativeIndentationMovesRight)
{
    Attach(KindBox, 0, 2);  // top right
    text_->columns.emplace();
    // The column is 100 dots wide against the measured 60, so the right-aligned text starts at 196
    // rather than 236.
    text_->columns->widths.Add(value_unit::Resolved(100000, 0));
    ::PositionAttachedText(Doc(), *text_, false, false);
    EXPECT_EQ(Position().x, 300 - 4 - 100);

    text_->columns->flags = text_column_record::kIndentation;
    text_->columns->indentation = value_unit::Resolved(-10000, 0);
    ::PositionAttachedText(Doc(), *text_, false, false);
    EXPECT_EQ(Position().x, 300 - 4 - 100 + 10);
}

TEST_F(PositionAttachedText, TextsNotAttachedToAnExistingBoxOrCircleStayWhereTheyAre)
{
    // The first pair fixes the element type as a pair of ints, which the braced entries after it
    // are converted to. Index 5 is past the single box and -1 is no index at all.
    for (const auto& [kind, index] : {std::pair{int{KindNone}, 0}, {KindLine, 0}, {KindBox, 5}, {KindCircle, -1}}) {
        Attach(kind, static_cast<int16_t>(index), 4);
        ::PositionAttachedText(Doc(), *text_, false, false);
        EXPECT_EQ(text_->x.value, 7000);
        EXPECT_EQ(text_->y.value, 7000);
    }
}

TEST_F(PositionAttachedText, ATextWiderThanItsBoxIsReportedUnderItsDirectionAndFirstLine)
{
    text_data_record first;
    first.text = u"Hello";
    // The hard line end closes the first line here, so the message quotes Hello and not the second
    // run.
    first.flags = text_data_record::kHardLineEnd;
    text_data_record second;
    second.text = u"world";
    text_->runs.Add(first);
    text_->runs.Add(second);
    Attach(KindBox, 0, 4);
    text_->measuredWidth = 205;  // within 5 dots of the 200-dot box
    ::PositionAttachedText(Doc(), *text_, false, false);
    EXPECT_TRUE(ShownIds().empty());

    text_->measuredWidth = 230;
    ::PositionAttachedText(Doc(), *text_, false, false);
    // An assertion that stops the test is needed because the first message is read right after it.
    ASSERT_EQ(ShownIds(), std::vector<uint32_t>{8088});
    EXPECT_EQ(platform::Utf16ToUtf8(host_.shown[0].text).rfind("Horizontal text (Hello...) attached to box of width", 0),
              0u)
        << platform::Utf16ToUtf8(host_.shown[0].text);
}

// Stands in for the window layer and records each repaint request instead of drawing, so the test
// can examine the arguments.
class ContainerRepaints : public WindowRequests {
public:
    void InvalidatePageArea(CView& view, const RECT& area, int margin) override
    {
        asked.push_back({&view, area, margin});
    }
    struct Ask {
        CView* view;
        RECT area;
        int margin;
    };
    std::vector<Ask> asked;
};

// Placed with a repaint, the container's area (on the page) is drawn again
// in the document's first view with a margin of 32 pixels.
TEST_F(PositionAttachedText, ARepaintAsksTheFirstViewToDrawTheContainerAgain)
{
    // These are locals the document and frame point to, so both pointers are put back at the end,
    // before the objects go out of scope.
    ContainerRepaints windows;
    frame_.SetWindows(&windows);
    CView view;
    Attach(KindBox, 0, 4);
    ::PositionAttachedText(Doc(), *text_, false, true);
    EXPECT_TRUE(windows.asked.empty()) << "no view, nothing to draw";
    Doc().SetFirstView(&view);
    ::PositionAttachedText(Doc(), *text_, false, false);
    // With a view present but the last argument false, no request may be made; the next call
    // differs in that argument alone.
    EXPECT_TRUE(windows.asked.empty());
    ::PositionAttachedText(Doc(), *text_, false, true);
    ASSERT_EQ(windows.asked.size(), 1u);
    EXPECT_EQ(windows.asked[0].view, &view);
    // The area arrives in whole dots and without the margin, which is passed separately.
    EXPECT_EQ(windows.asked[0].area.left, 100);
    EXPECT_EQ(windows.asked[0].area.top, 100);
    EXPECT_EQ(windows.asked[0].area.right, 300);
    EXPECT_EQ(windows.asked[0].area.bottom, 200);
    EXPECT_EQ(windows.asked[0].margin, 32);
    Doc().SetFirstView(nullptr);
    frame_.SetWindows(&window_);
}

TEST(InsetRectForRoundContainer, OnlyRoundContainersLoseTheirCorners)
{
    // The result is in thousandths of a dot: 100 / sqrt 2 rounds to 71, leaving 29. For the
    // rounded box, 100 is halved to 50, whose 35 leaves 15.
    EXPECT_EQ(InsetRectForRoundContainer(kContainerCircle, 100, 0), 29000);
    EXPECT_EQ(InsetRectForRoundContainer(kContainerRoundedBox, 0, 100), (50 - 35) * 1000);
    EXPECT_EQ(InsetRectForRoundContainer(0, 100, 100), 0);
}

TEST_F(PositionAttachedText, ReMeasuringAnAttachedTextPlacesItInItsContainerAgain)
{
    GiveDocumentMeasuredFont(Doc());
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 1;
    run.text = u"abc";  // 60 x 40
    text_->runs.Add(run);
    // Clearing the sizes proves that they are measured anew before placing: with zero sizes the
    // centred text would land at (200, 150), not (170, 130).
    text_->measuredWidth = text_->measuredHeight = 0;
    Attach(KindBox, 0, 4);
    UpdateTextObjectMetrics(Doc(), *text_, false, false);
    EXPECT_EQ(text_->measuredWidth, 60);
    EXPECT_EQ(Position().x, 170);
    EXPECT_EQ(Position().y, 130);
}

}  // namespace
