// The document's geometry tables: merging line segments and the frame search.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GeometryObjects.h"
#include "model/GeometryTables.h"
#include "model/ModelFixture.h"
#include "model/ObjectBounds.h"

namespace {

// Internal units in one dot. Positions and lengths are multiplied by it, whereas thicknesses and
// corner radii go to the tables as plain dots.
constexpr int32_t kDot = 1000;

struct Report {
    int severity;
    uint32_t id;
    std::u16string text;
};

// Gives each test its own tables and keeps every report in a list, so a test can check severity,
// id and text in the order they came.
class Geometry : public ::testing::Test {
protected:
    Geometry()
    {
        tables.report = [this](int severity, uint32_t id, std::u16string_view text) {
            // The text arrives as a view that owns nothing, so it is copied into a string before
            // the callback returns.
            reports.push_back({severity, id, std::u16string(text)});
        };
    }

    // Dots in, internal units stored.
    void Horizontal(int y, int x, int length, uint16_t t, uint16_t stacking = 1, bool remove = false)
    {
        tables.EnterLineSegment(LineHorizontal, y * kDot, x * kDot, length * kDot, t, stacking, remove);
    }
    void Vertical(int x, int y, int length, uint16_t t, uint16_t stacking = 1, bool remove = false)
    {
        // EnterLineSegment takes y before x in both directions. This helper takes x first, as a
        // vertical line is named by its column, and swaps the two here.
        tables.EnterLineSegment(LineVertical, y * kDot, x * kDot, length * kDot, t, stacking, remove);
    }

    GeometryTables tables;
    std::vector<Report> reports;
};

TEST_F(Geometry, TouchingSegmentsMergeAndComeApartAgain)
{
    Horizontal(100, 0, 50, 2);
    Horizontal(100, 50, 50, 2);
    // A reference to the live table, not a copy: the checks after the removal below read the
    // changed list through it.
    const auto& lines = tables.Lines(LineHorizontal);
    ASSERT_EQ(lines.size(), 1u);
    // A merged entry spans the union of its parts and keeps each part in overlaps: 0..50 and
    // 50..100 dots become one entry of 100.
    EXPECT_EQ(lines.front().overlaps.size(), 2u);
    EXPECT_EQ(lines.front().start, 0);
    EXPECT_EQ(lines.front().length, 100 * kDot);
    EXPECT_EQ(lines.front().thickness, 2);

    // A removal repeats the place, length, thickness and stacking number of the entered segment.
    // What is left starts at 50 dots, and as a lone segment it has an empty overlaps list again.
    Horizontal(100, 0, 50, 2, 1, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front().overlaps.empty());
    EXPECT_EQ(lines.front().start, 50 * kDot);
    EXPECT_EQ(lines.front().length, 50 * kDot);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Geometry, SegmentsApartStayApartInOrder)
{
    // The lowest line is entered first on purpose: the table is expected to order by cross
    // position, not by entry. The two lines at 100 leave a gap from 50 to 80 dots and so stay
    // separate.
    Horizontal(300, 0, 50, 2);
    Horizontal(100, 0, 50, 2);
    Horizontal(100, 80, 50, 2);
    const auto& lines = tables.Lines(LineHorizontal);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().cross, 100 * kDot);
    EXPECT_EQ(lines.back().cross, 300 * kDot);
}

TEST_F(Geometry, RemovingTheMiddleOfThreeLeavesTwoEntries)
{
    Horizontal(100, 0, 50, 2);
    Horizontal(100, 100, 50, 2);
    // The third segment fills 50..100 and touches both neighbours, so two existing entries must
    // collapse into one with three parts.
    Horizontal(100, 50, 50, 2);
    const auto& lines = tables.Lines(LineHorizontal);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().overlaps.size(), 3u);
    Horizontal(100, 50, 50, 2, 1, true);
    ASSERT_EQ(lines.size(), 2u);
    // The remaining starts are 0 and 100 dots. Checking their sum accepts them in either order.
    EXPECT_EQ(lines.front().start + lines.back().start, 100 * kDot);
    EXPECT_TRUE(lines.front().overlaps.empty() && lines.back().overlaps.empty());
}

