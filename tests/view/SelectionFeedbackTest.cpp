// The marks of the selection: how many handles, where they lie, and that
// drawing them a second time gives the screen back.

#include <gtest/gtest.h>

#include <memory>

#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"

namespace {

// Draws selection marks onto an in-memory page of 600 by 600 pixels and checks them in two ways.
// Each drawing call leaves its handle rectangles in the view's hitTesting.handleRects, where the
// tests count and measure them. The pixels are compared with a copy of the page taken before the
// marks, because drawing the same marks a second time must restore it. Tests that select through
// SelectObjectWithFeedback set the view's selectedKind first, since that call receives only the
// object.
class SelectionFeedback : public ModelFixture {
protected:
    SelectionFeedback()
        : page_(std::make_shared<platform::PixelImage>(600, 600, RGB(255, 255, 255))),
          dc_(std::make_shared<platform::PainterSurface>(page_))
    {
        view_.SetDocument(&Doc());
        // A pattern under the marks, so that a mark left behind shows.
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 600; ++x)
                page_->SetPixel(x, y, RGB(x % 256, 40, 200));
    }

    // Compares pixel by pixel and stops at the first difference. The argument has to be a copy of
    // the image made before drawing, not another pointer to the same page.
    bool PageIs(const platform::PixelImage& before) const
    {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                if (page_->Pixel(x, y) != before.Pixel(x, y))
                    return false;
        return true;
    }

    // Must stay declared above dc_: members are built in declaration order, and the surface given
    // to dc_ is made from this image.
    std::shared_ptr<platform::PixelImage> page_;
    CDC dc_;
    CDravikView view_;
};

TEST_F(SelectionFeedback, SmallRectanglesGetFourHandlesLargerOnesEight)
{
    // At one pixel a dot, h = 5 and o = 1: corners need half sizes above 12.
    struct Case {
        RECT rect;
        size_t handles;
    };
    // Both directions are tried at the limit. A width of 24 has a half size of 12 and gets 4
    // handles; 26 has 13 and gets 8. The last two cases repeat this for the height.
    for (const Case c : {Case{{100, 100, 124, 200}, 4}, {{100, 100, 126, 200}, 8}, {{100, 100, 200, 124}, 4},
                         {{100, 100, 200, 126}, 8}}) {
        view_.selection.DrawRectHandles(dc_, {c.rect.left, c.rect.top}, {c.rect.right, c.rect.bottom}, true, false, false);
        // The exact count on each pass also shows that a call replaces the recorded handles and
        // does not add to them.
        EXPECT_EQ(view_.hitTesting.handleRects.size(), c.handles) << c.rect.right << "x" << c.rect.bottom;
    }
    // These are the handles of the last case. Index 0 is the left one, centred on x = 100: it runs
    // from 100 - 5 = 95 to 100 + 5 + 1 = 106, the right edge being exclusive. Index 4 is the
    // top-left corner.
    const RECT left = view_.hitTesting.handleRects[0];
    EXPECT_EQ(left.left, 95);
    EXPECT_EQ(left.right, 106);
    const RECT topLeft = view_.hitTesting.handleRects[4];
    EXPECT_EQ(topLeft.top, 95);
    EXPECT_EQ(topLeft.bottom, 106);
}

// The limit lies between radius 17, which gives 4 handles, and 18, which gives 8.
TEST_F(SelectionFeedback, CirclesGetTheirDiagonalHandlesAboveThreeTimesTheHandle)
{
    view_.selection.DrawCircleHandles(dc_, {300, 300}, 17, true, false);
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 4u);
    view_.selection.DrawCircleHandles(dc_, {300, 300}, 18, true, false);
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 8u);
    EXPECT_EQ(view_.hitTesting.handleRects[2].top, 300 - 1 - 5) << "the right handle reaches its pixel up";
}

