// Where the in-place editor opens: its page rectangle from the object's
// position, frame and measure by the object's turn, and how it is kept on
// the visible part of the view.

#include <gtest/gtest.h>

#include "view/InPlaceEditRect.h"

namespace {

// Compares the four edges exactly, with no tolerance, so a result that is off by one unit through
// rounding fails its case.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 100 x 40 text at (300, 200) on a grid at (50, 30), its bottom at 240.
InPlaceEditExtent Extent(int rotation)
{
    // Position and bottom are relative to the grid origin, so page coordinates add it: x 300 + 50
    // = 350, y 200 + 30 = 230 and bottom 240 + 30 = 270.
    InPlaceEditExtent e;
    e.x = 300;
    e.y = 200;
    e.bottom = 240;
    e.measuredWidth = 100;
    e.measuredHeight = 40;
    e.gridOrigin = {50, 30};
    e.rotation = rotation;
    return e;
}

TEST(InPlaceEditRect, ThePageRectangleFollowsTheTurnFrameAndMeasure)
{
    struct Case {
        const char* what;
        InPlaceEditExtent extent;
        RECT expected;
    };
    // Takes the extent by value, so a change made for one case never reaches another.
    auto with = [](InPlaceEditExtent e, auto change) {
        change(e);
        return e;
    };
    // A frame width of 180 lies between 100 and 200 and gives a right edge of 350 + 180 = 530,
    // while 99 and 201 fall back to the measure. A half turn ends at the position, so its left
    // edge is 350 - 100 = 250. With x = 20 and y = 5 it would start at 70 - 100 = -30 and 35 - 40
    // = -5, and is moved to 0 without shrinking.
    const Case cases[] = {
        {"upright: from the position, down to the bottom", Extent(0), {350, 230, 450, 270}},
        {"a frame between the measure and twice it is taken",
         with(Extent(0), [](auto& e) { e.frameWidth = 180; }), {350, 230, 530, 270}},
        {"a frame over twice the measure is not",
         with(Extent(0), [](auto& e) { e.frameWidth = 201; }), {350, 230, 450, 270}},
        {"a frame narrower than the measure is not",
         with(Extent(0), [](auto& e) { e.frameWidth = 99; }), {350, 230, 450, 270}},
        {"the frame height, and the lower of bottom and y + height",
         with(Extent(0), [](auto& e) { e.frameHeight = 90; }), {350, 230, 450, 320}},
        {"the object's bottom below y + height",
         with(Extent(0), [](auto& e) { e.bottom = 400; }), {350, 230, 450, 430}},
        {"a quarter turn opens to the left of the position", Extent(1), {250, 230, 350, 270}},
        {"a half turn to the left and above", Extent(2), {250, 190, 350, 230}},
        {"a three-quarter turn rises by the measured height",
         with(Extent(3), [](auto& e) { e.frameHeight = 90; }), {250, 190, 350, 230}},
        {"a half turn rises by the frame height",
         with(Extent(2), [](auto& e) { e.frameHeight = 90; }), {250, 140, 350, 230}},
        {"pushed back onto the page at the left and top",
         with(Extent(2), [](auto& e) { e.x = 20; e.y = 5; }), {0, 0, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT got = InPlaceEditPageRect(c.extent);
        EXPECT_TRUE(SameRect(got, c.expected)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

TEST(InPlaceEditRect, TheEditorIsMovedBackOntoTheVisibleArea)
{
    const RECT visible{1000, 500, 2000, 1500};
    struct Case {
        const char* what;
        RECT rect;
        RECT expected;
    };
    // The size is kept in each case. The overrun passes the visible area by 100 and 50 and moves
    // back by just that. The last rectangle, 1150 by 1250, is larger than the area: it would have
    // to move by 200 and 300 but stops after 50, at the visible left and top.
    const Case cases[] = {
        {"inside stays", {1100, 600, 1300, 700}, {1100, 600, 1300, 700}},
        {"negative edges move to 0", {-50, -20, 150, 80}, {0, 0, 200, 100}},
        {"an overrun moves it back", {1900, 1450, 2100, 1550}, {1800, 1400, 2000, 1500}},
        {"never past the visible edge", {1050, 550, 2200, 1800}, {1000, 500, 2150, 1750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT got = KeepInPlaceEditVisible(c.rect, visible);
        EXPECT_TRUE(SameRect(got, c.expected)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

}  // namespace