TEST_F(Geometry, HairlinesSitOnWholeDots)
{
    // Thickness 0 makes this a hairline. For a vertical line x is the cross position, so 20600
    // rounds up to 21 dots, while start 10400 and length 30200 round down to 10 and 30.
    tables.EnterLineSegment(LineVertical, 10400, 20600, 30200, 0, 1, false);
    const LineEntry& entry = tables.Lines(LineVertical).front();
    EXPECT_EQ(entry.cross, 21 * kDot);
    EXPECT_EQ(entry.start, 10 * kDot);
    EXPECT_EQ(entry.length, 30 * kDot);
}

TEST_F(Geometry, DiagonalsAreNotEnteredAndBadDirectionsReported)
{
    int badDirection = 0;
    // The callback keeps only the last number reported, here the unknown direction 7, and checks
    // the message id on each call.
    tables.reportNumber = [&](uint32_t id, int number) {
        EXPECT_EQ(id, 11030u);
        badDirection = number;
    };
    tables.EnterLineSegment(LineDiagonal, 0, 0, 100000, 2, 1, false);
    tables.EnterLineSegment(7, 0, 0, 100000, 2, 1, false);
    EXPECT_TRUE(tables.Lines(LineHorizontal).empty());
    EXPECT_TRUE(tables.Lines(LineVertical).empty());
    EXPECT_EQ(badDirection, 7);
}

TEST_F(Geometry, BoxOfFourLinesIsFoundAsALineFrame)
{
    // Top and left are 4 dots thick, bottom and right 2, so the checks can tell the sides apart.
    Horizontal(100, 100, 200, 4);
    Horizontal(300, 100, 200, 2);
    Vertical(100, 100, 200, 4);
    Vertical(300, 100, 200, 2);
    int32_t y = 200 * kDot, x = 150 * kDot;
    uint16_t limit = 10;
    // The point goes in by reference and comes back as the frame's top left corner, moved from
    // (150, 200) to (100, 100) dots.
    EXPECT_EQ(tables.HitTest(y, x, limit, 10), HitLineFrame);
    EXPECT_EQ(y, 100 * kDot);
    EXPECT_EQ(x, 100 * kDot);
    const FoundFrame& frame = tables.Found();
    // The lines lie 200 dots apart; half of each facing thickness is taken off, 4/2 + 2/2 = 3,
    // which leaves 197.
    EXPECT_EQ(frame.innerWidth, 200 * kDot - 3 * kDot);
    EXPECT_EQ(frame.innerHeight, 200 * kDot - 3 * kDot);
    EXPECT_EQ(frame.left, 4);
    EXPECT_EQ(frame.bottom, 2);

    int32_t outsideY = 400 * kDot, outsideX = 150 * kDot;
    EXPECT_EQ(tables.HitTest(outsideY, outsideX, limit, 10), HitNone);
    // A miss must leave the caller's point as it was.
    EXPECT_EQ(outsideY, 400 * kDot);
}

TEST_F(Geometry, RoundedBoxesEnterShortenedEdgesAndAreFound)
{
    // Top corners rounded (1 | 2), radius 20 dots.
    tables.EnterBox(100 * kDot, 100 * kDot, 200 * kDot, 100 * kDot, 20, 3, 2, 1, false);
    ASSERT_EQ(tables.RoundedBoxes().size(), 1u);
    // The top edge is expected twice: the visible line, shortened by the radius at both ends
    // (start 100 + 20 = 120, length 200 - 2 * 20 = 160), and a line of thickness 0 over the full
    // 200 dots.
    bool shortened = false, fullTop = false;
    for (const LineEntry& line : tables.Lines(LineHorizontal)) {
        // An entry with no overlaps is itself the only segment, so it is wrapped in a one-element
        // list and both cases run through the same loop.
        for (const LineSegment& part : line.overlaps.empty() ? std::vector<LineSegment>{line} : line.overlaps) {
            if (part.cross == 100 * kDot && part.thickness == 2)
                shortened = part.start == 120 * kDot && part.length == 160 * kDot;
            if (part.cross == 100 * kDot && part.thickness == 0)
                fullTop = part.length == 200 * kDot;
        }
    }
    EXPECT_TRUE(shortened);
    EXPECT_TRUE(fullTop);

    int32_t y = 150 * kDot, x = 150 * kDot;
    uint16_t limit = 5;
    EXPECT_EQ(tables.HitTest(y, x, limit, 5), HitRoundedBox);
    EXPECT_EQ(tables.Found().cornerFlags, 3u);
    EXPECT_EQ(tables.Found().radius, 20);

    // The same arguments with remove set must take out everything the box entered, including its
    // zero-thickness lines.
    tables.EnterBox(100 * kDot, 100 * kDot, 200 * kDot, 100 * kDot, 20, 3, 2, 1, true);
    EXPECT_TRUE(tables.RoundedBoxes().empty());
    EXPECT_TRUE(tables.Lines(LineHorizontal).empty());
    EXPECT_TRUE(tables.Lines(LineVertical).empty());
}

