// Texts attached to a box follow it when it moves, is resized or one of its
// copies is deleted; with nothing attached no follow-up runs.

#include <gtest/gtest.h>

#include <memory>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/ModelFixture.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"

namespace {

// Positions are held in thousandths of a dot: 150 dots become 150000. The product is an int32_t,
// so it overflows above 2147483 dots.
value_unit FollowDots(int32_t dots) { return At(dots * 1000); }

// Shared by the box tests and, through CellFollow, the line tests. Box() and Filling() lay out a
// cell and its contents, Edit() changes the box while keeping its former state, and the test then
// runs the follow-up and reads the result in dots.
class AttachedFollow : public ModelFixture {
protected:
    AttachedFollow()
    {
        Doc().PageSetup.pageWidth = FollowDots(3000);
        Doc().PageSetup.pageHeight = FollowDots(3000);
        view_.SetDocument(&Doc());
    }

    // A 400 x 200 box at (100, 100) with a 2-dot border, in the tables.
    CFormBox* Box()
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = FollowDots(100);
        box->y = FollowDots(100);
        box->width = FollowDots(400);
        box->height = FollowDots(200);
        box->borderWidth = 2;
        // The bounds are calculated from the fields first and entered afterwards. The flag is true
        // when an object is first set up and false after an edit.
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), true);
        return box;
    }
    // A 100 x 40 text filling the box's cell at `originX`, 20 dots in and
    // 30 down; its position code puts it in the cell's centre once placed.
    CFormText* Filling(int originX, int mode = kAttachCell)
    {
        CFormText* text = Doc().AddNewText(0);
        text->frameKind = mode;
        text->frameX = FollowDots(originX);
        text->frameY = FollowDots(100);
        // The 2-dot border straddles the box's edge, so one dot is lost on each side: 400 - 2 =
        // 398 and 200 - 2 = 198. The frame's own position stays on the edge, and the free cell
        // starts one dot further in, at 101.
        text->frameWidth = 398;
        text->frameHeight = 198;
        for (uint16_t& border : text->further)
            border = 2;
        // Off centre on purpose: the centre would be at 101 + 149 = 250 and 101 + 79 = 180, so a
        // text found there has been placed anew.
        text->x = FollowDots(originX + 20);
        text->y = FollowDots(130);
        text->measuredWidth = 100;
        text->measuredHeight = 40;
        text->value79 = 4;
        text->CalcBounds(Doc());
        return text;
    }
    // The edit: the box as it was goes to the working copy, then changes.
    void Edit(CFormBox& box, int x, int width)
    {
        auto old = std::make_unique<CFormBox>();
        old->AssignFrom(box);
        // The copy must be taken before the fields change, since the follow-up needs the old
        // geometry to recognise what filled the box. The working slot owns it from here on.
        Doc().Working.Of<CFormBox>() = std::move(old);
        box.x = FollowDots(x);
        box.width = FollowDots(width);
        box.CalcBounds(Doc());
        box.NormalizeBounds(Doc(), false);
    }
    int Dots(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }

    CDravikView view_;
};

TEST_F(AttachedFollow, AMovedBoxTakesItsTextAlongAtItsSize)
{
    CFormBox* box = Box();
    CFormText* text = Filling(100);
    Edit(*box, 150, 400);

    // The result is 1 where something followed, against 0 in the test with nothing attached.
    EXPECT_EQ(view_.editFinish.FollowEditedGeometry(Doc(), KindBox, box), 1);

    EXPECT_EQ(Dots(text->frameX), 150);
    // Centred in the 398 x 198 cell inside the 2-dot borders.
    EXPECT_EQ(Dots(text->x), 151 + (398 - 100) / 2);
    // The box did not move down, yet the text goes from 130 to 101 + 79 = 180: it is placed again
    // by its position code, not shifted by the box's 50 dots.
    EXPECT_EQ(Dots(text->y), 101 + (198 - 40) / 2);
    EXPECT_EQ(text->frameWidth, 398);
    EXPECT_EQ(text->frameKind, kAttachCell);
}

