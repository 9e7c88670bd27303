/*
 * Checks how internal units are rounded to dots and how a document's numbered grids are selected,
 * snapped to and described. The tests of metrics, cells and snapping fill slots of the grid table
 * and then select one, which sets the cell size and origin the later calls work with. They set the
 * current number to -1 beforehand, so the selection is a real change. Snapping and descriptions
 * also depend on an option word in the workspace's preferences.
 */
#include <gtest/gtest.h>

#include "workspace/Workspace.h"
#include "core/CoreFixture.h"
#include "model/Grids.h"
#include "core/MilliDotsToDots.h"

namespace {

TEST(UnitRounding, HalvesGoAwayFromZero)
{
    // A half moves away from zero on both sides: 500 gives 1 and -500 gives -1, while 499 and -499
    // give 0.
    const std::pair<int32_t, int32_t> cases[] = {{500, 1}, {499, 0}, {-500, -1}, {-499, 0}, {1500, 2}, {-1501, -2}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MilliDotsToDots(in), out) << in;
    EXPECT_EQ(RoundDivSqrt2(1000), 707);
    // 1 / 1.414 is about 0.707, which rounds up to 1 instead of being cut to 0.
    EXPECT_EQ(RoundDivSqrt2(1), 1);
    EXPECT_EQ(RoundDivSqrt2(0), 0);
}

class Grids : public CoreFixture {
protected:
    // A grid of cell w x h and origin (x, y), internal units.
    void SetGrid(int n, int32_t w, int32_t h, int32_t x, int32_t y)
    {
        grid_specification& g = doc().GridTable[n];
        g.flags = grid_specification::kDefined | grid_specification::kHasOrigin;
        g.cellWidth = value_unit::Resolved(w, UnitDot300);
        g.cellHeight = value_unit::Resolved(h, UnitDot300);
        g.originX = value_unit::Resolved(x, UnitDot300);
        g.originY = value_unit::Resolved(y, UnitDot300);
        // The count only grows, so slots may be filled in any order. Selecting a number at or
        // beyond the count changes nothing.
        doc().GridCount = static_cast<int16_t>(std::max<int>(doc().GridCount, n + 1));
    }
    void GridSnap(int setting)
    {
        auto& word = GetWorkspace()->m_Preferences.OptionWords[0];
        // Clears bits 0, 2 and 3 and leaves the others alone. Bit 0 turns snapping on and bits 2
        // and 3 hold the setting, so 2 gives 1 | 8 = 9. The setting must stay within 0..3.
        word = (word & ~0xDu) | (setting != 0 ? 1u : 0u) | (static_cast<uint32_t>(setting) << 2);
    }
};

TEST_F(Grids, SelectingAGridComputesItsMetrics)
{
    SetGrid(0, 30000, 30000, 0, 0);
    SetGrid(1, 25400, 30600, 12345, 2000);
    doc().CurrentGridNumber = -1;
    // The return value is the number that was current before, hence -1 here and 1 in the calls
    // below.
    EXPECT_EQ(SelectCurrentGrid(doc(), 1), -1);
    EXPECT_EQ(doc().GridCellWidth, 25000);   // whole dots
    EXPECT_EQ(doc().GridCellHeight, 31000);
    EXPECT_EQ(doc().GridOriginX, 12345);
    EXPECT_EQ(CurrentGridOriginDots(doc()).x, 12);
    EXPECT_EQ(SelectCurrentGrid(doc(), 5), 1);  // beyond the count: unchanged
    EXPECT_EQ(doc().CurrentGridNumber, 1);
    // With the high bit set the number is stored, negative as an int16_t, but the metrics of grid
    // 1 remain.
    EXPECT_EQ(SelectCurrentGrid(doc(), 0x8000), 1);  // only the number
    EXPECT_EQ(doc().CurrentGridNumber, static_cast<int16_t>(0x8000));
    EXPECT_EQ(doc().GridCellWidth, 25000);
    // y is in the upper 16 bits and x in the lower, both in whole dots: 2000 gives 2 and 12345
    // gives 12.
    EXPECT_EQ(GridOriginPacked(doc(), 1), (2u << 16) | 12u);
    EXPECT_EQ(GridOrigin(doc(), 99).x, 0);  // outside the table: grid 0
}

TEST_F(Grids, EightLinesPerInchKeepsItsCell)
{
    // 37500 is 12.5 dots and would normally round to 38000. It is kept for this cell and origin
    // and for the same pair with the axes exchanged; grid 2 has the same cell but another origin,
    // so it is rounded.
    SetGrid(0, 50000, 37500, 110000, 75000);
    SetGrid(1, 37500, 50000, 75000, 110000);
    SetGrid(2, 50000, 37500, 0, 0);
    doc().CurrentGridNumber = -1;
    SelectCurrentGrid(doc(), 0);
    EXPECT_EQ(doc().GridCellHeight, 37500);
    SelectCurrentGrid(doc(), 1);
    EXPECT_EQ(doc().GridCellWidth, 37500);
    SelectCurrentGrid(doc(), 2);
    EXPECT_EQ(doc().GridCellHeight, 38000);
}

TEST_F(Grids, MakingTheCurrentGridFirst)
{
    doc().CurrentGrid.cellWidth = value_unit::Resolved(40000, UnitDot300);
    MakeCurrentGridFirst(doc());
    EXPECT_EQ(doc().GridCount, 1);
    EXPECT_EQ(doc().GridTable[0].cellWidth.value, 40000);
}

TEST_F(Grids, AlignedCellsCoverTheRectangle)
{
    SetGrid(0, 30000, 20000, 5000, 5000);
    doc().CurrentGridNumber = -1;
    SelectCurrentGrid(doc(), 0);
    doc().PageWidth = doc().PageHeight = 3000000;
    // Grid lines lie at 5000 + n * 30000 across and 5000 + n * 20000 down. Left 50000 goes back to
    // 35000 and top 30000 to 25000; right 95900 is only 900 past the line at 95000.
    const std::optional<GridCell> cell = GetGridCell(doc(), RECT{50000, 30000, 95900, 45000}, true, false);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->cell.left, 35000);
    EXPECT_EQ(cell->cell.top, 25000);
    EXPECT_EQ(cell->cell.right, 95000);  // less than a dot past a line stays inside
    EXPECT_EQ(cell->cell.bottom, 45000);
    // A cell without width cannot divide the page, so no cell is returned.
    doc().GridCellWidth = 0;
    EXPECT_FALSE(GetGridCell(doc(), RECT{0, 0, 1, 1}, true, false).has_value());
}