TEST_F(Geometry, NestedCirclesGiveTheInnermost)
{
    // The smallest circle is entered second of three, so neither the first nor the last entry
    // would pass for the innermost. Its inner width is 2 * 40 dots less the line thickness of 2,
    // that is 78.
    tables.EnterCircle(500 * kDot, 500 * kDot, 100 * kDot, 2, 1, false);
    tables.EnterCircle(500 * kDot, 500 * kDot, 40 * kDot, 2, 2, false);
    tables.EnterCircle(500 * kDot, 500 * kDot, 70 * kDot, 2, 3, false);
    ASSERT_TRUE(tables.FindCircleFrameAt(500 * kDot, 500 * kDot, 10));
    EXPECT_EQ(tables.Found().innerWidth, 80 * kDot - 2 * kDot);

    // The point is off centre but within the 40 dot radius, so the returned y shows that a hit
    // moves it to the circle's centre.
    int32_t y = 520 * kDot, x = 510 * kDot;
    uint16_t limit = 10;
    EXPECT_EQ(tables.HitTest(y, x, limit, 10), HitCircle);
    EXPECT_EQ(y, 500 * kDot);
}

TEST_F(Geometry, EntriesAboveTheLimitAreFoundInTheSecondRun)
{
    // The circle has stacking number 8. A limit of 3 misses it, the second run up to 9 finds it,
    // and limit is raised to 9 for the caller. With a second limit of 4 both runs stay below 8.
    tables.EnterCircle(500 * kDot, 500 * kDot, 100 * kDot, 2, 8, false);
    int32_t y = 500 * kDot, x = 500 * kDot;
    uint16_t limit = 3;
    EXPECT_EQ(tables.HitTest(y, x, limit, 9), HitCircle);
    EXPECT_EQ(limit, 9);
    uint16_t low = 3;
    EXPECT_EQ(tables.HitTest(y, x, low, 4), HitNone);
}

TEST_F(Geometry, RepeatedMissesWarnThenTurnToErrors)
{
    Horizontal(100, 0, 50, 2);
    for (int i = 0; i < 18; ++i)
        Horizontal(100, 0, 20, 2, 1, true);  // same place, other length
    // Each failed removal reports once. The first 17 have severity 0 and the 18th has 1; after
    // ClearMisses the count starts afresh at severity 0.
    ASSERT_EQ(reports.size(), 18u);
    EXPECT_EQ(reports.front().id, 8085u);
    EXPECT_EQ(reports.front().text, u"FIND");
    EXPECT_EQ(reports[16].severity, 0);
    EXPECT_EQ(reports[17].severity, 1);
    tables.ClearMisses();
    Horizontal(100, 0, 20, 2, 1, true);
    EXPECT_EQ(reports.back().severity, 0);
}

TEST_F(Geometry, MissInsideAMergedEntryNamesTheOverlapTable)
{
    Horizontal(100, 0, 50, 2);
    Horizontal(100, 50, 50, 2);
    // 10..30 lies inside the merged entry 0..100 but equals neither part. The report therefore has
    // id 8086 instead of 8085, and both parts stay.
    Horizontal(100, 10, 20, 2, 1, true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().id, 8086u);
    EXPECT_EQ(tables.Lines(LineHorizontal).front().overlaps.size(), 2u);
}

class DocumentGeometry : public ModelFixture {};