// The group commands move and size boxes too: what fills them follows.
TEST_F(AttachedFollow, AGroupAlignedOrSizedBoxTakesItsTextAlong)
{
    CFormBox* reference = Doc().AddNewBox(0);
    reference->x = FollowDots(300);
    reference->y = FollowDots(600);
    reference->width = FollowDots(500);
    reference->height = FollowDots(200);
    reference->CalcBounds(Doc());
    reference->NormalizeBounds(Doc(), true);
    CFormBox* box = Box();
    CFormText* text = Filling(100);
    // The first member is the reference: the second takes its left edge, 300, and later its width,
    // 500. Edit() is not used, because the group commands have to bring about the follow-up
    // themselves.
    Doc().GroupMembers[0].Add({reference, KindBox});
    Doc().GroupMembers[0].Add({box, KindBox});

    view_.selection.AlignGroup(ViewSelection::GroupEdge::Left);
    EXPECT_EQ(Dots(box->x), 300);
    EXPECT_EQ(Dots(text->frameX), 300);
    EXPECT_EQ(Dots(text->x), 301 + (398 - 100) / 2);

    view_.selection.MakeGroupSameSize(ViewSelection::SameSize::Width);
    EXPECT_EQ(Dots(box->width), 500);
    // The reference width less one dot for each side: 500 - 2 = 498.
    EXPECT_EQ(text->frameWidth, 498);
    EXPECT_EQ(text->frameKind, kAttachCell);
}

TEST_F(AttachedFollow, AWiderBoxWidensTheCellOfItsText)
{
    CFormBox* box = Box();
    CFormText* text = Filling(100);
    Edit(*box, 100, 420);

    EXPECT_EQ(view_.editFinish.FollowEditedGeometry(Doc(), KindBox, box), 1);

    EXPECT_EQ(text->frameWidth, 418);
    EXPECT_EQ(Dots(text->frameX), 100);
    // Only the right edge moved, so the cell still starts at 101 and the centre shifts by half the
    // growth, from 250 to 101 + 159 = 260.
    EXPECT_EQ(Dots(text->x), 101 + (418 - 100) / 2);
    EXPECT_EQ(text->frameKind, kAttachCell);
}

TEST_F(AttachedFollow, NothingAttachedRunsNoFollowUp)
{
    CFormBox* box = Box();
    // Geometry and size are those of a text that fills the box; only the mode differs, so the mode
    // alone decides that it stays at 120.
    CFormText* text = Filling(100, kAttachNone);
    Edit(*box, 150, 400);
    EXPECT_FALSE(view_.editFinish.HasAttachedObjects(Doc()));
    EXPECT_EQ(view_.editFinish.FollowEditedGeometry(Doc(), KindBox, box), 0);
    EXPECT_EQ(Dots(text->x), 120);
}

TEST_F(AttachedFollow, AnAttachedLogoOrGraphCountsAsAttached)
{
    CFormLogo* logo = Doc().AddNewLogo(0);
    CFormDDGraph* graph = Doc().AddNewDDGraph(0);
    EXPECT_FALSE(view_.editFinish.HasAttachedObjects(Doc()));
    logo->logoBlock.kind = KindBox;
    EXPECT_TRUE(view_.editFinish.HasAttachedObjects(Doc()));
    // Taken back so that the graph alone accounts for the next answer.
    logo->logoBlock.kind = KindNone;
    graph->graphBlock.kind = KindCircle;
    EXPECT_TRUE(view_.editFinish.HasAttachedObjects(Doc()));
}

