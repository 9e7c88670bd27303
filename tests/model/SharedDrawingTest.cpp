/*
 * Draws into a device context that writes to a recording surface, then reads the recorded calls
 * back to check lines, pattern brushes, selection markers and outlines. The document and the
 * context each hold a current point; StartAt sets both before a line is drawn, and the line
 * routine moves both to its end. Calls pile up on the shared surface until Clear, so a later check
 * in the same test clears it or looks at the last call. Geometry, design rotation and colour slots
 * are checked by their results, without drawing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/DocColorSlots.h"
#include "model/DrawingGeometry.h"
#include "model/ModelFixture.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"

namespace {

struct Segment {
    POINT from;
    POINT to;
};

class SharedDrawing : public ModelFixture {
protected:
    SharedDrawing() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_) {}

    // The line segments drawn so far.
    std::vector<Segment> Lines() const
    {
        std::vector<Segment> lines;
        for (const auto& call : surface_->Calls())
            if (call.kind == platform::DrawKind::Polyline && call.points.size() == 2)
                lines.push_back({call.points[0], call.points[1]});
        return lines;
    }

    void StartAt(POINT p)
    {
        Doc().DrawingPoint = p;
        dc_.MoveTo(p);
    }

    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
};

TEST_F(SharedDrawing, BrokenNearHorizontalLineDrawsDashesOnTheStartRow)
{
    StartAt({0, 0});
    Doc().DrawStyledLine(dc_, {170, 2}, 1, 4);
    const std::vector<Segment> lines = Lines();
    // A dash is 18 long and the next begins 40 after its start. The fifth starts at 160 and is cut
    // at 170, the end of the line. The rows stay at 0 although the end point lies 2 lower.
    const int32_t expected[][2] = {{0, 18}, {40, 58}, {80, 98}, {120, 138}, {160, 170}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].from.x, expected[i][0]);
        EXPECT_EQ(lines[i].to.x, expected[i][1]);
        EXPECT_EQ(lines[i].from.y, 0);
        EXPECT_EQ(lines[i].to.y, 0);
    }
    EXPECT_EQ(Doc().DrawingPoint.x, 170);
    EXPECT_EQ(Doc().DrawingPoint.y, 2);
    EXPECT_EQ(dc_.GetCurrentPosition(), CPoint(170, 2));
}

TEST_F(SharedDrawing, DottedAndSolidLines)
{
    StartAt({0, 0});
    // Twenty dots hold the runs 0 to 4, 8 to 12 and 16 to 20, which makes three segments.
    Doc().DrawStyledLine(dc_, {0, 20}, 2, 0);
    std::vector<Segment> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].to.y - lines[0].from.y, 4);
    EXPECT_EQ(lines[1].from.y - lines[0].to.y, 4);

    surface_->Clear();
    StartAt({0, 0});
    Doc().DrawStyledLine(dc_, {300, 200}, 0, 12);
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].to.x, 300);
}

TEST_F(SharedDrawing, BrokenDiagonalLineEndsAtItsEndAndNeverOvershoots)
{
    const POINT end{200, -150};
    StartAt({0, 0});
    Doc().DrawStyledLine(dc_, end, 1, 4);
    const std::vector<Segment> lines = Lines();
    // L = 250, dash + gap = 40: 7 passes of one dash each, then the last line.
    ASSERT_EQ(lines.size(), 7u);
    for (const Segment& s : lines) {
        EXPECT_LE(s.to.x, end.x + 5);
        EXPECT_GE(s.to.y, end.y - 5);
    }
    EXPECT_EQ(lines.back().to.x, end.x);
    EXPECT_EQ(lines.back().to.y, end.y);
    EXPECT_EQ(lines[0].from.x, 0);
    // The line is 250 long for 200 across, so a dash of 18 covers 18 times 200 / 250, or 14.4, in
    // x, kept as 14.
    EXPECT_EQ(lines[0].to.x, 14) << "the first dash runs 18 along the line";
}

TEST_F(SharedDrawing, PatternsFollowTheTableAndTheShadePercentage)
{
    // An empty optional means that the number has no pattern, as for 0 and 18. The zero rows of
    // pattern 7 at 100 percent are still a pattern and must not be mistaken for that.
    const struct {
        int pattern;
        int16_t percent;
        std::optional<PatternRows> rows;
    } cases[] = {
        {7, 0, PatternRows{0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF, 0x77}},
        {7, 4, PatternRows{0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77}},
        {7, 57, PatternRows{0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}},
        {7, 99, PatternRows{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
        {7, 100, PatternRows{}},
        {12, 0, PatternRows{0x3E, 0x7C, 0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F}},
        {0, 0, std::nullopt},
        {18, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatternRowsOf(c.pattern, c.percent), c.rows) << c.pattern << " " << c.percent;

    CBrush brush;
    EXPECT_EQ(SelectPatternBrush(dc_, brush, 0, 0), nullptr);
    EXPECT_EQ(SelectPatternBrush(dc_, brush, 18, 0), nullptr);
    CBrush* before = dc_.GetCurrentBrush();
    // The return value is the brush that was selected before, which a caller needs to put it back;
    // null tells that no pattern brush was selected.
    EXPECT_EQ(SelectPatternBrush(dc_, brush, 9, 0), before);
    EXPECT_EQ(dc_.GetCurrentBrush(), &brush);
    EXPECT_EQ(brush.GetSpec().style, BS_PATTERN);
    dc_.SetTextColor(RGB(0, 0, 255));
    dc_.Rectangle(0, 0, 8, 8);
    const auto& fill = surface_->Calls().back().brush;
    ASSERT_TRUE(fill.pattern);
    EXPECT_EQ(fill.pattern->Pixel(3, 3), RGB(0, 0, 255)) << "row 3 of Diamond is dark";
    EXPECT_EQ(fill.pattern->Pixel(0, 0), dc_.GetBkColor());
}

TEST_F(SharedDrawing, DesignRotationMapsCornersByTheQuarterTurn)
{
    Doc().DesignPageSize = {1000, 800};
    DesignPlacement placement;
    placement.rotation = 1;
    // A quarter turn maps (x, y) to (800 - y, x), so (10, 20) becomes (780, 10) and (40, 60)
    // becomes (740, 40). Passing true also orders the corners, so that a holds the smaller x, 740.
    POINT a{10, 20}, b{40, 60};
    Doc().RotateRectForDesign(&placement, a, b, false);
    EXPECT_EQ(a.x, 780);
    EXPECT_EQ(a.y, 10);
    EXPECT_EQ(b.x, 740);
    EXPECT_EQ(b.y, 40);
    a = {10, 20};
    b = {40, 60};
    Doc().RotateRectForDesign(&placement, a, b, true);
    EXPECT_EQ(a.x, 740);
    EXPECT_EQ(a.y, 10);
    EXPECT_EQ(b.x, 780);
    EXPECT_EQ(b.y, 40);

    POINT p{10, 20};
    // A half turn gives 1000 - 10 plus the origin 5, which is 995, and 800 - 20, which is 780. A
    // null placement leaves the point as it is.
    placement.rotation = 2;
    placement.originX = 5;
    Doc().RotatePointForDesign(&placement, p);
    EXPECT_EQ(p.x, 995);
    EXPECT_EQ(p.y, 780);
    Doc().RotatePointForDesign(nullptr, p);
    EXPECT_EQ(p.x, 995);
}

TEST_F(SharedDrawing, BoxAttributesTurnWithTheView)
{
    DesignPlacement placement;
    // The entries run left, top, right, bottom. The half turn moves 3 from index 0 to 2 and 5 from
    // 1 to 3; the 8 at the bottom is outside the mask, so the top ends up with pattern 0.
    area_fill fills[4] = {{3, 0, 0}, {5, 0, 0}, {0, 0, 0}, {8, 0, 0}};
    int corners = 1 | 8;
    int diagonals = 1;
    int mask = kAreaLeft | kAreaTop;  // the bottom fill is not in the mask
    placement.rotation = 2;
    RotateBoxAttributesForDesign(&placement, corners, diagonals, mask, fills);
    EXPECT_EQ(corners, 8 | 1);
    EXPECT_EQ(diagonals, 1);
    EXPECT_EQ(mask, kAreaRight | kAreaBottom);
    EXPECT_EQ(fills[2].pattern, 3) << "left goes right";
    EXPECT_EQ(fills[3].pattern, 5) << "top goes to the bottom";
    EXPECT_EQ(fills[1].pattern, 0) << "the unmasked bottom fill is dropped";

    placement.rotation = 1;
    corners = 1;
    diagonals = 1;
    mask = kAreaLeft;
    RotateBoxAttributesForDesign(&placement, corners, diagonals, mask, fills);
    EXPECT_EQ(corners, 2);
    EXPECT_EQ(diagonals, 2);
    EXPECT_EQ(mask, kAreaTop);
}

TEST_F(SharedDrawing, SelectionMarkerRecordsAndDrawsByIndex)
{
    CFormText* text = Doc().AddNewText(0);
    for (int i = 0; i < 4; ++i)
        Doc().GroupMembers[0].Add({text, KindText, {}});
    Doc().GridOriginDotsX = 10;
    ASSERT_TRUE(DrawSelectionMarker(dc_, Doc(), {100, 100}, {200, 300}, 0, false));
    const int32_t* marker = Doc().GroupMembers[0][0].marker;
    // The marker is centred on the rectangle: the middle is at 150, the left edge 5 before it, and
    // the grid origin of 10 is taken off, giving 135.
    EXPECT_EQ(marker[0], 150 - 5 - 10);
    EXPECT_EQ(marker[1], 200 - 5);
    ASSERT_EQ(surface_->Calls().size(), 1u);
    EXPECT_EQ(surface_->Calls()[0].kind, platform::DrawKind::Ellipse);
    EXPECT_EQ(surface_->Calls()[0].brush.colour, kMarkerBrush);

    ASSERT_TRUE(DrawSelectionMarker(dc_, Doc(), {0, 0}, {20, 20}, 3, false));
    EXPECT_TRUE(surface_->Calls().back().brush.IsNull()) << "other entries are rings";
    // Passing true stores the marker without drawing it, so the call count stays at two. Its right
    // edge is 20 + 5 - 10 = 15.
    ASSERT_TRUE(DrawSelectionMarker(dc_, Doc(), {0, 0}, {40, 40}, 2, true));
    EXPECT_EQ(surface_->Calls().size(), 2u);
    EXPECT_EQ(Doc().GroupMembers[0][2].marker[2], 25 - 10);
}

TEST_F(SharedDrawing, RoundedOutlineGivesSquareCornersBelowOnePointSevenRadii)
{
    POINT corners[12];
    StartAt({0, 0});
    // The width 30 is less than 1.7 times the radius 20, which is 34, so the corners come out
    // square. The corner points are still filled in.
    Doc().DrawRoundedRectOutline(dc_, corners, {0, 0}, {30, 100}, 15, 20, 0, 1, false);
    for (const auto& call : surface_->Calls())
        EXPECT_EQ(call.points.size(), 2u) << "no arcs: straight lines only";
    EXPECT_EQ(corners[0].x, 20);   // top-left arrives at (l + q, t)
    EXPECT_EQ(corners[1].y, 20);
    EXPECT_EQ(corners[2].x, 20 - 14);  // halfway: q / sqrt 2 = 14
    EXPECT_EQ(corners[6].x, 10);   // bottom-right arrives at (r - q, b)
    EXPECT_EQ(Lines().back().to.y, 20) << "the outline ends where it began";
}

TEST_F(SharedDrawing, GeometryHelpers)
{
    EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(PointDistance({0, 0}, {1, 1}), 1);
    EXPECT_DOUBLE_EQ(LineSlope(1, 1, 1, 5), -9999999999.0);
    EXPECT_EQ(QuadrantOf(0, 0, 5, -5), 1);
    EXPECT_EQ(QuadrantOf(0, 0, -5, -5), 2);
    EXPECT_EQ(QuadrantOf(0, 0, -5, 5), 3);
    EXPECT_EQ(QuadrantOf(0, 0, 5, 5), 4);
    POINT a{}, b{};
    OffsetPointsBySlopes(1, 9, {10, 10}, a, b, 10, 0.0, 1.0);
    EXPECT_EQ(a.x, 20);
    EXPECT_EQ(a.y, 10);
    EXPECT_EQ(b.x, 0) << "a quadrant outside 1-4 leaves its output";
}

TEST_F(SharedDrawing, FifthAndSixthColoursAreTintedOrMarkedWhite)
{
    // White with a tint of 25 is a fifth colour, while plain white and tinted red are not, so both
    // colour and tint matter. The plain slot becomes a sixth colour once its slotAttribute is 40.
    const int tinted = CreateDocColorSlot(Doc(), kRgbWhite, 25, false);
    const int plain = CreateDocColorSlot(Doc(), kRgbWhite, 0, false);
    const int red = CreateDocColorSlot(Doc(), 0x0000FF, 25, false);
    ASSERT_GE(tinted, 0);
    EXPECT_TRUE(Doc().IsFifthColor(tinted));
    EXPECT_FALSE(Doc().IsFifthColor(plain));
    EXPECT_FALSE(Doc().IsSixthColor(plain));
    EXPECT_FALSE(Doc().IsFifthColor(red));
    Doc().Colours.slotAttribute[plain] = 40;
    EXPECT_TRUE(Doc().IsSixthColor(plain));
}

}  // namespace