TEST_F(DocumentGeometry, RemovedObjectsLeaveTheTablesAndRebuildingRestoresThem)
{
    Doc().PageSetup.pageWidth = value_unit::Resolved(2550000, UnitInch);
    Doc().PageSetup.pageHeight = value_unit::Resolved(3300000, UnitInch);
    CFormLine* line = Doc().AddNewLine(0);
    line->x2 = value_unit::Resolved(300000, UnitInch);
    line->y1 = line->y2 = value_unit::Resolved(100000, UnitInch);
    line->CalcBounds(Doc());
    // The line is expected in the table without an explicit call to enter it, whereas the circle
    // below is entered by hand.
    ASSERT_EQ(line->NormalizeBounds(Doc(), true), 0);
    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = circle->centreY = value_unit::Resolved(500000, UnitInch);
    circle->radius = value_unit::Resolved(100000, UnitInch);
    EnterCircleObject(Doc(), *circle, -1, false);
    EXPECT_EQ(Doc().Geometry.Lines(LineHorizontal).size(), 1u);
    EXPECT_EQ(Doc().Geometry.Circles().size(), 1u);

    // Both tables are emptied first, so the entries counted after the rebuild can only come from
    // the document's own objects.
    Doc().Geometry.FreeLineAndOverlapTables();
    Doc().Geometry.FreeCircleTable();
    RebuildGeometryTables(Doc());
    EXPECT_EQ(Doc().Geometry.Lines(LineHorizontal).size(), 1u);
    EXPECT_EQ(Doc().Geometry.Circles().size(), 1u);

    Doc().RemoveLine(line, 1);
    Doc().RemoveCircle(circle);
    EXPECT_TRUE(Doc().Geometry.Lines(LineHorizontal).empty());
    EXPECT_TRUE(Doc().Geometry.Circles().empty());
}

TEST_F(DocumentGeometry, RepeatedMissesWarnThenReportErrorsAndGoOn)
{
    const auto miss = [this] { EnterLineSegment(Doc(), LineHorizontal, 100 * kDot, 0, 20 * kDot, 2, 1, true); };
    EnterLineSegment(Doc(), LineHorizontal, 100 * kDot, 0, 50 * kDot, 2, 1, false);
    for (int i = 0; i < 17; ++i)
        miss();
    // Seventeen copies of one id: the warnings come first, and only the next miss is shown as an
    // error. Even that must not end the program.
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>(17, 8085u));
    EXPECT_TRUE(endedWith_.empty());
    miss();
    ASSERT_EQ(ShownTitles().size(), 18u);
    EXPECT_NE(ShownTitles().back().find("8085"), std::string::npos);
    EXPECT_NE(ShownTitles().back().find("Error"), std::string::npos) << ShownTitles().back();
    EXPECT_TRUE(endedWith_.empty());
}

TEST_F(DocumentGeometry, OmrFieldsEnterTheirFrameWithEveryRepetition)
{
    CFormOMR* field = Doc().AddNewOmrField(0);
    field->x = value_unit::Resolved(100000, UnitInch);
    field->y = value_unit::Resolved(100000, UnitInch);
    field->width = value_unit::Resolved(300000, UnitInch);
    field->height = value_unit::Resolved(250000, UnitInch);
    field->penWidth = 2;
    field->cornerMask = 0;
    field->stackingNumber = 1;
    field->repeats.mode = RepeatEven;
    field->repeats.axis = 1;
    field->repeats.count = 1;
    field->repeats.stepY = value_unit::Resolved(400000, UnitInch);
    // The tables hold positions shifted by the grid origin, so it is added to the field's dots
    // before the search. The point and limit are locals because HitTest may change them.
    const auto hit = [this](int yDots) {
        int32_t y = (yDots + Doc().GridOriginDotsY) * kDot, x = (200 + Doc().GridOriginDotsX) * kDot;
        uint16_t limit = 10;
        return Doc().Geometry.HitTest(y, x, limit, 10);
    };
    EnterOmrObject(Doc(), *field, false);
    EXPECT_EQ(hit(200), HitLineFrame);
    // The frame covers 100..350 dots down the page. One repetition 400 dots lower covers 500..750,
    // so 600 can only hit the copy.
    EXPECT_EQ(hit(600), HitLineFrame) << "the repetition";
    EnterOmrObject(Doc(), *field, true);
    EXPECT_TRUE(Doc().Geometry.Lines(LineHorizontal).empty());
    EXPECT_EQ(hit(200), HitNone);
}

}  // namespace

