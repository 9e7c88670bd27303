#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "imposition/ImpositionOrder.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/RecordAdvance.h"

namespace {

// The order the output run gives the preview's two sheets of three rows by
// two columns, in the preview's cell order.
OrderPreviewCells RunOrderOnTwoSheets(const GridWalk& walk, int stackCount)
{
    CellSheetLayout layout;
    layout.columns = 2;
    layout.rows = 3;
    layout.columnFirst = walk.columnFirst;
    layout.rightToLeft = walk.reversed;
    layout.zSortStack = stackCount >= 2;
    RecordAdvance advance({6, stackCount, 1, 12});
    OrderPreviewCells cells{};
    for (int sheet = 0; sheet < 2; ++sheet) {
        ImpositionCells grid(layout);
        for (int visit = 0; visit < 6; ++visit) {
            if (visit > 0)
                grid.PlaceCell(true, false);
            if (sheet + visit > 0)
                advance.AdvanceRecordForCell();
            cells[grid.GridRow * 4 + sheet * 2 + grid.GridColumn] = advance.Record() + 1;
        }
    }
    return cells;
}

// Every direction and corner the run's grid can start from, under the Page
// method and a stack of two: the preview shows what the run prints.
TEST(ImpositionOrder, PreviewShowsTheRunsOrder)
{
    struct Case {
        int method;
        int stackCount;  // the run's Z-sort stack
    };
    for (const Case m : {Case{kMethodPage, 0}, Case{kMethodStack, 2}})
        for (const int direction : {kDirectionRow, kDirectionColumn})
            for (int corner = kCornerTopLeft; corner <= kCornerBottomLeft; ++corner) {
                const std::optional<GridWalk> walk = GridWalkOfCorner(direction, corner);
                if (!walk)
                    continue;
                SCOPED_TRACE(testing::Message() << "method " << m.method << " direction " << direction << " corner "
                                                << corner);
                EXPECT_EQ(ImpositionOrderPreview(m.method, direction, corner, 2), RunOrderOnTwoSheets(*walk, m.stackCount));
            }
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
