// Lines: measures, ordering, bounds, grids, copies and conversion.

#include <gtest/gtest.h>

#include "model/DocColorSlots.h"
#include "model/ModelFixture.h"

namespace {

// Exercises CFormLine inside a live document: measuring, ordering end points, display bounds, grid
// changes, comparison, copying and conversion to a path. NewLine adds a line to the document and
// runs CalcBounds, so a test starts from dot fields that match the coordinates, 1000 units to the
// dot. Tests that need more then set pen width, repeats or dots by hand before calling
// NormalizeBounds, which returns 0 when it accepts the line and 1 when it refuses it. Accepted
// lines also show up in the document's Geometry, which some tests count.
class FormLine : public ModelFixture {
protected:
    FormLine()
    {
        Doc().PageSetup.pageWidth = At(2550000);
        Doc().PageSetup.pageHeight = At(3300000);
    }

    // Orientation is set before CalcBounds because the measuring depends on it: a line marked
    // Horizontal or Vertical may be straightened there. The document holds the line, so the
    // returned reference needs no cleanup by the caller.
    CFormLine& NewLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int orientation = CFormLine::Diagonal)
    {
        CFormLine* line = Doc().AddNewLine(0);
        line->orientation = orientation;
        line->x1 = At(x1);
        line->y1 = At(y1);
        line->x2 = At(x2);
        line->y2 = At(y2);
        line->CalcBounds(Doc());
        return *line;
    }
};

TEST_F(FormLine, UnderFiveDotsBothWaysIsTooSmall)
{
    // Four dots long and none high falls below the limit of five, so the line is refused and
    // leaves nothing in Geometry. At exactly five dots it is accepted.
    EXPECT_EQ(NewLine(0, 0, 4000, 0).NormalizeBounds(Doc(), true), 1);
    EXPECT_TRUE(Doc().Geometry.Lines(LineHorizontal).empty());
    CFormLine& five = NewLine(0, 0, 5000, 0);
    EXPECT_EQ(five.NormalizeBounds(Doc(), true), 0);
    EXPECT_EQ(five.orientation, CFormLine::Horizontal);
    EXPECT_EQ(Doc().Geometry.Lines(LineHorizontal).size(), 1u);
}

TEST_F(FormLine, OffThePageIsRefused)
{
    // The page is 2550 dots wide. The first line ends 20 dots left of it, the second starts at
    // 2600, past the right edge.
    EXPECT_EQ(NewLine(-90000, 10000, -20000, 10000).NormalizeBounds(Doc(), true), 1);
    EXPECT_EQ(NewLine(2600000, 10000, 2700000, 10000).NormalizeBounds(Doc(), true), 1);
}

TEST_F(FormLine, OrientationFollowsTheDotsAndRunsDownOrRight)
{
    CFormLine& upward = NewLine(100000, 300000, 100000, 100000);
    ASSERT_EQ(upward.NormalizeBounds(Doc(), true), 0);
    EXPECT_EQ(upward.orientation, CFormLine::Vertical);
    EXPECT_EQ(upward.y1.value, 100000);
    EXPECT_EQ(upward.y2.value, 300000);
    EXPECT_EQ(upward.startYDots, 100);
    EXPECT_EQ(upward.endYDots, 300);
    // The repeat axis follows the orientation found: 0 for a vertical line, 1 for a horizontal
    // one.
    EXPECT_EQ(upward.repeats.axis, 0);

    CFormLine& leftward = NewLine(300000, 50000, 100000, 50000);
    ASSERT_EQ(leftward.NormalizeBounds(Doc(), true), 0);
    EXPECT_EQ(leftward.orientation, CFormLine::Horizontal);
    EXPECT_EQ(leftward.x1.value, 100000);
    EXPECT_EQ(leftward.repeats.axis, 1);

    CFormLine& slanted = NewLine(0, 0, 100000, 60000, CFormLine::Horizontal);
    // The orientation is judged from the dots and not from the stored value: 100 dots across and
    // 60 down make it diagonal although it was created as Horizontal.
    slanted.endYDots = 60;  // a reshaped line, not straightened by CalcBounds
    ASSERT_EQ(slanted.NormalizeBounds(Doc(), true), 0);
    EXPECT_EQ(slanted.orientation, CFormLine::Diagonal);
}

