/*
 * Checks how the page size, the margins and the grid table of a document are worked out, and tests
 * the small parser for bracketed numbers. The fixture starts from a portrait Letter page, and the
 * tests set a grid origin or register grids and then read the results from the document.
 * Measurements are in thousandths of a dot at 300 dots to the inch, so 2550000 is 8.5 inches.
 * Margins are whole dots or hundredths of a dot depending on an option flag, so the two have to be
 * read together.
 */
#include <gtest/gtest.h>

#include "model/CellValues.h"
#include "model/ModelFixture.h"
#include "model/PageSetup.h"

namespace {

class PageSetup : public ModelFixture {
protected:
    PageSetup()
    {
        // Letter paper, portrait.
        Doc().PageSetup.flags |= MultiUpSettings_record::kPortrait;
        Doc().PageSetup.SetOrientation(1);
    }

    void SetGridOrigin(int32_t x, int32_t y)
    {
        Doc().CurrentGrid.originX = value_unit::Resolved(x, UnitInch);
        Doc().CurrentGrid.originY = value_unit::Resolved(y, UnitInch);
    }

    // Tells which scale Margins() uses: the number 7500 means 75 dots when this is true.
    bool Hundredths() const { return (document_->PageSetup.options & MultiUpSettings_record::kMarginHundredths) != 0; }
    const int16_t* Margins() const { return document_->PageSetup.margins; }
};

TEST_F(PageSetup, MarginsFollowTheGridOriginInDotsOrHundredths)
{
    int32_t width = 0, height = 0;
    // The x origin 125000 is 125 dots and goes to margins 1 and 3, while the y origin gives 75 for
    // margins 0 and 2. The virtual size loses the origin on both sides: 2550000 - 2 * 125000 =
    // 2300000.
    SetGridOrigin(125000, 75000);
    ComputePageSetup(Doc(), width, height);
    EXPECT_EQ(width, 2550000);
    EXPECT_EQ(height, 3300000);
    EXPECT_EQ(Margins()[0], 75);
    EXPECT_EQ(Margins()[1], 125);
    EXPECT_EQ(Margins()[2], 75);
    EXPECT_EQ(Margins()[3], 125);
    EXPECT_FALSE(Hundredths());
    EXPECT_EQ(Doc().PageSetup.virtualWidth.value, 2300000);
    EXPECT_EQ(Doc().PageSetup.virtualHeight.value, 3150000);

    // 125.5 dots is not a whole number, so the margins switch to hundredths. The flag covers the
    // whole set, which is why the y margin also changes from 75 to 7500.
    SetGridOrigin(125500, 75000);
    ComputePageSetup(Doc(), width, height);
    EXPECT_EQ(Margins()[0], 7500);
    EXPECT_EQ(Margins()[1], 12550);
    EXPECT_TRUE(Hundredths());
    EXPECT_EQ(Doc().PageSetup.virtualWidth.value, 2550000 - 2 * 125500);

    // Whole dots again: the flag set by the previous call has to be cleared, or 100 would be read
    // as one dot.
    SetGridOrigin(100000, 50000);
    ComputePageSetup(Doc(), width, height);
    EXPECT_EQ(Margins()[1], 100);
    EXPECT_FALSE(Hundredths());
}

TEST_F(PageSetup, APageTallerThanThePaperIsReportedOnceAndShrunk)
{
    Doc().PageSetup.flags |= 1u << 4;
    // The page exceeds the paper in height and in width, yet a single message is expected. Both
    // virtual sizes come down to the paper size.
    FitPageToPaper(Doc(), 3300000, 3400000, 2550000, 2600000);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8044});
    EXPECT_EQ(Margins()[0], 0);
    EXPECT_EQ(Margins()[1], 0);
    EXPECT_EQ(Doc().PageSetup.virtualHeight.value, 3300000);
    EXPECT_EQ(Doc().PageSetup.virtualWidth.value, 2550000);
}

TEST_F(PageSetup, FittingASmallerPageSetsHalfMarginsAndTheWholeDifferenceAsGridOrigin)
{
    Doc().CurrentGrid.flags &= ~grid_specification::kHasOrigin;  // the default grid carries one
    // The width differs by 150000, or 150 dots. Each side margin gets half, 75, while the grid
    // origin takes all 150000.
    FitPageToPaper(Doc(), 3300000, 3300000, 2550000, 2400000);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_EQ(Margins()[1], 75);
    EXPECT_EQ(Margins()[3], 75);
    EXPECT_EQ(Margins()[0], 0);
    EXPECT_EQ(Doc().CurrentGrid.originX.value, 150000);
    EXPECT_EQ(Doc().CurrentGrid.originY.value, 0);
    EXPECT_EQ(Doc().PaperHeightDots, 3300);

    Doc().CurrentGrid.flags |= grid_specification::kHasOrigin;
    Doc().CurrentGrid.originX = value_unit::Resolved(1000, UnitInch);
    FitPageToPaper(Doc(), 3300000, 3300000, 2550000, 2450000);
    EXPECT_EQ(Doc().CurrentGrid.originX.value, 1000) << "a grid with an origin keeps it";
}