TEST_F(SelectionFeedback, AClosedPathShowsOneHandleFewerThanItsPoints)
{
    CFormPath* path = Doc().AddNewPath(0);
    // Coordinates are stored in thousandths of a dot, so 100 becomes 100000. The fourth point
    // repeats the first, which is what closes this path.
    for (const POINT p : {POINT{100, 100}, {200, 100}, {200, 200}, {100, 100}})
        path->points.push_back({At(p.x * 1000), At(p.y * 1000)});
    view_.selection.DrawPathHandles(dc_, Doc(), *path, true, false);
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 3u);
    // Without the repeated point the path is open, and its three remaining points get a handle
    // each: again 3, but for another reason.
    path->points.pop_back();
    view_.selection.DrawPathHandles(dc_, Doc(), *path, true, false);
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 3u);
    // With the last argument true a single handle is left. Its left edge is 200 - 5 = 195; the
    // first point, at x = 100, would have given 95.
    view_.selection.DrawPathHandles(dc_, Doc(), *path, true, true);
    ASSERT_EQ(view_.hitTesting.handleRects.size(), 1u);
    EXPECT_EQ(view_.hitTesting.handleRects[0].left, 195);
}

TEST_F(SelectionFeedback, DrawingTheMarksAgainGivesTheScreenBack)
{
    CFormText* text = Doc().AddNewText(0);
    text->displayRect = {150, 150, 350, 260};
    // Copies the whole image before any mark is drawn; the comparisons below depend on that
    // moment.
    const platform::PixelImage before = *page_;
    view_.selectedKind = KindText;
    view_.selection.SelectObjectWithFeedback(dc_, Doc(), text);
    EXPECT_FALSE(PageIs(before));
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 8u);
    EXPECT_EQ(view_.selectedObject, text);
    EXPECT_EQ(CRect(view_.editFinish.selectionTimeRect), CRect(150, 150, 350, 260)) << "the place it was selected at";
    view_.selection.RedrawSelectionFeedback(dc_, Doc(), text, true);
    EXPECT_TRUE(PageIs(before));

    // The group's handles likewise (its marquee is drawn plainly).
    Doc().GroupRect = {100, 100, 400, 300};
    dc_.SelectStockObject(NULL_BRUSH);
    // This mode gives the old pixel back when the same shape is drawn twice. DrawGroupHandles is
    // used here with the brush and mode the caller has set, so both are chosen before the first
    // call and kept for the second.
    dc_.SetROP2(R2_NOTXORPEN);
    view_.selection.DrawGroupHandles(dc_, Doc(), true);
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 8u);
    EXPECT_FALSE(PageIs(before));
    view_.selection.DrawGroupHandles(dc_, Doc(), false);
    EXPECT_TRUE(PageIs(before));
}

// Both lists work as sorted toggles: a number that is absent is inserted in its place, one already
// present is taken out.
TEST_F(SelectionFeedback, HighlightedHandlesStayAscendingAndToggleOff)
{
    CFormText* text = Doc().AddNewText(0);
    text->displayRect = {150, 150, 350, 260};
    view_.selectedKind = KindText;
    view_.selectedObject = text;
    for (const int handle : {5, 2, 7, 2, 0})
        view_.selection.ToggleHighlightedHandle(dc_, Doc(), handle);
    // Step by step: {5}, {2,5}, {2,5,7}, then the second 2 removes it, {5,7}, and 0 goes to the
    // front.
    EXPECT_EQ(view_.highlightedHandles, (std::vector<int>{0, 5, 7}));
    for (const uint16_t instance : {3, 1, 4, 1})
        view_.selection.ToggleSelectedRepeat(dc_, Doc(), instance);
    // The same for repeats: {3}, {1,3}, {1,3,4}, and the second 1 leaves {3,4}.
    EXPECT_EQ(view_.selectedRepeats, (std::vector<uint16_t>{3, 4}));
}