TEST_F(AttachedFollow, DeletingOneCopyDetachesOnlyTheTextThatFilledIt)
{
    CFormBox* box = Box();
    box->repeats.mode = RepeatEven;
    box->repeats.axis = 0;
    // The count excludes the original, so there are five cells, with left edges at 100, 600, 1100,
    // 1600 and 2100, and the loops run from 0 to 4 inclusive.
    box->repeats.count = 4;
    box->repeats.stepX = FollowDots(500);
    std::vector<CFormText*> texts;
    for (int i = 0; i <= 4; ++i)
        texts.push_back(Filling(100 + 500 * i));

    // Copies are numbered with the original as 0, so number 3 is the cell at 100 + 3 * 500 = 1600,
    // whose text starts at 1620.
    DetachObjectsFromBox(Doc(), *box, 3);

    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[static_cast<size_t>(i)]->frameKind, i == 3 ? kAttachNone : kAttachCell);
    }
    EXPECT_EQ(texts[3]->value81, kPlacementDetached);
    EXPECT_EQ(Dots(texts[3]->x), 1620);  // it stays where it is

    // Deleting the box itself lets go of every copy's text.
    EXPECT_EQ(view_.editFinish.DeleteObjectOfKind(Doc(), box, KindBox, false, 1, false), 0);
    for (CFormText* text : texts)
        EXPECT_EQ(text->frameKind, kAttachNone);
}

TEST_F(AttachedFollow, AnImageInABoxFollowsItAndLetsGoWhenItIsDeleted)
{
    CFormBox* box = Box();
    CFormImage* image = Doc().AddNewImage(0);
    image->pixelWidth = 60;
    image->pixelHeight = 30;
    image->placement = kAttachCell;
    // Despite their names these two hold the position of the cell's box, not a size: they match
    // the box's corner here and go to 150 with it below.
    image->frameSizeX = FollowDots(100);
    image->frameSizeY = FollowDots(100);
    image->fitWidth = 398;
    image->fitHeight = 198;
    for (uint16_t& border : image->boxInsets)
        border = 2;
    // Position 0 is the top-left corner, where the texts above use 4 for the centre.
    image->boxPosition = 0;
    image->xPos = FollowDots(101);
    image->yPos = FollowDots(101);
    image->CalcBounds(Doc());
    EXPECT_TRUE(view_.editFinish.HasAttachedObjects(Doc()));

    Edit(*box, 150, 420);
    EXPECT_EQ(view_.editFinish.FollowEditedGeometry(Doc(), KindBox, box), 1);
    EXPECT_EQ(Dots(image->frameSizeX), 150);
    EXPECT_EQ(image->fitWidth, 418);
    const int width = image->objectRect.right - image->objectRect.left;
    EXPECT_EQ(width, 60);
    // Still in the top-left corner of the moved cell.
    EXPECT_GE(image->objectRect.left, 151);
    // Centred, the image would start at 151 + (418 - 60) / 2 = 330; anything from 151 to 329 shows
    // that it kept to the left.
    EXPECT_LT(image->objectRect.left, 151 + (418 - width) / 2);

    // A cell whose two sides moved is another one: the image lets go.
    image->frameSizeX = FollowDots(170);
    bool differs = false;
    // The stored cell now spans 171 to 589 while the box offers 151 to 569, so both sides are off
    // by 20 and no match is left.
    EXPECT_EQ(FitToCell(Doc(), *image, differs), 0);
    EXPECT_TRUE(differs);
    EXPECT_EQ(image->placement, 0u);

    // Attached again by hand at the box's true position, so that deleting the box has something to
    // let go of.
    image->placement = kAttachCell;
    image->frameSizeX = FollowDots(150);
    EXPECT_EQ(view_.editFinish.DeleteObjectOfKind(Doc(), box, KindBox, false, 1, false), 0);
    EXPECT_EQ(image->placement, 0u);
    EXPECT_FALSE(view_.editFinish.HasAttachedObjects(Doc()));
}

