// Objects a drag left partly off the page are pulled back onto it.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// The stored values count thousandths of a dot, so 3000 dots become 3000000.
value_unit PullDots(int32_t dots) { return At(dots * 1000); }

class PullIntoPage : public ModelFixture {
protected:
    PullIntoPage()
    {
        Doc().PageSetup.pageWidth = PullDots(3000);
        Doc().PageSetup.pageHeight = PullDots(2000);
        view_.SetDocument(&Doc());
        view_.OnPrepareDC(dc_);
    }
    int Dots(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }

    CDravikView view_;
    CDC dc_;
};

TEST_F(PullIntoPage, ATextHalfOffTheRightEdgeEndsOnIt)
{
    CFormText* text = Doc().AddNewText(0);
    text->x = PullDots(2900);
    text->y = PullDots(-30);
    text->measuredWidth = 300;
    text->measuredHeight = 50;
    text->CalcBounds(Doc());
    view_.editFinish.PullObjectIntoPage(dc_, Doc(), text, KindText);
    // 2900 + 300 ends at 3200, which is 200 past the page width of 3000, so x drops to 2700. The
    // top at -30 rises to 0 in the same call.
    EXPECT_EQ(Dots(text->x), 2700);
    EXPECT_EQ(Dots(text->y), 0);
    // The display rectangle has to follow the move: 2700 + 300 = 3000.
    EXPECT_EQ(text->displayRect.right, 3000);
}

TEST_F(PullIntoPage, ShapesComeBackWhole)
{
    struct Case {
        int x, width;
        int expected;
    };
    // Inside stays; over the right edge moves left; wider than the page ends at 0.
    for (const Case& c : {Case{100, 500, 100}, Case{2800, 500, 2500}, Case{100, 3500, 0}, Case{-40, 500, 0}}) {
        // 2800 + 500 overshoots by 300, which gives 2500. A width of 3500 cannot fit in 3000, so
        // the shift stops at 0 and the box still hangs over on the right.
        SCOPED_TRACE(c.x);
        CFormBox* box = Doc().AddNewBox(0);
        box->x = PullDots(c.x);
        box->y = PullDots(100);
        box->width = PullDots(c.width);
        box->height = PullDots(100);
        box->CalcBounds(Doc());
        view_.editFinish.PullObjectIntoPage(dc_, Doc(), box, KindBox);
        EXPECT_EQ(Dots(box->x), c.expected);
        // The pull moves a box but does not shrink it, even when it is wider than the page.
        EXPECT_EQ(Dots(box->width), c.width);
    }

    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = PullDots(2950);
    circle->centreY = PullDots(30);
    circle->radius = PullDots(100);
    circle->CalcBounds(Doc());
    view_.editFinish.PullObjectIntoPage(dc_, Doc(), circle, KindCircle);
    // A circle is placed by its centre, so the radius counts: 2950 + 100 is 50 too far right and
    // gives 2900, and 30 - 100 is 70 above the page and gives 100.
    EXPECT_EQ(Dots(circle->centreX), 2900);
    EXPECT_EQ(Dots(circle->centreY), 100);
}

// A path moves as a whole and never past the page's left or top edge.
TEST_F(PullIntoPage, APathMovesAsAWholeAndStopsAtTheEdge)
{
    CFormPath* path = Doc().AddNewPath(0);
    for (const POINT p : {POINT{100, 100}, POINT{3200, 300}, POINT{1500, 2100}})
        path->points.push_back({PullDots(p.x), PullDots(p.y)});
    path->NormalizeBounds(Doc(), false);
    view_.editFinish.PullObjectIntoPage(dc_, Doc(), path, KindPath);
    // The points span 100 to 3200, which is 200 too far right, but just 100 dots are free on the
    // left. The shift stops there, so 100 becomes 0 and 3200 becomes 3100, still past the edge.
    // Vertically, 2100 needs exactly the 100 dots that are free and ends on 2000.
    EXPECT_EQ(Dots(path->points[0].x), 0);
    EXPECT_EQ(Dots(path->points[1].x), 3100);
    EXPECT_EQ(Dots(path->points[0].y), 0);
    EXPECT_EQ(Dots(path->points[2].y), 2000);
}


class HandleDragDataBox : public ModelFixture {};

// A data box keeps no free-resize flag: its handles leave it as it was.
TEST_F(HandleDragDataBox, ADataBoxDoesNotFollowItsHandles)
{
    CDravikDoc& doc = Doc();
    doc.PageSetup.pageWidth = PullDots(3000);
    doc.PageSetup.pageHeight = PullDots(2000);
    CDravikView view;
    view.SetDocument(&doc);
    CDC dc;
    view.OnPrepareDC(dc);
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = PullDots(200);
    box->y = PullDots(200);
    box->measuredWidth = 300;
    box->measuredHeight = 60;
    box->CalcBounds(doc);
    box->NormalizeBounds(doc, false);
    view.selectedObject = box;
    view.selectedKind = KindDataBox;
    // Taken after the bounds are computed, so this is the state the drag must keep.
    const RECT before = box->displayRect;
    const POINT pointer{900'000, 700'000};
    // The drag runs once as a move in progress and once as the final step, since neither may
    // change the box. The pointer at (900, 700) dots lies far from a box that starts at 200 and
    // measures 300 by 60, so a box that followed it would show.
    for (const bool final : {false, true})
        view.editFinish.ApplyHandleDrag(dc, doc, pointer, pointer, final, 6);
    EXPECT_EQ(box->displayRect.left, before.left);
    EXPECT_EQ(box->displayRect.right, before.right);
    EXPECT_EQ(box->displayRect.bottom, before.bottom);
    EXPECT_EQ(box->measuredWidth, 300);
    EXPECT_EQ(ResolveValueUnitDots(doc, box->boxWidth), 0);
}

}  // namespace