TEST_F(SelectionFeedback, TheGroupRectangleIsTheUnionOfItsMembers)
{
    CFormBox* a = Doc().AddNewBox(0);
    a->displayRect = {100, 100, 200, 150};
    CFormText* b = Doc().AddNewText(0);
    b->displayRect = {250, 80, 300, 400};
    Doc().GroupMembers[0].Add({a, KindBox});
    Doc().GroupMembers[0].Add({b, KindText});
    view_.selection.DrawGroupSelectionFeedback(dc_, Doc(), true, true);
    // The smallest left and top and the largest right and bottom: left 100 and top 80 come from
    // different members, right 300 and bottom 400 both from the text.
    EXPECT_EQ(CRect(Doc().GroupRect), CRect(100, 80, 300, 400));
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 8u);
    // Clearing has to empty both the rectangle and the member list.
    view_.selection.ClearGroupSelection(dc_, Doc(), true);
    EXPECT_TRUE(CRect(Doc().GroupRect).IsRectEmpty());
    EXPECT_EQ(Doc().GroupMembers[0].GetSize(), 0);
}

}  // namespace

namespace {

// The box covers (100,100) to (400,300) in dots, and the circle has its centre at (300,300) with
// radius 150. Their handles therefore lie at points that tell the two containers apart.
TEST_F(SelectionFeedback, AnAttachedItemMarksItsContainerInBlueWithoutRecordingIt)
{
    CFormBox* box = Doc().AddNewBox(0);
    box->x = box->y = value_unit::Resolved(100000, 0);
    box->width = value_unit::Resolved(300000, 0);
    box->height = value_unit::Resolved(200000, 0);
    box->cornerMask = 0;
    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = circle->centreY = value_unit::Resolved(300000, 0);
    circle->radius = value_unit::Resolved(150000, 0);
    CFormText* text = Doc().AddNewText(0);
    text->displayRect = {200, 180, 260, 220};
    // Cannot be fooled by the background: the page is white, and the pattern's pixels have a green
    // part of 40, so neither equals this blue.
    const auto blueAt = [&](int x, int y) { return page_->Pixel(x, y) == RGB(0, 0, 255); };

    text->attachment.kind = KindBox;
    // The link is an index among the containers of the given kind, so 0 means the first box here
    // and, once the kind is changed below, the first circle.
    text->attachment.link1 = 0;
    const platform::PixelImage before = *page_;
    view_.selectedKind = KindText;
    view_.selection.SelectObjectWithFeedback(dc_, Doc(), text);
    EXPECT_EQ(view_.hitTesting.handleRects.size(), 8u) << "only the item's own handles are recorded";
    EXPECT_TRUE(blueAt(100, 100)) << "the box's top-left handle";
    EXPECT_TRUE(blueAt(400, 300)) << "the box's bottom-right handle";
    // The second drawing must take away the container's blue handles along with the text's own.
    view_.selection.RedrawSelectionFeedback(dc_, Doc(), text, true);
    EXPECT_TRUE(PageIs(before));

    text->attachment.kind = KindCircle;
    view_.selectedKind = KindText;
    view_.selection.SelectObjectWithFeedback(dc_, Doc(), text);
    EXPECT_TRUE(blueAt(300, 150)) << "the circle's top handle";
    EXPECT_TRUE(blueAt(450, 300)) << "the circle's right handle";
    // (150,150) is the corner of the square around the circle, where a rectangle's handle would
    // be.
    EXPECT_FALSE(blueAt(150, 150)) << "no box corner for a circle";
    view_.selection.RedrawSelectionFeedback(dc_, Doc(), text, true);
    EXPECT_TRUE(PageIs(before));

    text->attachment.link1 = 5;  // a container that is gone draws nothing
    view_.selectedKind = KindText;
    view_.selection.SelectObjectWithFeedback(dc_, Doc(), text);
    EXPECT_FALSE(blueAt(300, 150));
}

}  // namespace