TEST_F(AttachedFollow, TwoDotComparisons)
{
    // The tolerance is two dots on each axis, inclusive: differences of exactly 2 match, and 3 on
    // one axis is enough to fail.
    EXPECT_TRUE(PointsMatch({10, 10}, {12, 8}));
    EXPECT_FALSE(PointsMatch({10, 10}, {13, 10}));
    // A vertical segment from (100, 50) to (100, 300).
    EXPECT_TRUE(RectTouchesSegment({100, 50}, {100, 300}, RECT{102, 60, 200, 302}));
    EXPECT_FALSE(RectTouchesSegment({100, 50}, {100, 300}, RECT{103, 60, 200, 200}));
    EXPECT_FALSE(RectTouchesSegment({100, 50}, {100, 300}, RECT{100, 60, 200, 303}));
    const tied_record r{100, 100, 500, 300, 0, 0};
    // Left, top and bottom are within two dots and only the right edge, 520 against 500, is off.
    // With the top at 90 below, just two edges agree.
    EXPECT_TRUE(SharesThreeEdges(r, {101, 99}, {520, 302}));
    EXPECT_FALSE(SharesThreeEdges(r, {101, 90}, {520, 302}));
}

}  // namespace

namespace {

// A cell of four 2-dot lines: across at y 100 and 300 (x 100..700), down at
// x 100 and 500 (y 100..300), with a text filling it.
class CellFollow : public AttachedFollow {
protected:
    // Only level and upright lines are meant: anything whose y values differ is taken as vertical.
    CFormLine* Line(int x1, int y1, int x2, int y2)
    {
        CFormLine* line = Doc().AddNewLine(0);
        line->orientation = y1 == y2 ? CFormLine::Horizontal : CFormLine::Vertical;
        line->x1 = FollowDots(x1);
        line->y1 = FollowDots(y1);
        line->x2 = FollowDots(x2);
        line->y2 = FollowDots(y2);
        line->width = 2;
        line->CalcBounds(Doc());
        line->NormalizeBounds(Doc(), true);
        return line;
    }
    void SetUp() override
    {
        // The horizontal lines run on to 700, past the right border at 500, so that the cell stays
        // closed when that border moves to 520.
        Line(100, 100, 700, 100);
        Line(100, 300, 700, 300);
        Line(100, 100, 100, 300);
        right_ = Line(500, 100, 500, 300);
        text_ = Filling(100);
    }

    CFormLine* right_ = nullptr;
    CFormText* text_ = nullptr;
};

TEST_F(CellFollow, MovingABorderLineRefitsTheCellsText)
{
    // Does for a line what Edit() does for a box: the old state is stored first, then both ends
    // move together to keep the line upright.
    auto old = std::make_unique<CFormLine>();
    old->AssignFrom(*right_, true);
    Doc().Working.Of<CFormLine>() = std::move(old);
    right_->x1 = right_->x2 = FollowDots(520);
    right_->CalcBounds(Doc());
    right_->NormalizeBounds(Doc(), false);

    EXPECT_EQ(view_.editFinish.FollowEditedGeometry(Doc(), KindLine, right_), 1);

    // The lines are 420 apart and each takes one dot from the cell: 418.
    EXPECT_EQ(text_->frameWidth, 418);
    EXPECT_EQ(text_->frameHeight, 198);
    EXPECT_EQ(Dots(text_->x), 101 + (418 - 100) / 2);
    EXPECT_EQ(text_->frameKind, kAttachCell);
}

TEST_F(CellFollow, ACellThatLostASideLetsGoOfItsText)
{
    // Both the left and the right edge now differ: another cell.
    text_->frameWidth = 198;
    text_->further[2] = 2;
    bool differs = false;
    // The stored cell spans 101 to 299 and the lines give 101 to 499. Only the right side is off,
    // so the cell still counts as the same one.
    EXPECT_EQ(FitToCell(Doc(), *text_, differs), 1);  // one side: refitted to 398
    EXPECT_TRUE(differs);
    EXPECT_EQ(text_->frameWidth, 398);
    // With the width now 398 the stored cell spans 121 to 519, off on both sides, and the text is
    // detached.
    text_->frameX = FollowDots(120);
    EXPECT_EQ(FitToCell(Doc(), *text_, differs), 0);
    EXPECT_EQ(text_->frameKind, kAttachNone);
}

}  // namespace
