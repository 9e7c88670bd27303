/*
 * Checks the PDF calls the generator issues for lines, boxes, circles and paths, along with the
 * geometry helpers behind them. Shapes are given in dots and recorded in points, at 0.24 points a
 * dot, so 100 dots become 24. The recorder and the generator's drawing state last through a test,
 * so cases that share them clear the recorder between draws, and reset the state where a setting
 * must be sent again. The helpers for side regions, circle sectors and path corners are called
 * directly and need no recorder.
 */
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "pdf/render/ShapeGeometry.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Shapes : public RenderFixture {
protected:
    // Leaves out calls that begin with DPLSet or DPLAddSeparation, so that a test can list the
    // exact drawing sequence without the colour, width and dash calls around it. rfind with
    // position 0 matches only at the start of the string.
    std::vector<std::string> Drawing() const
    {
        std::vector<std::string> out;
        for (const std::string& c : pdf_.calls)
            if (c.rfind("DPLSet", 0) != 0 && c.rfind("DPLAddSeparation", 0) != 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(Shapes, LinesGetSquareEndsAlongTheirAxis)
{
    struct Case {
        DotPoint start, end;
        int16_t width;
        const char* expected;
    };
    // Horizontal and vertical lines grow at both ends by half the width in whole dots: 9 / 2 gives
    // 4, and 10 gives 5, so 100 becomes 95 dots, or 22.8 points. The diagonal keeps its ends.
    const Case cases[] = {
        {{100, 50}, {200, 50}, 9, "DPLDrawLine 23.04 12 48.96 12"},  // 96 to 204 dots
        {{200, 50}, {100, 50}, 9, "DPLDrawLine 23.04 12 48.96 12"},  // taken in increasing order
        {{50, 100}, {50, 200}, 10, "DPLDrawLine 12 22.8 12 49.2"},
        {{0, 0}, {100, 100}, 9, "DPLDrawLine 0 0 24 24"},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        generator_.DrawLineSegment(c.start, c.end, c.width, 0, 0, false);
        EXPECT_THAT(Drawing(), ElementsAre(c.expected));
    }
}

TEST_F(Shapes, DashPatternsFollowTheWidth)
{
    struct Case {
        int16_t width;
        int32_t style;
        const char* expected;  // null: no dash call
    };
    const Case cases[] = {
        {20, 1, "DPLSetLineDash 8 8"},
        {20, 2, "DPLSetLineDash 3 6"},
        {4, 1, "DPLSetLineDash 4 4"},
        {4, 2, "DPLSetLineDash 1 2"},
        {20, 0, nullptr},  // solid is the page's default
    };
    for (const Case& c : cases) {
        // Without the reset, a dash pattern equal to the one already set would not be sent again.
        // It comes before Clear so that none of its own calls are counted.
        generator_.ResetDrawingState(true);
        pdf_.Clear();
        generator_.DrawLineSegment({0, 0}, {100, 0}, c.width, c.style, 0, false);
        if (c.expected)
            EXPECT_THAT(pdf_.Named("DPLSetLineDash"), ElementsAre(c.expected)) << c.width << " " << c.style;
        else
            EXPECT_THAT(pdf_.Named("DPLSetLineDash"), IsEmpty());
    }
}

TEST_F(Shapes, RepeatedLinesSetTheirStateOnce)
{
    const int red = AddRgb(PackRgb(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        generator_.DrawLineSegment({0, i * 10}, {100, i * 10}, 3, 1, red, false);
    EXPECT_EQ(pdf_.Named("DPLSetLineColor").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLSetLineWidth").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLSetLineDash").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLDrawLine").size(), 3u);
}

TEST_F(Shapes, SuppressedSeparationLeavesOutTintedWhite)
{
    const int tintedWhite = AddRgb(PackRgb(255, 255, 255), 50);
    generator_.separationSuppress = true;
    // A suppressed line still returns 1, and not even its colour or width reaches the page.
    EXPECT_EQ(generator_.DrawLineSegment({0, 0}, {100, 0}, 3, 0, tintedWhite, true), 1);
    EXPECT_THAT(pdf_.calls, IsEmpty());
    generator_.separationSuppress = false;
    generator_.DrawLineSegment({0, 0}, {100, 0}, 3, 0, tintedWhite, true);
    EXPECT_THAT(pdf_.Named("DPLSetLineColorSep"), ElementsAre("DPLSetLineColorSep Clear 0.5"));
}

TEST_F(Shapes, BoxSidesGroupIntoRegions)
{
    const area_fill a{3, 0}, b{5, 0}, c{7, 40};
    struct Case {
        int mask;
        area_fill sides[4];
        std::vector<SideRegion> expected;
    };
    // Mask bits 1, 2, 4 and 8 stand for left, top, right and bottom, the order of the sides array.
    // A region is its first side and a count that may wrap: {3, 3} is bottom, left and top. Sides
    // outside the mask are ignored, and equal sides that do not touch, such as left and right,
    // stay apart.
    const Case cases[] = {
        {1 | 2, {a, a, b, b}, {{0, 2}}},
        {1 | 2 | 4 | 8, {a, a, b, a}, {{3, 3}, {2, 1}}},   // bottom joins a left joined to the top
        {1 | 2 | 4 | 8, {a, b, b, a}, {{0, 1}, {1, 2}, {3, 1}}},  // ... and no other
        {1 | 8, {a, b, c, a}, {{3, 2}}},                     // bottom and left meet
        {1 | 4, {a, a, a, a}, {{0, 1}, {2, 1}}},
        {2 | 4 | 8, {a, c, c, c}, {{1, 3}}},
        {15, {a, a, a, a}, {{0, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxSideRegionGroups(c.mask, c.sides), c.expected) << c.mask;
}

TEST_F(Shapes, BoxFillAndRegionsOnThePage)
{
    const int blue = AddRgb(PackRgb(0, 0, 255));
    BoxGeometry box;
    box.topLeft = {100, 100};
    box.bottomRight = {400, 300};
    const ShapeLook look{5, 0, blue, 1, false};

    // All four sides alike and no rounded corner: one filled box.
    box.sideMask = 15;
    for (area_fill& side : box.sides)
        side = {6, 0};
    generator_.DrawBoxShape(box, look, true, false);
    // Corners at 100,100 and 400,300 dots give the origin 24,24 and the size 72 by 48 points. The
    // last number is 1 for a fill and 0 for a stroke.
    EXPECT_THAT(Drawing(), ElementsAre("DPLDrawBox 24 24 72 48 1"));

    // Left and top alike: the triangle over the rising diagonal.
    pdf_.Clear();
    box.sideMask = 1 | 2;
    generator_.DrawBoxShape(box, look, true, false);
    EXPECT_THAT(Drawing(), ElementsAre("DPLStartPath 24 72", "DPLAddLineToPath 24 24", "DPLAddLineToPath 96 24",
                                       "DPLClosePath", "DPLDrawPath 1"));

    // The border pass strokes and draws no fill.
    pdf_.Clear();
    // Bit 2 is the diagonal from the top left corner to the bottom right.
    box.diagonals = 2;
    generator_.DrawBoxShape(box, look, false, false);
    EXPECT_THAT(Drawing(), ElementsAre("DPLDrawBox 24 24 72 48 0", "DPLDrawLine 24 24 96 72"));
}

TEST_F(Shapes, RoundedBoxBorderIsStrokedEvenWhenFilled)
{
    BoxGeometry box;
    box.topLeft = {0, 0};
    box.bottomRight = {100, 100};
    box.cornerMask = 15;
    box.radius = 25;
    const ShapeLook look{4, 0, 0, 0, true};
    generator_.DrawBoxShape(box, look, false, false);
    EXPECT_EQ(pdf_.Named("DPLAddArcToPath").size(), 4u);
    // The look's last flag is true here, yet the border pass must end its path with a stroke, 0.
    EXPECT_THAT(pdf_.Named("DPLDrawPath"), ElementsAre("DPLDrawPath 0"));
}

// The corners stay round while the box is at least 1.7 radii each way, and
// are square below that, as the design view draws them.
TEST_F(Shapes, RoundedCornersOfASmallBoxAreSquare)
{
    struct Case {
        int32_t width, height;
        size_t arcs;
    };
    // With a radius of 50 the limit is 1.7 * 50 = 85 dots: 85 by 85 keeps its four arcs, while 84
    // in either direction loses them all.
    for (const Case c : {Case{85, 85, 4}, Case{84, 200, 0}, Case{200, 84, 0}, Case{40, 40, 0}}) {
        pdf_.Clear();
        BoxGeometry box;
        box.topLeft = {0, 0};
        box.bottomRight = {c.width, c.height};
        box.cornerMask = 15;
        box.radius = 50;
        generator_.DrawBoxShape(box, ShapeLook{4, 0, 0, 0, true}, false, false);
        EXPECT_EQ(pdf_.Named("DPLAddArcToPath").size(), c.arcs) << c.width << " x " << c.height;
    }
}

TEST_F(Shapes, CircleSectorsMergeEqualNeighbours)
{
    const area_fill a{2, 0}, b{4, 0}, none{};
    struct Case {
        int diagonals;
        area_fill q[4];
        std::vector<CircleSector> expected;
    };
    // A sector is a start angle, a sweep and the index of its fill. With both diagonals the
    // quarters 0 to 3 start at 225, 315, 45 and 135, so equal quarters 1 to 3 merge into 315
    // sweeping 270. An empty fill still gets a sector. With one diagonal only the first two fills
    // count, each for a half.
    const Case cases[] = {
        {3, {b, a, a, a}, {{315, 270, 1}, {225, 90, 0}}},
        {3, {a, a, a, a}, {{0, 360, 0}}},
        {3, {a, a, b, b}, {{45, 180, 2}, {225, 180, 0}}},
        {3, {a, b, a, none}, {{135, 90, 3}, {225, 90, 0}, {315, 90, 1}, {45, 90, 2}}},
        {2, {a, b, none, none}, {{135, 180, 0}, {315, 180, 1}}},
        {1, {a, b, none, none}, {{225, 180, 0}, {45, 180, 1}}},
        {1, {a, a, none, none}, {{0, 360, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircleShadeSectors(c.diagonals, c.q), c.expected);
}

TEST_F(Shapes, CirclesPartialOutlinesAndDiagonals)
{
    CircleGeometry circle;
    circle.centre = {100, 100};
    circle.radius = 50;
    circle.quarterMask = 1 | 2;
    circle.diagonals = 2;
    // The two quarters are joined into one arc whose end runs past 360: 270 to 450 is a half
    // circle. The diagonal's ends lie 35 dots from the centre each way, so 65 and 135 dots become
    // 15.6 and 32.4 points.
    generator_.DrawCircleShape(circle, ShapeLook{2, 0, 0, 1, false}, false, false);
    // k = 50 / 1.414 rounded = 35.
    EXPECT_THAT(Drawing(), ElementsAre("DPLDrawArc 24 24 12 270 450 0 0", "DPLDrawLine 15.6 15.6 32.4 32.4"));
}

TEST_F(Shapes, PathCornersAreCutAtTheirSize)
{
    // Code 3 gives 37, but no more than the third argument. That argument is not a cap for every
    // code: code 9 gives 25 with only 10.
    EXPECT_EQ(PathCornerSize(3, 0, 20), 20);
    EXPECT_EQ(PathCornerSize(3, 0, 100), 37);
    EXPECT_EQ(PathCornerSize(0, 50, 30), 30);
    EXPECT_EQ(PathCornerSize(4, 0, 30), 15);
    EXPECT_EQ(PathCornerSize(9, 0, 10), 25);
    const RoundedCorner c = RoundPathCorner({100, 100}, {100, 80}, {200, 100}, 20);
    EXPECT_EQ(c.in, (DotPoint{100, 80}));
    EXPECT_EQ(c.control1, (DotPoint{100, 90}));
    EXPECT_EQ(c.control2, (DotPoint{110, 100}));
    EXPECT_EQ(c.out, (DotPoint{120, 100}));
    // Both neighbours coincide with the corner, so there is no direction to measure along, and the
    // result must still be the corner itself.
    const RoundedCorner degenerate = RoundPathCorner({5, 5}, {5, 5}, {5, 5}, 20);
    EXPECT_EQ(degenerate.in, (DotPoint{5, 5}));
    EXPECT_EQ(PathCapStyle(3), 1);
    EXPECT_EQ(PathCapStyle(1), 0);
}

TEST_F(Shapes, PathsRoundTheirCornersAndClose)
{
    PathGeometry path;
    // Only the middle point is rounded, by 37 dots: the line stops at 100 - 37 = 63 dots, or 15.12
    // points, and the curve ends 37 dots down the next edge, at 8.88. The way back to the first
    // point comes from DPLClosePath, not from another line.
    path.points = {{{0, 0}}, {{100, 0}, true, 3}, {{100, 100}}};
    path.closed = true;
    path.endCap = 2;
    EXPECT_EQ(generator_.DrawPathShape(path, ShapeLook{3, 0, 0, 1, false}, {}, false, false), 1);
    EXPECT_THAT(Drawing(), ElementsAre("DPLStartPath 0 0", "DPLAddLineToPath 15.12 0",
                                       "DPLAddCurveToPath 19.44 0 24 4.56 24 8.88", "DPLAddLineToPath 24 24",
                                       "DPLClosePath", "DPLDrawPath 0"));
    EXPECT_THAT(pdf_.Named("DPLSetLineCap"), ElementsAre("DPLSetLineCap 0", "DPLSetLineCap 0", "DPLSetLineCap 2"));
    EXPECT_EQ(generator_.DrawPathShape(PathGeometry{}, ShapeLook{}, {}, false, false), -1);
}

}  // namespace