TEST_F(Grids, SnappingFollowsTheRefinementSetting)
{
    SetGrid(0, 30000, 30000, 4000, 4000);
    doc().CurrentGridNumber = -1;
    SelectCurrentGrid(doc(), 0);
    struct Case {
        int setting;
        bool noRefinement;
        int32_t x, y;  // snapped from (9000, 40000), 0.3 and 1.33 cells
    };
    // With quarter cells of 7500, 9000 is nearest to 7500 and 40000 to 37500; with half cells they
    // go to 15000 and 45000. The origin of 4000 does not enter the results.
    const Case cases[] = {
        {0, false, 0, 30000},     // snap off: whole cells
        {1, false, 7500, 37500},  // quarter cells
        {2, false, 15000, 45000}, // half cells
        {3, false, 0, 30000},     // whole cells
        {1, true, 0, 30000},      // refinement not wanted
    };
    for (const Case& c : cases) {
        GridSnap(c.setting);
        const POINT p = SnapPointToGrid(doc(), POINT{9000, 40000}, c.noRefinement);
        EXPECT_EQ(p.x, c.x) << c.setting;
        EXPECT_EQ(p.y, c.y) << c.setting;
    }
    GridSnap(1);
    // Negative points also go to the nearest step: -4000 is 0.53 of a quarter cell and so becomes
    // -7500, not 0.
    const POINT negative = SnapPointToGrid(doc(), POINT{-9000, -4000}, false);
    EXPECT_EQ(negative.x, -7500);
    EXPECT_EQ(negative.y, -7500);
}

TEST_F(Grids, OmrGridNames)
{
    const OmrGridNumbers omr{3, 4, 5, false};
    // The second argument is matched against the three numbers in the struct, and the third picks
    // the orientation. A number that matches none of them gives no name.
    EXPECT_EQ(OmrGridName(omr, 3, 0), u"OMR 5 x 6");
    EXPECT_EQ(OmrGridName(omr, 3, 1), u"OMR 6 x 5");
    EXPECT_EQ(OmrGridName(omr, 4, 0), u"OMR 6 x 6");
    EXPECT_EQ(OmrGridName(omr, 5, 1), u"OMR 6 x 8");
    EXPECT_EQ(OmrGridName({3, 4, 5, true}, 5, 0), u"OMR 8 x 5");
    EXPECT_FALSE(OmrGridName(omr, 6, 0).has_value());
}

TEST_F(Grids, DescriptionInTheFormUnit)
{
    SetGrid(0, 30000, 60000, 0, 15000);
    // The unit sits in the top four bits of the word. At 300 dots to the inch the cell of 30 x 60
    // dots reads .1 and .2, and the origin of 15 dots reads .05.
    GetWorkspace()->m_Preferences.OptionWords[0] = static_cast<uint32_t>(UnitInch) << 28;
    const CString text = FormatGridDescription(doc(), 0x8000);
    EXPECT_LE(text.size(), 32u);
    EXPECT_NE(text.find(u"x"), CString::npos);
    EXPECT_NE(text.find(u" @ "), CString::npos);
    EXPECT_NE(text.find(u".1"), CString::npos);
    EXPECT_NE(text.find(u".2"), CString::npos);
    EXPECT_NE(text.find(u".05"), CString::npos);
}

}  // namespace
