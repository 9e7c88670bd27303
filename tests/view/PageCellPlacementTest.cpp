// Tie Object places a text, data box or image into the page cell under it
// at its position code, and the toggle takes it out again.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"
#include "view/PageCellPlacement.h"

namespace {

// At takes thousandths of a dot, so 400 dots become 400000.
value_unit CellDots(int32_t dots) { return At(dots * 1000); }

// The tests select objects directly in the view, run a page cell command and compare the object's
// place with the cell that PlacedCellArea reports.
class PageCellPlacement : public ModelFixture {
protected:
    PageCellPlacement() : session_(ui_)
    {
        Doc().PageSetup.pageWidth = CellDots(3000);
        Doc().PageSetup.pageHeight = CellDots(3000);
        view_.SetDocument(&Doc());
        // Each reading is 5000 later than the one before, so no two undo steps carry the same time
        // and the result does not depend on how fast the test runs.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    // A 400 x 200 box at (100, 100) with a 2-dot border, in the tables.
    CFormBox* Box(int x = 100)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = CellDots(x);
        box->y = CellDots(100);
        box->width = CellDots(400);
        box->height = CellDots(200);
        box->borderWidth = 2;
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), true);
        return box;
    }
    // The size of 100 x 40 dots is set by hand, so no font is needed. The tests repeat these two
    // numbers when they work out a text's right and bottom edges, so they must change together.
    CFormText* Text(int x, int y)
    {
        CFormText* text = Doc().AddNewText(0);
        text->x = CellDots(x);
        text->y = CellDots(y);
        text->measuredWidth = 100;
        text->measuredHeight = 40;
        text->CalcBounds(Doc());
        return text;
    }
    // The commands act on this pair of view fields, so the kind has to match the type of the
    // object.
    void Select(CObject* object, int kind)
    {
        view_.selectedObject = object;
        view_.selectedKind = kind;
    }
    int Dots(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }

    CFormImage& Image(int x, int y)
    {
        CFormImage* image = Doc().AddNewImage(0);
        image->xPos = CellDots(x);
        image->yPos = CellDots(y);
        image->pixelWidth = 60;
        image->pixelHeight = 30;
        image->CalcBounds(Doc());
        image->NormalizeBounds(Doc());
        return *image;
    }

    // The session is constructed from the host, so ui_ must stay declared before it; members are
    // built in this order and destroyed in reverse.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    CDravikView view_;
};

// The 2-dot border lies half inside the box, so the cell runs from 101 to 499, 398 dots wide. A
// 100-dot text centred there starts near 101 + 149 = 250.
TEST_F(PageCellPlacement, TieObjectCentresATextInItsCellAndTheToggleTakesItOut)
{
    Box();
    CFormText* text = Text(120, 130);
    Select(text, KindText);

    view_.pageCells.OnTieObject();
    EXPECT_EQ(text->frameKind, kAttachCell);
    EXPECT_EQ(text->value79, 4);
    EXPECT_TRUE(IsObjectAttached(KindText, text));
    const CellArea cell = PlacedCellArea(Doc(), *text);
    EXPECT_NEAR(cell.left, 101, 2);
    EXPECT_NEAR(cell.right - cell.left, 398, 2);
    // Centred: equal room on both sides, across and down.
    const int left = Dots(text->x) - cell.left, right = cell.right - (Dots(text->x) + 100);
    const int top = Dots(text->y) - cell.top, bottom = cell.bottom - (Dots(text->y) + 40);
    EXPECT_NEAR(left, right, 2);
    EXPECT_NEAR(top, bottom, 2);
    EXPECT_TRUE(Doc().IsModified());

    // Tie on a tied text changes nothing; the toggle unties it at the centre code.
    const int x = Dots(text->x);
    view_.pageCells.OnTieObject();
    EXPECT_EQ(text->frameKind, kAttachCell);
    EXPECT_EQ(Dots(text->x), x);
    // Unlike OnTieObject, which leaves a tied text as it is, the toggle with the same code unties
    // it. The position code and the place on the page survive, so only frameKind tells that the
    // text is free.
    view_.pageCells.TogglePageCellPlacement(Doc(), 4);
    EXPECT_EQ(text->frameKind, kAttachNone);
    EXPECT_EQ(text->value79, 4);
    EXPECT_FALSE(IsObjectAttached(KindText, text));
    EXPECT_EQ(Dots(text->x), x);
}

