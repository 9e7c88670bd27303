#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "imposition/ImpositionOrder.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/RecordAdvance.h"

namespace {

// The run's record order for a preview method: Page, a Z-sort stack of two,
// or Line order, whose stack is worked out from the twelve records.
RecordAdvanceSettings RunAdvanceOfMethod(int method, const GridWalk& walk)
{
    RecordAdvanceSettings settings{6, 0, 1, 12};
    if (method == kMethodStack)
        settings.stackCount = 2;
    if (method == kMethodLine) {
        settings.lineOrder = true;
        settings.lineLength = walk.columnFirst ? 3 : 2;
    }
    return settings;
}

// The order the output run gives the preview's two sheets of three rows by
// two columns, in the preview's cell order. The preview draws the pair of
// sheets turned with the lines: when the lines start on the far side, the
// first sheet is the right-hand block. The run prints it first all the same.
OrderPreviewCells RunOrderOnTwoSheets(int method, const GridWalk& walk)
{
    CellSheetLayout layout;
    layout.columns = 2;
    layout.rows = 3;
    layout.columnFirst = walk.columnFirst;
    layout.rightToLeft = walk.reversed;
    layout.linesReversed = walk.linesReversed;
    layout.zSortStack = method == kMethodStack;
    RecordAdvance advance(RunAdvanceOfMethod(method, walk));
    OrderPreviewCells cells{};
    for (int sheet = 0; sheet < 2; ++sheet) {
        const int block = walk.linesReversed ? 1 - sheet : sheet;
        ImpositionCells grid(layout);
        for (int visit = 0; visit < 6; ++visit) {
            if (visit > 0)
                grid.PlaceCell(true, false);
            if (sheet + visit > 0)
                advance.AdvanceRecordForCell();
            cells[grid.GridRow * 4 + block * 2 + grid.GridColumn] = advance.Record() + 1;
        }
    }
    return cells;
}

// Every method, direction and corner the preview offers: it shows what the
// run prints.
TEST(ImpositionOrder, PreviewShowsTheRunsOrder)
{
    for (int method = kMethodPage; method <= kMethodStack; ++method)
        for (const int direction : {kDirectionRow, kDirectionColumn})
            for (int corner = kCornerTopLeft; corner <= kCornerBottomLeft; ++corner) {
                const std::optional<GridWalk> walk = GridWalkOfCorner(direction, corner);
                ASSERT_TRUE(walk);
                SCOPED_TRACE(testing::Message() << "method " << method << " direction " << direction << " corner "
                                                << corner);
                EXPECT_EQ(ImpositionOrderPreview(method, direction, corner, 2), RunOrderOnTwoSheets(method, *walk));
            }
    EXPECT_FALSE(GridWalkOfCorner(kDirectionCustom, kCornerTopLeft));
}

TEST(ImpositionOrder, EveryPreviewPlacesTwelveRecords)
{
    for (int method = kMethodPage; method <= kMethodStack; ++method)
        for (const int direction : {kDirectionRow, kDirectionColumn})
            for (int corner = kCornerTopLeft; corner <= kCornerBottomLeft; ++corner) {
                OrderPreviewCells cells = ImpositionOrderPreview(method, direction, corner, 2);
                std::sort(cells.begin(), cells.end());
                OrderPreviewCells expected{};
                std::iota(expected.begin(), expected.end(), 1);
                EXPECT_EQ(cells, expected) << method << direction << corner;
            }
    // Page, Column, bottom left: 3 6 and 9 12 in the top rows of the blocks.
    const OrderPreviewCells bottomLeft = ImpositionOrderPreview(kMethodPage, kDirectionColumn, kCornerBottomLeft, 1);
    EXPECT_EQ((std::array{bottomLeft[0], bottomLeft[1], bottomLeft[2], bottomLeft[3]}), (std::array{3, 6, 9, 12}));
    // Line, Column, top left runs the columns on across the sheets.
    EXPECT_EQ(ImpositionOrderPreview(kMethodLine, kDirectionColumn, kCornerTopLeft, 1),
              (OrderPreviewCells{1, 7, 4, 10, 2, 8, 5, 11, 3, 9, 6, 12}));
    // A stack of one is the Page order.
    for (int corner = kCornerTopLeft; corner <= kCornerBottomLeft; ++corner)
        EXPECT_EQ(ImpositionOrderPreview(kMethodStack, kDirectionRow, corner, 1),
                  ImpositionOrderPreview(kMethodPage, kDirectionRow, corner, 1));
}

// With the back side ordered, Stack shows the back of the same sheet: each
// row of the back block mirrors the front's, whatever the corner.
TEST(ImpositionOrder, StackWithBacksMirrorsEachFrontOnItsBack)
{
    for (const int stack : {1, 3})
        for (const int direction : {kDirectionRow, kDirectionColumn})
            for (int corner = kCornerTopLeft; corner <= kCornerBottomLeft; ++corner) {
                const OrderPreviewCells cells = ImpositionOrderPreviewWithBacks(kMethodStack, direction, corner, stack);
                for (int row = 0; row < 3; ++row) {
                    EXPECT_EQ(cells[4 * row + 2], cells[4 * row + 1]) << stack << direction << corner << row;
                    EXPECT_EQ(cells[4 * row + 3], cells[4 * row]) << stack << direction << corner << row;
                }
            }
    EXPECT_EQ(ImpositionOrderPreviewWithBacks(kMethodStack, kDirectionColumn, kCornerBottomLeft, 2),
              (OrderPreviewCells{5, 11, 11, 5, 3, 9, 9, 3, 1, 7, 7, 1}));
    EXPECT_EQ(ImpositionOrderPreviewWithBacks(kMethodStack, kDirectionRow, kCornerTopRight, 1),
              (OrderPreviewCells{2, 1, 1, 2, 4, 3, 3, 4, 6, 5, 5, 6}));
    // Other methods show their own order.
    EXPECT_EQ(ImpositionOrderPreviewWithBacks(kMethodLine, kDirectionRow, kCornerTopLeft, 4),
              ImpositionOrderPreview(kMethodLine, kDirectionRow, kCornerTopLeft, 4));
}

TEST(ImpositionOrder, StackSizeEditRules)
{
    EXPECT_EQ(StackSizeText(kMethodPage, 4), u"Auto");
    EXPECT_EQ(StackSizeText(kMethodStack, 4), u"4");
    EXPECT_EQ(ImpositionMethodDescriptionId(kMethodLine), 28007u);
    struct Case {
        const char16_t* text;
        int stored;
        StackCommit result;
        int after;
    };
    const Case cases[] = {
        {u"", 5, StackCommit::Taken, 1},
        {u"", 1, StackCommit::Unchanged, 1},
        {u"7", 5, StackCommit::Taken, 7},
        {u"Auto", 1, StackCommit::Unchanged, 1},
        {u"Auto", 5, StackCommit::Refused, 5},
        {u"3x", 5, StackCommit::Refused, 5},
        {u"99999", 5, StackCommit::Refused, 5},
    };
    for (const Case& c : cases) {
        int size = c.stored;
        EXPECT_EQ(CommitStackSizeText(c.text, size), c.result);
        EXPECT_EQ(size, c.after);
    }
    EXPECT_FALSE(RightCornersEnabled(1, 1));
    EXPECT_TRUE(RightCornersEnabled(1, 2));
}

}  // namespace
