// Mouse gestures that run through several editing blocks: the press, the
// moves and the release sent as the window sends them, and what the form
// and the view hold afterwards.

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/MeasurementValues.h"
#include "model/CFormLine.h"
#include "view/ViewMouseFixture.h"

namespace {

class ViewSeams : public ViewMouseFixture {
protected:
    void Move(int x, int y, WPARAM keys = kLeft) { view_.SendMessage(0x0200, keys, At(x, y)); }
    void Release(int x, int y) { view_.SendMessage(0x0202, 0, At(x, y)); }
    void Gesture(POINT from, std::initializer_list<POINT> moves, WPARAM keys = 0)
    {
        Press(from.x, from.y, keys);
        POINT last = from;
        for (const POINT p : moves) {
            Move(p.x, p.y, kLeft | keys);
            last = p;
        }
        Release(last.x, last.y);
    }
    // A click on a side of an object makes it the selection.
    void Select(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
};

TEST_F(ViewSeams, CtrlDragLeavesACopyWhereTheObjectWasAndMovesTheObject)
{
    CFormBox* box = AddBox(100, 100, 100, 100);
    Select(125, 200);  // the bottom side, off its handle
    Gesture({125, 200}, {{145, 200}, {225, 200}, {325, 200}}, kControl);
    ASSERT_EQ(Doc().ListOf<CFormBox>().GetCount(), 2);
    EXPECT_EQ(box->objectRect.left, 300) << "the dragged box itself moves";
    const CFormBox* other = Doc().ListOf<CFormBox>().GetHead() == box ? Doc().ListOf<CFormBox>().GetTail() : Doc().ListOf<CFormBox>().GetHead();
    ASSERT_NE(other, box);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), other->x), 100);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), other->width), 100);
    EXPECT_NE(other->objectNumber, box->objectNumber) << "the copy has its own number";
    EXPECT_FALSE(view_.mouseTracking.copyDragging);
}

TEST_F(ViewSeams, AFlatBoxBecomesALineOnRelease)
{
    view_.tools.ArmTool(KindBox);
    Gesture({100, 300}, {{200, 302}, {400, 302}});
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 0);
    ASSERT_EQ(Doc().ListOf<CFormLine>().GetCount(), 1);
    EXPECT_EQ(view_.selectedKind, KindLine);
    EXPECT_EQ(view_.selectedObject, Doc().ListOf<CFormLine>().GetHead());
}

TEST_F(ViewSeams, AHandleDragResizesTheBoxAndCutsARoundingThatNoLongerFits)
{
    CFormBox* box = AddBox(100, 100, 300, 200);
    box->cornerMask = 15;
    box->radius = 60;
    Select(250, 300);
    ASSERT_EQ(view_.selectedObject, box);
    Doc().SetModifiedFlag(false);
    // The right edge handle, dragged in to leave a box 100 dots wide.
    Gesture({400, 200}, {{300, 200}, {200, 200}});
    EXPECT_EQ(box->objectRect.right, 200);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box->width), 100);
    EXPECT_EQ(box->radius, 50);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_FALSE(view_.mouseTracking.handleDragging);
}

TEST_F(ViewSeams, ARightPressDuringAMovePutsTheObjectBack)
{
    CFormBox* box = AddBox(100, 100, 100, 100);
    Select(125, 200);  // the bottom side, off its handle
    Press(125, 200);
    Move(145, 200);
    Move(225, 200);
    ASSERT_NE(box->objectRect.left, 100);
    RightPress(225, 200, kLeft);
    EXPECT_EQ(box->objectRect.left, 100);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box->x), 100);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
}

TEST_F(ViewSeams, TheZoomAreaToolZoomsToItsRectangleAndHandsBackTheTool)
{
    view_.zoomScroll.OnSize(0, 400, 300);
    view_.zoomScroll.ToggleZoomAreaTool();
    ASSERT_EQ(view_.toolMode, ViewZoomScroll::kZoomAreaTool);
    const double before = view_.zoomScroll.GetZoomFactor();
    Gesture({100, 100}, {{150, 120}, {300, 200}});
    EXPECT_GT(view_.zoomScroll.GetZoomFactor(), before);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomCustom);
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
}

TEST_F(ViewSeams, WithGridSnapACircleCornerHandleMakesRadiiOfWholeGridCellsOnly)
{
    frame_.m_Preferences.OptionWords[0] |= 0x1;  // "Grid Snap"
    Doc().GridCellWidth = Doc().GridCellHeight = 30'000;
    CFormCircle* circle = AddCircle(300, 300, 60);
    view_.selectedObject = circle;
    view_.selectedKind = KindCircle;
    CDC dc;
    view_.OnPrepareDC(dc);
    struct Case {
        POINT offset;  // pointer from the centre, dots
        int radius;
    };
    // The diagonal handle lands on the snapped circle to within a dot.
    for (const Case c : {Case{{70, 50}, 90}, Case{{30, 25}, 30}, Case{{100, 100}, 150}, Case{{44, 0}, 30}}) {
        const POINT pointer{(300 + c.offset.x) * 1000, (300 + c.offset.y) * 1000};
        view_.editFinish.ApplyHandleDrag(dc, Doc(), pointer, pointer, false, 6);
        EXPECT_NEAR(circle->radiusDots, c.radius, 1) << c.offset.x << "," << c.offset.y;
    }
}

}  // namespace