// The codes number a 3 x 3 grid row by row: 0 is top left, 2 top right, 4 the centre, 6 bottom
// left and 8 bottom right. The edge a text sits at is the one with less room beside it.
TEST_F(PageCellPlacement, PositionCodesPutTheTextAtTheCellsEdges)
{
    struct Case {
        int code;
        bool atLeft, atRight, atTop, atBottom;
    };
    const Case cases[] = {
        {0, true, false, true, false},
        {2, false, true, true, false},
        {6, true, false, false, true},
        {8, false, true, false, true},
    };
    Box();
    for (const Case& c : cases) {
        // Each case ties a fresh text, because toggling one that is already tied would take it out
        // of the cell.
        CFormText* text = Text(120, 130);
        Select(text, KindText);
        view_.pageCells.TogglePageCellPlacement(Doc(), c.code);
        ASSERT_EQ(text->frameKind, kAttachCell) << c.code;
        const CellArea cell = PlacedCellArea(Doc(), *text);
        const int left = Dots(text->x) - cell.left, right = cell.right - (Dots(text->x) + 100);
        const int top = Dots(text->y) - cell.top, bottom = cell.bottom - (Dots(text->y) + 40);
        EXPECT_EQ(left < right, c.atLeft) << c.code;
        EXPECT_EQ(right < left, c.atRight) << c.code;
        EXPECT_EQ(top < bottom, c.atTop) << c.code;
        EXPECT_EQ(bottom < top, c.atBottom) << c.code;
        EXPECT_GE(left, 0);
        EXPECT_GE(right, 0);
    }
}

// The column starts at 900 dots, more than twice the cell's 398, and tying narrows it to the cell
// instead of letting the text run over the border.
TEST_F(PageCellPlacement, AWrappedTextWiderThanItsCellTakesTheCellsWidth)
{
    Box();
    CFormText* text = Text(120, 130);
    text->SetColumnWidth(Doc(), 900, 0);
    Select(text, KindText);

    view_.pageCells.OnTieObject();
    // The column record is asserted first because the next line reads through it.
    ASSERT_TRUE(text->columns);
    EXPECT_NEAR(Dots(text->columns->widths[0]), 398, 2);
    EXPECT_EQ(text->frameKind, kAttachCell);
}

// The box ends at (500, 300), so no cell lies under a text at (1500, 1500). The command must then
// leave both the attachment and the coordinates alone.
TEST_F(PageCellPlacement, WithoutACellNothingMovesAndNothingIsTied)
{
    Box();
    CFormText* text = Text(1500, 1500);
    Select(text, KindText);
    view_.pageCells.OnTieObject();
    EXPECT_EQ(text->frameKind, kAttachNone);
    EXPECT_EQ(Dots(text->x), 1500);
    EXPECT_EQ(Dots(text->y), 1500);
}

TEST_F(PageCellPlacement, AnImageIsPlacedInItsCellAndOutAgain)
{
    Box();
    CFormImage* image = Doc().AddNewImage(0);
    image->xPos = CellDots(150);
    image->yPos = CellDots(150);
    image->pixelWidth = 60;
    image->pixelHeight = 30;
    image->CalcBounds(Doc());
    // The rectangle is checked to have a width first; the comparisons of left and right room below
    // would mean little for an empty image.
    const int width = image->objectRect.right - image->objectRect.left;
    ASSERT_GT(width, 0);
    Select(image, KindImage);

    view_.pageCells.OnTieObject();
    EXPECT_EQ(image->placement, 1u);
    EXPECT_EQ(image->boxPosition, 4u);
    const CellArea cell = PlacedCellArea(Doc(), *image);
    EXPECT_NEAR(image->objectRect.left - cell.left, cell.right - image->objectRect.right, 2);

    // The ribbon's Top-Left puts it into the cell's top-left corner.
    view_.placement.ApplyPositionIndex(0, 0);
    EXPECT_EQ(image->boxPosition, 0u);
    EXPECT_LT(image->objectRect.left - cell.left, cell.right - image->objectRect.right);
    EXPECT_LT(image->objectRect.top - cell.top, cell.bottom - image->objectRect.bottom);

    // The image now sits at code 0, yet toggling with code 4 unties it and does not move it to the
    // centre.
    view_.pageCells.TogglePageCellPlacement(Doc(), 4);
    EXPECT_EQ(image->placement, 0u);
}

