/*
 * Checks the rules that carry an output run through its records: when the loop stops, how many
 * records a stack takes, which pages a cell position has seen, and what reversing the record order
 * resets. They are called as plain functions on small structs filled in by hand, so neither a
 * document nor a workspace is needed. The lambdas build a base value, and the named variants
 * change a field or two of it. Page ranges are checked twice, first directly by side and position,
 * then through the functions that work these out from a CellPagePosition.
 */
#include <gtest/gtest.h>

#include "model/DataFileState.h"
#include "pdf/run/RecordLoopTests.h"

namespace {

TEST(RecordLoop, TheLoopGoesOnWithinItsRange)
{
    struct Case {
        const char* label;
        RecordLoopState state;
        bool goesOn;
    };
    // The 8 records with 2 copies take 16 positions, but a set of stacks holds 6 * 5 = 30. The
    // loop has to run past the data to fill the set, so index 29 goes on and 30 stops.
    auto kind2 = [](int32_t record) {
        RecordLoopState s;
        s.rangeKind = 2;
        s.upsPerSheet = 6;
        s.stackCount = 5;
        s.rangeEnd = 8;
        s.dataRepeat = 2;
        s.recordCount = 8;
        s.currentRecord = record;
        return s;
    };
    // With no stacks set, the 4 records give the end. Once they are used up the page number
    // decides: at 3 a back page is still due, at 4 the loop stops.
    auto duplexKind2 = [](int32_t record, int32_t page) {
        RecordLoopState s;
        s.rangeKind = 2;
        s.rangeEnd = 4;
        s.recordCount = 4;
        s.duplex = true;
        s.currentRecord = record;
        s.outputPageNumber = page;
        return s;
    };
    // In the brace lists the first value is the range kind, the second its limit, the fourth the
    // record index and the fifth the page number. Kind 1 goes by the page: record 50 lies far past
    // the limit, yet page 3 of 3 goes on.
    const Case cases[] = {
        {"all records, index 9 of 10", {0, 10, 20, 9}, true},
        {"all records, index 10", {0, 10, 20, 10}, false},
        {"selected pages, page 3 of 3", {1, 3, 20, 50, 3}, true},
        {"selected pages, page 4", {1, 3, 20, 50, 4}, false},
        {"copies fill a set of stacks past the data", kind2(29), true},
        {"the set of stacks ends at 30", kind2(30), false},
        {"without stacks: the records", duplexKind2(3, 2), true},
        {"duplex ends on a back page", duplexKind2(4, 3), true},
        {"duplex after the back page", duplexKind2(4, 4), false},
        {"an unknown kind stops", {3, 10, 20, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldContinueRecords(c.state), c.goesOn) << c.label;
}

TEST(RecordLoop, StackCountsCoverTheRecordsInWholeRows)
{
    struct Case {
        const char* label;
        StackCountInputs inputs;
        std::optional<int32_t> stack;
    };
    auto grid = [](int32_t across, int32_t down, int32_t records, bool duplex) {
        StackCountInputs in;
        in.across = across;
        in.down = down;
        in.records = records;
        in.duplex = duplex;
        return in;
    };
    // 25 records at 3 across need 9 rows, raised to a multiple of the 4 down: 12. Stacking down
    // swaps the roles: 25 over 4 is 7, raised to a multiple of 3: 9.
    StackCountInputs down = grid(3, 4, 25, false);
    down.stackDown = true;
    // One across gives 25, made even: 26. This is not a multiple of the 3 down.
    StackCountInputs twoSided = grid(1, 3, 25, false);
    twoSided.twoSidedSource = true;
    StackCountInputs limited = grid(3, 4, 25, false);
    limited.limit = 6;
    // Records 5 to 20 are 16 records, so 6 rows, raised to 8.
    StackCountInputs ranged = grid(3, 4, 25, false);
    ranged.rangeKind = 2;
    ranged.rangeStart = 5;
    ranged.rangeEnd = 20;
    const Case cases[] = {
        {"3 across, 4 down, 25 records", grid(3, 4, 25, false), 12},
        {"the same in duplex: an even number of rows", grid(3, 4, 25, true), 16},
        {"stacking down the columns", down, 9},
        {"fewer records than cells", grid(3, 4, 5, false), 4},
        {"a limit of records", limited, 4},
        {"a range of records", ranged, 8},
        {"a two-sided page source makes it even", twoSided, 26},
        {"one position only negates the job's count", grid(1, 1, 25, false), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeStackCount(c.inputs), c.stack) << c.label;
}

TEST(RecordLoop, CellPageRangesWidenPerSide)
{
    CellPageRanges ranges;
    EXPECT_FALSE(ranges.IsPageInCellRanges(0, 24, 1));
    ranges.RecordCellPage(0, 2, 5);
    ranges.RecordCellPage(0, 2, 9);
    // Page 7 lies inside the range 5 to 9 built so far and must not pull its end back; the check
    // of page 9 would show it.
    ranges.RecordCellPage(0, 2, 7);
    ranges.RecordCellPage(0, 24, 1);  // no such position
    // The second argument is a number of positions, not an index: 3 covers positions 0 to 2 and so
    // reaches the recorded position 2.
    EXPECT_TRUE(ranges.IsPageInCellRanges(0, 3, 5));
    EXPECT_TRUE(ranges.IsPageInCellRanges(0, 3, 9));
    EXPECT_FALSE(ranges.IsPageInCellRanges(0, 3, 10));
    EXPECT_FALSE(ranges.IsPageInCellRanges(0, 2, 7)) << "only the first positions of the side are checked";
    EXPECT_FALSE(ranges.IsPageInCellRanges(1, 24, 7));
}

TEST(RecordLoop, OrderAndSplitByTime)
{
    DataFrameState frame;
    DataFileState data;
    data.recordStarts = {10, 20, 30, 40};
    data.recordFlags = {1, 2, 3, 4};
    data.recordCount = 4;
    // Index 1 counts as read, with its values cached. After the reversal that index means another
    // record, so both have to be dropped or stale values would be used.
    frame.lastReadRecord = 1;
    frame.cachedValues = {u"record 2"};
    ReverseRecordOrder(frame, data);
    EXPECT_EQ(data.recordStarts, (std::vector<uint64_t>{40, 30, 20, 10}));
    EXPECT_EQ(data.recordFlags, (std::vector<uint32_t>{4, 3, 2, 1}));
    EXPECT_EQ(frame.lastReadRecord, -1) << "record 1 is another record now";
    EXPECT_TRUE(frame.cachedValues.empty());
    EXPECT_FALSE(IsSplitByTime(0, 0));
    EXPECT_TRUE(IsSplitByTime(1, 0));
    EXPECT_TRUE(IsSplitByTime(0, 5));
}

}  // namespace

namespace {

TEST(RecordLoop, OnlyGridPositionsAndLastCopiesKeepPageRanges)
{
    struct Case {
        const char* label;
        CellPagePosition position;
        int recordedSide;  // -1: nothing recorded
    };
    auto grid = [](int frontCell) {
        CellPagePosition p;
        p.across = 3;
        p.down = 2;
        p.frontCell = frontCell;
        p.backCell = 1;
        return p;
    };
    CellPagePosition custom = grid(0);
    custom.custom = true;
    CellPagePosition firstCopy = grid(0);
    firstCopy.dataRepeat = 2;
    CellPagePosition lastCopy = firstCopy;
    lastCopy.copyIndex = 1;
    CellPagePosition second = grid(0);
    second.secondSideTable = true;
    CellPagePosition duplexData = second;
    duplexData.duplexPdfAsData = true;
    const Case cases[] = {
        {"a grid position", grid(0), 0},
        {"custom placement", custom, -1},
        {"not the last copy", firstCopy, -1},
        {"the last copy", lastCopy, 0},
        {"the second side table", second, 1},
        {"duplex PDF as data keeps the first", duplexData, 0},
    };
    for (const Case& c : cases) {
        CellPageRanges ranges;
        RecordCellPage(ranges, c.position, 7);
        // Both sides are asked, so a page recorded on the wrong side fails as well as one not
        // recorded; with -1 neither side may know page 7.
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(ranges.IsPageInCellRanges(side, 24, 7), side == c.recordedSide) << c.label << " side " << side;
    }

    // Stacking down the columns: the back cell counts, among the positions down.
    CellPagePosition down = grid(0);
    down.stackDown = true;
    down.backCell = 2;
    CellPageRanges ranges;
    RecordCellPage(ranges, down, 3);
    // This also shows that front cell 0 was not recorded and that the 3 across are not the bound,
    // since either would make the answer true.
    EXPECT_FALSE(IsPageInCellRanges(ranges, down, 3)) << "position 2 lies beyond the 2 positions down";
    down.down = 3;
    EXPECT_TRUE(IsPageInCellRanges(ranges, down, 3));
}

}  // namespace
