#include <gtest/gtest.h>

#include "imposition/CustomPlacement.h"

namespace {

// Letter sheet, 2 columns by 3 rows of 3.5 x 2 in ups, 0.5 in gaps.
PlacementGrid TwoByThree()
{
    PlacementGrid g;
    g.sheetWidth = 2550000;
    g.sheetHeight = 3300000;
    g.upWidth = 1050000;
    g.upHeight = 600000;
    g.gapH = 150000;
    g.gapV = 150000;
    g.marginLeft = 75000;
    g.marginRight = 225000;
    g.marginTop = 525000;
    g.marginBottom = 675000;
    g.columns = 2;
    g.rows = 3;
    return g;
}

TEST(CustomPlacement, GridMovesChangeMarginsAndGaps)
{
    struct Case {
        const char* label;
        int index;
        int32_t dx, dy;  // dots from the up's place
        int32_t left, right, top, gapH;
    };
    const Case cases[] = {
        // A mostly sideways move ignores a small vertical part.
        {"3 down, 10 right", 0, 10, 3, 85000, 215000, 525000, 150000},
        {"7 down, 10 right", 0, 10, 7, 85000, 215000, 532000, 150000},
        // The first column stops at the sheet's edge.
        {"first column far left", 0, -200, 0, 0, 300000, 525000, 150000},
        // The second column widens the gap; both margins give way.
        {"second column right", 1, 20, 0, 65000, 215000, 525000, 170000},
        // Further left than the left margin: the margin gives what it has
        // and the gap only the rest, so the up lands where it was dropped.
        {"second column far left", 1, -100, 0, 0, 325000, 525000, 125000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlacementGrid g = TwoByThree();
        const UpGridCell cell = GridCellOfUp(g, c.index);
        const int32_t x = 75 + cell.column * 1200 + c.dx;
        const int32_t y = 525 + cell.row * 750 + c.dy;
        EXPECT_TRUE(MoveGridUp(g, c.index, x, y));
        EXPECT_EQ(g.marginLeft, c.left);
        EXPECT_EQ(g.marginRight, c.right);
        EXPECT_EQ(g.marginTop, c.top);
        EXPECT_EQ(g.gapH, c.gapH);
    }
    PlacementGrid g = TwoByThree();
    EXPECT_FALSE(MoveGridUp(g, 0, 75, 525));  // dropped where it was
    EXPECT_EQ(g, TwoByThree());
}

TEST(CustomPlacement, PagesAreAddedWhileTheyFit)
{
    FreePositions p;
    p.x = {100000, 300000};
    p.y = {200000, 400000};
    p.rotations = {1, 1};
    EXPECT_EQ(AddFreePage(p, 0), AddPageOutcome::Page);
    EXPECT_EQ(p.x.back(), 300000);  // on top of the last page
    EXPECT_EQ(p.y.back(), 400000);
    EXPECT_EQ(p.rotations.back(), 0);

    PlacementGrid g = TwoByThree();
    g.columns = 1;
    g.startValue = -2;
    EXPECT_EQ(AddGridColumnOrRow(g), AddPageOutcome::Column);
    EXPECT_EQ(g.columns, 2);
    EXPECT_EQ(g.startValue, -3);
    g = TwoByThree();
    g.rows = 4;  // columns and rows fill the sheet
    g.marginTop = g.marginBottom = 0;
    g.gapV = 0;
    g.rows = 5;
    EXPECT_EQ(AddGridColumnOrRow(g), AddPageOutcome::NoRoom);
    EXPECT_EQ(g.rows, 5);
}

TEST(CustomPlacement, RotationsAndConversionKeepEachRecordsPlace)
{
    FreePositions p;
    p.x = p.y = {0};
    p.rotations = {2};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(RotateFreeUp(p, 0));
    EXPECT_EQ(p.rotations[0], 2);
    EXPECT_FALSE(RotateFreeUp(p, 1));
    EXPECT_FALSE(MoveFreeUp(p, 3, 10, 10));

    // A reversed grid numbered across: up 0 is the top right one, and stays so.
    PlacementGrid g = TwoByThree();
    g.reversed = true;
    const PlacementGrid before = g;
    const FreePositions free = ConvertGridToFreePositions(g, 1);
    ASSERT_EQ(free.x.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const UpGridCell cell = GridCellOfUp(before, i);
        EXPECT_EQ(free.x[i], 75000 + cell.column * 1200000) << i;
        EXPECT_EQ(free.y[i], 525000 + cell.row * 750000) << i;
    }
    EXPECT_EQ(free.x[0], 1275000);
    EXPECT_EQ(free.rotations, (std::vector<int32_t>(6, 1)));
    EXPECT_EQ(free.pageWidth, 1050000);
    EXPECT_FALSE(g.reversed);
    EXPECT_EQ(g.rows, 1);
    EXPECT_EQ(g.columns, 1);

    // Numbered down and reversed: the first up is the bottom of the first column.
    PlacementGrid down = TwoByThree();
    down.numberedDown = down.reversed = true;
    EXPECT_EQ(GridCellOfUp(down, 0), (UpGridCell{0, 2}));
    EXPECT_EQ(GridCellOfUp(down, 3), (UpGridCell{1, 2}));
}

TEST(CustomPlacement, MovedUpsSnapToCorners)
{
    const std::vector<UpExtent> ups = {{0, 0, 350, 200}, {400, 0, 350, 200}};
    EXPECT_EQ(SnapUpToCorners({355, 10}, ups, 1), (DotPoint{350, 0}));
    EXPECT_EQ(SnapUpToCorners({300, 100}, ups, 1), (DotPoint{300, 100}));
    EXPECT_EQ(SnapUpToCorners({345, 215}, {{0, 0, 350, 200}}, 0), (DotPoint{350, 200}));
}

}  // namespace