TEST_F(PageSetup, TheSixtyFifthGridReplacesTheLastEntryAfterOneMessage)
{
    // Grids made from different counts differ in cell size, so registering them in turn cannot
    // match an earlier entry.
    const auto grid = [](int cells) {
        grid_specification record;
        record.flags = grid_specification::kDefined;
        record.cellWidth = value_unit::Resolved(cells * 1000, UnitInch);
        record.cellHeight = value_unit::Resolved(cells * 1000, UnitInch);
        return record;
    };
    grid_specification first = grid(10);
    EXPECT_EQ(RegisterFormGrid(Doc(), first, false), 0) << "the first replaces the default grid";
    for (int n = 1; n < 64; ++n) {
        grid_specification next = grid(10 + n);
        EXPECT_EQ(RegisterFormGrid(Doc(), next, true), n);
    }
    EXPECT_EQ(Doc().GridCount, 64);
    EXPECT_TRUE(ShownIds().empty());

    grid_specification extra = grid(200);
    // The table is full at 64 entries, so this grid and the next both land in the last one. Only
    // the first overflow shows the message, and the last grid registered is the one that stays.
    EXPECT_EQ(RegisterFormGrid(Doc(), extra, true), 63);
    grid_specification another = grid(201);
    EXPECT_EQ(RegisterFormGrid(Doc(), another, true), 63);
    EXPECT_EQ(Doc().GridCount, 64);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8093});
    EXPECT_EQ(Doc().GridTable[63].cellWidth.value, 201000);
    EXPECT_EQ(Doc().CurrentGridNumber, 63);
    EXPECT_EQ(Doc().GridCellWidth, 201000);

    // Size 15 was registered as 10 + 5, so the search returns entry 5 even though the table is
    // full.
    grid_specification again = grid(15);
    EXPECT_EQ(RegisterFormGrid(Doc(), again, false), 5) << "an equal grid is found";
}

TEST_F(PageSetup, SelectCurrentGridOnlyRecordsFlaggedNumbers)
{
    grid_specification record;
    record.cellWidth = value_unit::Resolved(50000, UnitInch);
    record.originX = value_unit::Resolved(12400, UnitInch);
    Doc().GridTable[1] = record;
    Doc().GridCount = 2;
    EXPECT_EQ(Doc().SelectCurrentGrid(1), 0);
    EXPECT_EQ(Doc().GridCellWidth, 50000);
    EXPECT_EQ(Doc().GridOriginDotsX, 12);
    // The count is 2, so 5 is out of range: the call returns 1 and leaves grid 1 selected.
    EXPECT_EQ(Doc().SelectCurrentGrid(5), 1);
    EXPECT_EQ(Doc().CurrentGridNumber, 1) << "beyond the count nothing changes";
    Doc().SelectCurrentGrid(0x8000);
    EXPECT_EQ(Doc().GridCellWidth, 50000);
}

TEST_F(PageSetup, SnapValueToCellsRoundsHalvesAwayFromZero)
{
    // Six cells to the inch make a cell of 300000 / 6 = 50000. 75000 lies halfway between one and
    // two cells and goes up to 100000, while 74999 goes down to 50000.
    const struct {
        int32_t in;
        int32_t out;
    } cases[] = {{74999, 50000}, {75000, 100000}, {-75000, -100000}, {100000, 100000}, {24999, 0}};
    for (const auto& c : cases) {
        value_unit value = value_unit::Resolved(c.in, UnitCentimetre);
        SnapValueToCells(Doc(), value, 6);
        EXPECT_EQ(value.value, c.out) << c.in;
        EXPECT_EQ(value.Unit(), UnitCentimetre);
    }
    value_unit untouched = value_unit::Resolved(12345, UnitInch);
    // Counts of 0 and 40000 leave the value as it was, so a count that gives no usable cell does
    // not disturb a measurement.
    SnapValueToCells(Doc(), untouched, 0);
    SnapValueToCells(Doc(), untouched, 40000);
    EXPECT_EQ(untouched.value, 12345);
}

TEST(BracketNumbers, ReadsUpToThreeNumbersAndTheClosingBracket)
{
    // The end is the number of characters read including the bracket, or 0 when no bracket closes
    // the list. A missing third number becomes 1 in a closed list, as in "12,3]", but stays 0 in
    // "7,,".
    const struct {
        const char* text;
        long a, b, c;
        size_t end;
    } cases[] = {{"12,3]", 12, 3, 1, 5}, {"7]", 7, 0, 1, 2}, {"7,,", 7, 0, 0, 0}, {"1,2,3]x", 1, 2, 3, 6},
                 {"]", 0, 0, 1, 1}};
    for (const auto& c : cases) {
        const BracketNumbers n = ParseBracketNumbers(c.text);
        EXPECT_EQ(n.a, c.a) << c.text;
        EXPECT_EQ(n.b, c.b) << c.text;
        EXPECT_EQ(n.c, c.c) << c.text;
        EXPECT_EQ(n.end, c.end) << c.text;
    }
}

}  // namespace
