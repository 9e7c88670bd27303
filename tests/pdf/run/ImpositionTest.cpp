/*
 * Checks where cells lie on an imposed sheet and which record each cell shows. ImpositionCells
 * steps through the positions of a layout and turns them into dot coordinates, with mirroring for
 * backs, while RecordAdvance steps through records, copies and stacks without knowing any
 * coordinates. The two are tested apart with tables of expected sequences, then stepped together
 * once to show that record and place stay matched on both sides of a duplex sheet. Both objects
 * stand on their first cell or record when built, so the loops read first and step afterwards.
 * Layout lengths are thousandths of a dot, while the cell origins read back are whole dots.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CVplJob.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/RecordAdvance.h"
#include "pdf/run/RecordLoopTests.h"
#include "pdf/run/RunSheetLayout.h"

namespace {

using Cell = std::pair<int, int>;  // (row, column)

// A letter sheet without gaps: 2550 x 3300 dots, half-inch margins.
CellSheetLayout LetterGrid(int16_t columns, int16_t rows)
{
    CellSheetLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    // With no gaps the step between cells is the space inside the margins divided by the count:
    // two columns give (2550 - 300) / 2 = 1125 dots.
    layout.sheetWidth = 2550000;
    layout.sheetHeight = 3300000;
    layout.marginLeft = layout.marginRight = 150000;
    layout.marginTop = layout.marginBottom = 150000;
    return layout;
}

std::vector<Cell> GridVisits(ImpositionCells& cells, int steps)
{
    // The first entry is the cell the constructor chose, so a list of six visits takes only five
    // steps and stops just before the sheet wraps.
    std::vector<Cell> visited{{cells.GridRow, cells.GridColumn}};
    for (int i = 1; i < steps; ++i) {
        cells.PlaceCell(true, false);
        visited.emplace_back(cells.GridRow, cells.GridColumn);
    }
    return visited;
}

TEST(ImpositionCells, GridsAreVisitedInTheJobsOrder)
{
    struct Case {
        const char* label;
        bool columnFirst;
        bool rightToLeft;
        bool linesReversed;
        std::vector<Cell> visits;
    };
    // Of the flags, rightToLeft reverses the travel within a line and linesReversed the order of
    // the lines, whichever way the lines run. With columnFirst a line is a column, so rightToLeft
    // then means bottom up: (2,0), (1,0), (0,0), and on to the next column.
    const Case cases[] = {
        {"row first", false, false, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"right to left", false, true, false, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
        {"rows from the bottom", false, false, true, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        {"from the bottom right", false, true, true, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}},
        {"column first", true, false, false, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"columns bottom up", true, true, false, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {"columns from the right", true, false, true, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {"columns up from the bottom right", true, true, true, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CellSheetLayout layout = LetterGrid(2, 3);
        layout.columnFirst = c.columnFirst;
        layout.rightToLeft = c.rightToLeft;
        layout.linesReversed = c.linesReversed;
        ImpositionCells cells(layout);
        EXPECT_EQ(GridVisits(cells, 6), c.visits);
        EXPECT_FALSE(cells.BackSide);
        EXPECT_FALSE(cells.SheetFull);
        // The sixth step on a sheet of six cells is the one that wraps. The two flags were still
        // false after the fifth, so they mark the wrap and not the last cell.
        cells.PlaceCell(true, false);
        EXPECT_TRUE(cells.SheetFull);
        EXPECT_TRUE(cells.BackSide) << "back at the starting cell: the other side";
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Cell{cells.GridRow, cells.GridColumn}), c.visits[0]);
    }
}

TEST(ImpositionCells, CellsLieOnTheGridAndMirrorOnTheBack)
{
    CellSheetLayout layout = LetterGrid(3, 2);
    layout.marginRight = 300000;  // 1 inch on the right: the step is 700 dots
    layout.duplexMode = 1;
    ImpositionCells cells(layout);
    // A first argument of false works out the origin of the current cell without moving on; true
    // moves to the next cell first.
    cells.PlaceCell(false, false);
    EXPECT_EQ(cells.CellOriginX, 150);
    EXPECT_EQ(cells.CellOriginY, 150);
    cells.PlaceCell(true, false);
    // One step to the right: 150 + (2550 - 150 - 300) / 3 = 850.
    EXPECT_EQ(cells.CellOriginX, 850);
    cells.PlaceCell(true, false);
    cells.PlaceCell(true, false);  // row 1, column 0
    EXPECT_EQ(cells.CellOriginY, 150 + 1500);

    // The side and column are set by hand to reach the back without walking through the rest of
    // the front.
    cells.BackSide = true;
    cells.GridColumn = 0;
    cells.PlaceCell(false, true);
    EXPECT_EQ(cells.CellOriginX, 2 * 700 + 300) << "column 0 lands where the last column was, from the right margin";
    cells.PlaceCell(false, false);
    // Without the mirror argument column 0 stays first, yet it starts at 300. The swap of the left
    // and right margins comes from the back side itself, not from the mirroring.
    EXPECT_EQ(cells.CellOriginX, 300);

    // Simplex: no mirror on the back.
    layout.duplexMode = 0;
    ImpositionCells simplex(layout);
    // On a simplex layout the same settings change nothing: the origin is still the left margin,
    // 150, although this is marked as a back and mirroring is asked for.
    simplex.BackSide = true;
    simplex.PlaceCell(false, true);
    EXPECT_EQ(simplex.CellOriginX, 150);
}

// Each back cell lies behind its front once the sheet is turned over: on
// its long edge for duplex, its short edge for tumble duplex. Uneven
// margins and pitches leave no other cell in the front's place.
TEST(ImpositionCells, EachBackLiesBehindItsFrontAfterTheSheetsTurn)
{
    struct Case {
        const char* label;
        int32_t duplexMode;
        bool landscape;
        bool rowsMirrored;  // turned head over heels, else side to side
    };
    // The long edge of an upright sheet is vertical, so a duplex turn swaps left and right. On a
    // landscape sheet the long edge is horizontal and the same turn swaps top and bottom, which is
    // why the last column flips with the orientation.
    const Case cases[] = {
        {"duplex, upright", 1, false, false},
        {"tumble duplex, upright", 2, false, true},
        {"duplex, landscape", 1, true, true},
        {"tumble duplex, landscape", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CellSheetLayout layout;
        layout.duplexMode = c.duplexMode;
        layout.sheetWidth = c.landscape ? 3300000 : 2550000;
        layout.sheetHeight = c.landscape ? 2550000 : 3300000;
        layout.pageWidth = 1050000;
        layout.pageHeight = 600000;
        layout.columns = 2;
        layout.rows = c.landscape ? 2 : 3;
        layout.gapX = 1100000;  // pitches
        layout.gapY = 900000;
        layout.marginLeft = 150000;
        layout.marginTop = 100000;
        // The far margins take up what the cells leave over, so margins, pitches and the last page
        // add up to the sheet exactly. Upright, the right margin is 2550 - 150 - 1100 - 1050 = 250
        // dots, unlike the 150 on the left, so a back that forgot to swap margins would miss its
        // front.
        layout.marginRight = layout.sheetWidth - layout.marginLeft - (layout.columns - 1) * layout.gapX - layout.pageWidth;
        layout.marginBottom = layout.sheetHeight - layout.marginTop - (layout.rows - 1) * layout.gapY - layout.pageHeight;
        const auto sides = DuplexSidePlaces(ImpositionCells(layout));
        // The loop below indexes both sides with one counter, so the sizes have to match before it
        // starts.
        ASSERT_EQ(sides[0].size(), static_cast<size_t>(layout.columns * layout.rows));
        ASSERT_EQ(sides[1].size(), sides[0].size());
        for (size_t cell = 0; cell < sides[0].size(); ++cell) {
            const CellPlace& front = sides[0][cell];
            // After the turn, a page's far edge becomes its near edge, so the page size comes off
            // as well as the front's offset. Upright duplex, first cell: 2550 - 150 - 1050 = 1350
            // dots, which equals the back's right margin of 250 plus one pitch of 1100.
            const CellPlace turned =
                c.rowsMirrored ? CellPlace{front.x, layout.sheetHeight - front.y - layout.pageHeight, 0}
                               : CellPlace{layout.sheetWidth - front.x - layout.pageWidth, front.y, 0};
            EXPECT_EQ(sides[1][cell], turned) << "cell " << cell;
        }
    }
}

TEST(ImpositionCells, NextCellWrapsAtTheSheetAndAsksForAPage)
{
    ImpositionCells cells(LetterGrid(2, 1));
    CellStepContext context;
    context.imposed = true;
    bool newPage = false;
    EXPECT_FALSE(cells.NextCell(context, newPage));
    EXPECT_FALSE(newPage);
    EXPECT_EQ(cells.CellIndex, 1);
    // The second step leaves the last of two cells, so the index returns to 0, and both the result
    // and newPage report the finished sheet.
    EXPECT_TRUE(cells.NextCell(context, newPage));
    EXPECT_TRUE(newPage);
    EXPECT_EQ(cells.CellIndex, 0);

    CellSheetLayout none = LetterGrid(2, 1);
    none.columns = 0;
    ImpositionCells empty(none);
    EXPECT_TRUE(empty.NextCell(context, newPage)) << "a sheet of no cells is always complete";
}

TEST(ImpositionCells, TheBackOfAStackedDuplexSheetMirrorsItsFront)
{
    CellSheetLayout layout = LetterGrid(2, 1);
    layout.duplexMode = 1;
    layout.zSortStack = true;
    ImpositionCells cells(layout);
    CellStepContext context;
    context.imposed = true;
    context.backSideBit = true;
    context.recordsDone = 1;
    struct Placed {
        bool back;
        int32_t x;
        // Comparing the two vectors in the check below needs equality on their elements.
        bool operator==(const Placed&) const = default;
    };
    // The origin is read without a PlaceCell call, so the constructor must already have worked out
    // the first cell's place.
    std::vector<Placed> placed{{cells.BackSide, cells.CellOriginX}};
    bool newPage = false;
    // The steps go to the second front cell, then over the wrap to the back, then to the back's
    // second cell. On the back the places run from right to left, 1275 and then 150.
    for (int i = 0; i < 3; ++i) {
        cells.NextCell(context, newPage);
        placed.push_back({cells.BackSide, cells.CellOriginX});
    }
    // Steps of 1125 dots; the back's first cell lies where the front's last was.
    EXPECT_EQ(placed, (std::vector<Placed>{{false, 150}, {false, 1275}, {true, 1275}, {true, 150}}));
}

TEST(ImpositionCells, CustomPositionsTurnAndMirror)
{
    CellSheetLayout layout;
    // Custom layouts list their positions one by one, and the number of cells comes from those
    // lists. Rows and columns are left unset here.
    layout.custom = true;
    layout.customX = {100000, 1400000};
    layout.customY = {200000, 200000};
    layout.customTurns = {0, 2};
    layout.pageWidth = 1000000;
    layout.pageHeight = 600000;
    layout.sheetHeight = 3300000;
    ImpositionCells cells(layout);
    EXPECT_EQ(cells.UpsPerSheet(), 2);
    cells.PlaceCell(false, true);
    EXPECT_EQ(cells.CellSheetX, 100);
    // Mirroring a custom position works on the height and leaves x alone: the page's far edge is
    // measured from the other end of the sheet, 3300 - 600 - 200 = 2500.
    EXPECT_EQ(cells.CellSheetY, 3300 - 600 - 200);
    EXPECT_EQ(cells.CellRotation, 0);
    // The index alone selects the custom position, so setting it moves straight to the second one.
    cells.CellIndex = 1;
    cells.PlaceCell(false, false);
    // Turns are counted in quarter turns, so 2 gives 180 degrees.
    EXPECT_EQ(cells.CellRotation, 180);
    // The listed x of 1400 less the page width of 1000 gives 400.
    EXPECT_EQ(cells.CellSheetX, 400) << "a half turn takes the page width off";
    EXPECT_EQ(cells.CellSheetY, 200);
}

// The records (from 1, 0 for an empty cell) shown on each sheet.
std::vector<std::vector<int>> StackedSheets(const RecordAdvanceSettings& settings, int sheetCount)
{
    RecordAdvance advance(settings);
    std::vector<std::vector<int>> sheets;
    for (int s = 0; s < sheetCount; ++s) {
        std::vector<int> sheet;
        for (int c = 0; c < settings.upsPerSheet; ++c) {
            // The advance already stands on the first record, so the first cell of the first sheet
            // is read without a step.
            if (s + c > 0)
                advance.AdvanceRecordForCell();
            // Record() counts from 0, and a value at or past the record count means the cell is
            // empty.
            sheet.push_back(advance.Record() < settings.recordCount ? advance.Record() + 1 : 0);
        }
        sheets.push_back(sheet);
    }
    return sheets;
}


TEST(RecordAdvance, RecordsFollowTheStackingRules)
{
    struct Case {
        const char* label;
        RecordAdvanceSettings settings;
        int sheets;
        std::vector<std::vector<int>> records;
    };
    // The first four settings are cells per sheet, sheets per stack, copies and records; the last
    // two, where given, are line order and line length. In a stack of 3, neighbouring cells are 3
    // records apart, so sheet one shows 1, 4, 7, 10, and record 11 of the next sheet does not
    // exist and leaves a 0. A plain sequence has no such gaps: it stays on its last record, hence
    // 5, 6, 6, 6.
    const Case cases[] = {
        {"plain sequence", {4, 0, 1, 6}, 2, {{1, 2, 3, 4}, {5, 6, 6, 6}}},
        {"Z-sort 10 records, 4 up, stack 3", {4, 3, 1, 10}, 3, {{1, 4, 7, 10}, {2, 5, 8, 0}, {3, 6, 9, 0}}},
        {"the last stack is cut to the sheets it needs", {2, 2, 1, 6}, 3, {{1, 3}, {2, 4}, {5, 6}}},
        {"a new stack follows the last record placed", {2, 2, 1, 8}, 4, {{1, 3}, {2, 4}, {5, 7}, {6, 8}}},
        {"copies repeat each sheet of a stack", {2, 2, 2, 4}, 4, {{1, 3}, {1, 3}, {2, 4}, {2, 4}}},
        {"10-up Z-sort, 25 records, stack 3",
         {10, 3, 1, 25},
         3,
         {{1, 4, 7, 10, 13, 16, 19, 22, 25, 0}, {2, 5, 8, 11, 14, 17, 20, 23, 0, 0}, {3, 6, 9, 12, 15, 18, 21, 24, 0, 0}}},
        {"lines of two follow on through the sheets the records need",
         {4, 0, 1, 7, false, true, 2},
         2,
         {{1, 2, 5, 6}, {3, 4, 7, 0}}},
        {"lines in stacks of two, the last cut to one sheet",
         {4, 2, 1, 10, false, true, 2},
         3,
         {{1, 2, 5, 6}, {3, 4, 7, 8}, {9, 10, 0, 0}}},
        {"lines that do not divide the sheet run as pages", {4, 0, 1, 8, false, true, 3}, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackedSheets(c.settings, c.sheets), c.records) << c.label;
}

// The Line method: the stack the run works out, in lines and then in
// sheets, places the records as the options' preview shows them (rows, or
// columns when stacking down, follow on to the next sheet).
TEST(RecordAdvance, TheLineMethodWorksOutItsStackFromTheRecords)
{
    struct Case {
        const char* label;
        int across, down;
        bool stackDown, duplex;
        int records;
        int32_t jobSetting, sheets;
        std::vector<std::vector<int>> placed;  // cells in visiting order, 0 empty
    };
    // The job setting is the stack in lines, written as a negative number, after rounding up to
    // full sheets. For 25 records 3 across, 9 lines are needed; at 4 lines a sheet that makes 3
    // sheets, so 12 lines and a setting of -12. Duplex raises 3 sheets to 4, giving -16. Stacking
    // down swaps the roles: a line is then a column of 3 records with 2 lines to the sheet.
    const Case cases[] = {
        {"2 x 3 by rows", 2, 3, false, false, 12, -6, 2, {{1, 2, 5, 6, 9, 10}, {3, 4, 7, 8, 11, 12}}},
        {"2 x 3 down the columns", 2, 3, true, false, 12, -4, 2, {{1, 2, 3, 7, 8, 9}, {4, 5, 6, 10, 11, 12}}},
        {"3 x 4, 25 records",
         3, 4, false, false, 25, -12, 3,
         {{1, 2, 3, 10, 11, 12, 19, 20, 21, 0, 0, 0},
          {4, 5, 6, 13, 14, 15, 22, 23, 24, 0, 0, 0},
          {7, 8, 9, 16, 17, 18, 25, 0, 0, 0, 0, 0}}},
        {"3 x 4, 25 records, duplex: an even count of sheets", 3, 4, false, true, 25, -16, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StackCountInputs in;
        in.across = c.across;
        in.down = c.down;
        in.stackDown = c.stackDown;
        in.imposed = true;
        in.records = c.records;
        in.duplex = c.duplex;
        const std::optional<LineStacking> stacking = LineStackingOf(in);
        ASSERT_TRUE(stacking);
        EXPECT_EQ(stacking->jobStackSetting, c.jobSetting);
        EXPECT_EQ(stacking->sheets, c.sheets);
        EXPECT_EQ(stacking->lineLength, c.stackDown ? c.down : c.across);
        // The duplex row checks only the counts and gives no placement to compare.
        if (c.placed.empty())
            continue;
        RecordAdvanceSettings settings;
        settings.upsPerSheet = c.across * c.down;
        // The result in sheets, not the negative setting in lines, is what the record advance
        // takes as its stack.
        settings.stackCount = stacking->sheets;
        settings.recordCount = c.records;
        settings.lineOrder = true;
        settings.lineLength = stacking->lineLength;
        EXPECT_EQ(StackedSheets(settings, c.sheets), c.placed);
    }
    StackCountInputs single;
    single.across = single.down = 1;
    single.records = 5;
    EXPECT_FALSE(LineStackingOf(single)) << "one position has no stack to work out";
}

// Duplex output without a Z-sort stack: each back shows the records, and
// the copies, of its front; a short last front leaves the same cells of its
// back empty. Sides in output order, 0 for an empty cell.
TEST(RecordAdvance, TheBackOfADuplexSheetShowsItsFrontsRecords)
{
    struct Case {
        const char* label;
        RecordAdvanceSettings settings;
        std::vector<std::vector<std::pair<int, int>>> sides;  // (record, copy)
    };
    RecordAdvanceSettings fourUp{4, 0, 1, 6};
    fourUp.backRepeatsFront = true;
    RecordAdvanceSettings copies{1, 0, 2, 2};
    copies.backRepeatsFront = true;
    RecordAdvanceSettings twoUpCopies{2, 0, 2, 2};
    twoUpCopies.backRepeatsFront = true;
    // With one cell per sheet, copy 2 begins only after copy 1 has had both its sides. With two
    // cells, both copies of a record sit next to each other on one sheet, and the back repeats the
    // pair.
    const Case cases[] = {
        {"4-up, 6 records",
         fourUp,
         {{{1, 1}, {2, 1}, {3, 1}, {4, 1}},
          {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
          {{5, 1}, {6, 1}, {0, 0}, {0, 0}},
          {{5, 1}, {6, 1}, {0, 0}, {0, 0}}}},
        {"1-up, two copies", copies, {{{1, 1}}, {{1, 1}}, {{1, 2}}, {{1, 2}}, {{2, 1}}, {{2, 1}}}},
        {"2-up, two copies", twoUpCopies, {{{1, 1}, {1, 2}}, {{1, 1}, {1, 2}}, {{2, 1}, {2, 2}}, {{2, 1}, {2, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordAdvance advance(c.settings);
        std::vector<std::vector<std::pair<int, int>>> sides;
        std::vector<bool> backs;
        for (size_t side = 0; side < c.sides.size(); ++side) {
            std::vector<std::pair<int, int>> cells;
            for (int cell = 0; cell < c.settings.upsPerSheet; ++cell) {
                if (side + cell > 0)
                    advance.AdvanceRecordForCell();
                // The side is known only after the step onto its first cell, so it is read once
                // here and not before the loop.
                if (cell == 0)
                    backs.push_back(advance.BackSide());
                // HasRecord() decides whether a cell is empty, and RepeatIndex() counts copies
                // from 1, so the pair 0, 0 cannot be mistaken for a real copy.
                cells.push_back(advance.HasRecord() ? std::pair{advance.Record() + 1, advance.RepeatIndex()}
                                                    : std::pair{0, 0});
            }
            sides.push_back(cells);
        }
        EXPECT_EQ(sides, c.sides);
        for (size_t side = 0; side < backs.size(); ++side)
            EXPECT_EQ(backs[side], side % 2 == 1) << "side " << side;
    }
}

// Where each record lands on a 2-up duplex sheet: the back's cells repeat
// the front's records and step from the right margin.
TEST(RecordAdvance, EachRecordHasItsCellOnBothSidesOfADuplexSheet)
{
    CellSheetLayout layout = LetterGrid(2, 1);
    layout.marginRight = 300000;  // fronts from 150 dots, backs from 300
    layout.duplexMode = 1;
    ImpositionCells cells(layout);
    cells.PlaceCell(false, false);
    RecordAdvanceSettings settings{2, 0, 1, 3};
    settings.backRepeatsFront = true;
    RecordAdvance advance(settings);
    CellStepContext context;
    context.imposed = true;
    struct Placed {
        int record;
        bool back;
        int32_t x;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> placed;
    bool newPage = false;
    // Two sheets of two sides with two cells each make eight places for three records.
    for (int i = 0; i < 8; ++i) {
        if (i > 0) {
            // Record and cell must be stepped the same number of times, as neither object knows of
            // the other. An empty cell still uses up its place.
            advance.AdvanceRecordForCell();
            cells.NextCell(context, newPage);
        }
        placed.push_back({advance.HasRecord() ? advance.Record() + 1 : 0, cells.BackSide, cells.CellOriginX});
    }
    // Steps of 1050 dots.
    EXPECT_EQ(placed, (std::vector<Placed>{{1, false, 150},
                                           {2, false, 1200},
                                           {1, true, 300},
                                           {2, true, 1350},
                                           {3, false, 150},
                                           {0, false, 1200},
                                           {3, true, 300},
                                           {0, true, 1350}}));
}

TEST(RecordAdvance, CopiesOnAOneUpSheetCountTheirRepeatIndex)
{
    RecordAdvance advance({1, 0, 3, 2});
    std::vector<std::pair<int, int>> pages{{advance.Record() + 1, advance.RepeatIndex()}};
    std::vector<bool> changed;
    for (int i = 0; i < 5; ++i) {
        // The step reports true only when it reaches another record. Three copies of two records
        // make six pages, and of the five steps between them only the third changes the record.
        changed.push_back(advance.AdvanceRecordForCell());
        pages.emplace_back(advance.Record() + 1, advance.RepeatIndex());
    }
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(changed, (std::vector<bool>{false, false, true, false, false}));
}

}  // namespace