TEST_F(FormLine, DisplayRectangleWidensByHalfThePen)
{
    struct Case {
        int16_t width;
        // Growth is half the width, rounded down, except that width 0 still grows by 1. A width of
        // 5 gives 2, so the left edge goes from 100 to 98.
        int32_t grow;
    } const cases[] = {{0, 1}, {1, 0}, {5, 2}, {6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CFormLine& line = NewLine(100000, 200000, 400000, 200000, CFormLine::Horizontal);
        line.width = c.width;
        ASSERT_EQ(line.NormalizeBounds(Doc(), true), 0);
        EXPECT_EQ(line.displayRect.left, 100 - c.grow);
        EXPECT_EQ(line.displayRect.top, 200 - c.grow);
        EXPECT_EQ(line.displayRect.right, 400 + c.grow);
        EXPECT_EQ(line.displayRect.bottom, 200 + c.grow);
    }
}

TEST_F(FormLine, RepetitionsWidenTheDisplayRectangle)
{
    CFormLine& line = NewLine(100000, 200000, 400000, 200000, CFormLine::Horizontal);
    line.width = 1;
    line.repeats.count = 3;
    line.repeats.mode = RepeatEven;
    line.repeats.axis = 1;
    line.repeats.stepY = At(50000);
    ASSERT_EQ(line.NormalizeBounds(Doc(), true), 0);
    // Three repeats 50 dots apart reach 200 + 3 * 50 = 350, and a pen of width 1 adds nothing.
    // Geometry holds the line itself plus its three repeats.
    EXPECT_EQ(line.displayRect.bottom, 350);
    EXPECT_EQ(Doc().Geometry.Lines(LineHorizontal).size(), 4u);
}

TEST_F(FormLine, LengthIsSignedOnlyWhenAsked)
{
    EXPECT_EQ(NewLine(0, 0, 3000, 4000).GetLength(Doc(), false), 5000);
    // The sign comes from end minus start: 2000 - 9000 = -7000.
    CFormLine& up = NewLine(0, 9000, 0, 2000, CFormLine::Vertical);
    EXPECT_EQ(up.GetLength(Doc(), true), -7000);
    EXPECT_EQ(up.GetLength(Doc(), false), 7000);
}

TEST_F(FormLine, OrderEndPointsSwapsEachAxisApart)
{
    // Only the x pair is out of order here. Sorting it without touching y mirrors the diagonal,
    // and the dot fields have to follow the new coordinates.
    CFormLine& line = NewLine(300000, 100000, 100000, 200000);
    line.OrderEndPoints();
    EXPECT_EQ(line.x1.value, 100000);
    EXPECT_EQ(line.startXDots, 100);
    EXPECT_EQ(line.y1.value, 100000);
}

TEST_F(FormLine, ChangeGridReexpressesOnlyGridCellValues)
{
    Doc().GridTable[1].cellWidth = At(100000);
    Doc().GridTable[1].cellHeight = At(100000);
    Doc().GridTable[2].cellWidth = At(50000);
    Doc().GridTable[2].cellHeight = At(100000);
    CFormLine& line = NewLine(0, 0, 0, 0);
    line.gridNumber = 1;
    // Three cells of 100000 become three cells of 50000, giving 150000, and the repeat position at
    // two cells becomes 100000. The x2 value is in inches, so it stays put.
    line.x1 = At(300000, UnitGridCell);
    line.x2 = At(300000, UnitInch);
    line.repeats.mode = RepeatExact;
    line.repeats.axis = 0;
    line.repeats.count = 1;
    line.repeats.xs.Add(At(200000, UnitGridCell));
    line.ChangeGrid(Doc(), 2);
    EXPECT_EQ(line.gridNumber, 2);
    EXPECT_EQ(line.x1.value, 150000);
    EXPECT_EQ(line.x2.value, 300000);
    EXPECT_EQ(line.repeats.xs[0].value, 100000);
}

TEST_F(FormLine, SameColourInOtherSlotsCompareEqual)
{
    const int red1 = CreateDocColorSlot(Doc(), 0x0000FF, 0, false);
    const int red2 = CreateDocColorSlot(Doc(), 0x0000FF, 0, false);
    const int blue = CreateDocColorSlot(Doc(), 0xFF0000, 0, false);
    ASSERT_GE(red1, 0);
    CFormLine& a = NewLine(0, 0, 100000, 100000);
    CFormLine copy;
    copy.AssignFrom(a, true);
    // Equality goes by the colour a slot stands for, whatever slot numbers the two red requests
    // return.
    a.colour.slot = static_cast<uint8_t>(red1);
    copy.colour.slot = static_cast<uint8_t>(red2);
    EXPECT_TRUE(copy.IsSameAs(a, Doc(), false));
    copy.colour.slot = static_cast<uint8_t>(blue);
    EXPECT_FALSE(copy.IsSameAs(a, Doc(), false));
    // Once both lines have conditions, the red and blue pens no longer count as a difference.
    a.hasConditions = copy.hasConditions = 1;
    EXPECT_TRUE(copy.IsSameAs(a, Doc(), false));
    // The last argument decides whether object numbers matter: true ignores them.
    copy.objectNumber = 99;
    EXPECT_FALSE(copy.IsSameAs(a, Doc(), false));
    EXPECT_TRUE(copy.IsSameAs(a, Doc(), true));
}

TEST_F(FormLine, AssignFromCopiesListsOnlyWhenAsked)
{
    CFormLine& source = NewLine(0, 0, 100000, 0, CFormLine::Horizontal);
    source.repeats.mode = RepeatRandom;
    source.repeats.count = 1;
    source.repeats.xs.Add(At(1000));
    source.repeats.ys.Add(At(2000));
    cfe_condition node;
    node.SetCondition(u"A", u"Equal", u"B", kCondCompareText);
    source.conditions.Add(node);
    CFormLine without, with;
    // The flag governs the repeat position lists only; conditions are copied either way.
    without.AssignFrom(source, false);
    with.AssignFrom(source, true);
    EXPECT_TRUE(without.repeats.xs.IsEmpty());
    EXPECT_EQ(with.repeats.ys.GetSize(), 1);
    EXPECT_EQ(without.conditions.GetSize(), 1);
}

TEST_F(FormLine, ConvertsToATwoPointPathWithItsNumbers)
{
    CFormLine& line = NewLine(100000, 100000, 400000, 300000);
    line.width = 7;
    line.lineStyle = 1;
    line.colour.slot = 3;
    line.hasConditions = 1;
    line.conditions.Add(cfe_condition{});
    const int pathsBefore = Doc().ListOf<CFormPath>().GetCount();
    const CFormPath* path = line.ConvertToPath(Doc());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), pathsBefore + 1);
    ASSERT_EQ(path->points.size(), 2u);
    EXPECT_EQ(path->points[1].x.value, 400000);
    EXPECT_EQ(path->points[0].kind, CornerNone);
    EXPECT_EQ(path->width, 7);
    EXPECT_EQ(path->lineStyle, 1);
    EXPECT_EQ(path->penColour.slot, 3);
    // The line is still read after the conversion, so ConvertToPath must leave it alive while
    // handing its numbers to the path.
    EXPECT_EQ(path->objectNumber, line.objectNumber);
    EXPECT_EQ(path->stackingNumber, line.stackingNumber);
    EXPECT_EQ(path->conditions.GetSize(), 1);
    // Width 7 widens the path's rectangle by 7 / 2 = 3 dots.
    EXPECT_EQ(path->displayRect.left, 100 - 3);
}

TEST_F(FormLine, KnowsTheOmrFieldItBelongsTo)
{
    CFormLine& line = NewLine(0, 0, 100000, 0);
    CFormOMR* other = Doc().AddNewOmrField(0);
    CFormOMR* owner = Doc().AddNewOmrField(0);
    // The link is stored on the field, as attachedLine, so the line can only find its owner by
    // searching the fields passed in.
    EXPECT_FALSE(line.IsAttachedToOmrField({other, owner}));
    owner->attachedLine = &line;
    EXPECT_TRUE(line.IsAttachedToOmrField({other, owner}));
}

}  // namespace