// The boxes start at 100 and 700, so the second text must land in the cell starting at 701, which
// shows that each member finds its own cell.
TEST_F(PageCellPlacement, AGroupIsPlacedMemberByMemberInOneUndoStep)
{
    Box();
    Box(700);
    CFormText* a = Text(120, 130);
    CFormText* b = Text(720, 130);
    Doc().GroupMembers[0].Add({a, KindText, {}});
    Doc().GroupMembers[0].Add({b, KindText, {}});
    view_.editMode = EditMode::Selection;
    const auto before = Doc().UndoLevel;

    view_.pageCells.OnTieObject();
    EXPECT_EQ(a->frameKind, kAttachCell);
    EXPECT_EQ(b->frameKind, kAttachCell);
    EXPECT_NEAR(PlacedCellArea(Doc(), *b).left, 701, 2);
    EXPECT_NE(Doc().UndoLevel, before);
    view_.undo.OnEditUndo();
    // The text is fetched again from the document's list, so the check does not rely on the old
    // pointer still being valid after the undo.
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().front()->frameKind, kAttachNone);
}

TEST_F(PageCellPlacement, FitToBoxTiesAnImageToTheBoxItLiesOnAndLetsGoOfTheFitAgain)
{
    CFormImage& probe = Image(0, 0);
    // The probe shows how many dots a 60 x 30 pixel image takes up. Its size is copied before
    // RemoveImage, since the reference must not be used afterwards.
    const int w = probe.objectRect.right - probe.objectRect.left, h = probe.objectRect.bottom - probe.objectRect.top;
    ASSERT_GT(w, 0);
    Doc().RemoveImage(&probe);
    // A box just where the image lies, with a 3-dot border.
    CFormBox* box = Doc().AddNewBox(0);
    box->x = CellDots(1002);
    box->y = CellDots(998);
    box->width = CellDots(w + 2);
    box->height = CellDots(h);
    box->borderWidth = 3;
    box->CalcBounds(Doc());
    box->NormalizeBounds(Doc(), true);
    CFormImage& image = Image(1000, 1000);
    // The scale is changed after the bounds were worked out, so the image still carries the
    // rectangle that matches the box. Fitting has to bring 1500 back to 1000.
    image.xScale = image.yScale = 1500;
    image.boxPosition = 5;
    Select(&image, KindImage);

    view_.pageCells.OnScaleToBox();
    EXPECT_EQ(image.fitToFrame, 1);
    EXPECT_EQ(image.placement, 1u);
    // The expected 1002 is the box's x, not the image's own 1000.
    EXPECT_EQ(Dots(image.frameSizeX), 1002);
    EXPECT_EQ(image.boxInsets[0], 3);
    EXPECT_EQ(image.xScale, 1000);
    // Code 5 is the middle row's right column and 3 its left one, so fitting keeps the row and
    // changes only the column.
    EXPECT_EQ(image.boxPosition, 3u) << "a fitted image keeps to the left column";
    EXPECT_TRUE(ui_.MessageBoxes().empty());

    // Running the command again ends the fit but not the tie, so fitToFrame and placement have to
    // be tracked as separate states.
    view_.pageCells.OnScaleToBox();
    EXPECT_EQ(image.fitToFrame, 0);
    EXPECT_EQ(image.placement, 1u) << "still tied";
}

TEST_F(PageCellPlacement, FitToBoxWithoutABoxMakesOneOnlyWhenTheUserAgrees)
{
    CFormImage& image = Image(1500, 1500);
    Select(&image, KindImage);
    // The answer is queued before the command runs, because the question is asked and answered
    // inside OnScaleToBox.
    ui_.AnswerMessageBox(IDNO);
    view_.pageCells.OnScaleToBox();
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Box to tie item to could not be found. Should a box be created?");
    EXPECT_EQ(image.fitToFrame, 0);
    EXPECT_EQ(image.placement, 0u);
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 0);

    ui_.AnswerMessageBox(IDYES);
    view_.pageCells.OnScaleToBox();
    ASSERT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1);
    const CFormBox& made = *Doc().ListOf<CFormBox>().Objects().front();
    EXPECT_EQ(Dots(made.x), 1500);
    // The box made for the image starts at the image's x and has no border, so it adds no visible
    // frame to the page.
    EXPECT_EQ(made.borderWidth, 0);
    EXPECT_EQ(image.fitToFrame, 1);
    EXPECT_EQ(image.placement, 1u);
    EXPECT_EQ(image.fitWidth, Dots(made.width));
}

}  // namespace
