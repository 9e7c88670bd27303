/*
 * Follows the state that tells front from back and counts sheets while pages are started one after
 * another. The state carries over from page to page, so the pages must be given in order.
 */
#include <gtest/gtest.h>

#include "pdf/run/PageSideState.h"

namespace {

PageSideStep DuplexStep(int32_t page, int32_t record)
{
    PageSideStep step;
    step.imposed = true;
    step.upsPerSheet = 4;
    step.duplexMode = 1;
    step.pageNumber = page;
    step.currentRecord = record;
    step.recordCount = 6;
    return step;
}

TEST(PageSideState, DuplexSheetsAlternateSidesAndMatchAShortLastFront)
{
    // One state runs through all rows. Each front holds 4 of the 6 records, so the second has only
    // records 4 and 5; its back returns to 4 instead of going on with 6.
    PageSideState state;
    struct Case {
        int32_t page;
        int32_t record;     // where the loop stands
        bool back;
        int32_t sheet;
        int32_t goesOnWith;
    };
    const Case cases[] = {
        {1, 0, false, 1, 0},
        {2, 4, true, 1, 4},   // a full front: the back goes on
        {3, 4, false, 2, 4},  // a new front starts with record 4
        {4, 6, true, 2, 4},   // only 2 records on the last front: its back repeats them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdatePageSideState(state, DuplexStep(c.page, c.record)), c.goesOnWith) << c.page;
        EXPECT_EQ(state.backSide, c.back) << c.page;
        EXPECT_EQ(state.sheetNumber, c.sheet) << c.page;
        EXPECT_TRUE(state.pageStarted);
    }
    EXPECT_EQ(state.frontStartRecord, 4);
}

TEST(PageSideState, SimplexHasNoBackSide)
{
    PageSideState state;
    // Set beforehand to show that a simplex page clears it.
    state.backSide = true;
    PageSideStep step = DuplexStep(2, 1);
    step.duplexMode = 0;
    step.imposed = false;
    step.cellIndex = 3;
    EXPECT_EQ(UpdatePageSideState(state, step), 1);
    EXPECT_FALSE(state.backSide);
    EXPECT_EQ(state.cellNumber, 1) << "a sheet that is not imposed has one cell";
}

}  // namespace
