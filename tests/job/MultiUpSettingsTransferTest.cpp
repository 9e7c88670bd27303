/*
 * Checks the round trip between a job's multiple-up settings and the values of its dialog.
 * MultiUpValuesOfJob reads the job into a values struct, the test edits that as a user would, and
 * TakeMultiUpValues writes it back to the job and the document. Counts, stack method and the
 * number of records printed without data depend on one another, so they are checked together.
 */
#include <gtest/gtest.h>

#include "data/CVplJob.h"
#include "job/JobWindowFixture.h"
#include "job/MultiUpSettingsTransfer.h"

namespace {

using MultiUpSettingsTransfer = JobWindowFixture;

TEST_F(MultiUpSettingsTransfer, CountsAndTheMultipleUpSwitch)
{
    struct Case {
        const char* label;
        bool multiUp;
        int16_t rows, columns;      // the job's before
        int32_t newRows, newColumns;  // the dialog's
        bool expectedOn;
        int16_t expectedRows, expectedColumns;
        // New counts make this rows times columns: 3 x 2 gives 6, and 3 x 4 gives 12. With 0 and 0
        // it stays at 4.
        int32_t expectedNoData;     // the job runs without data: 4 records before
        // Has a default so that just the last row needs to name it.
        bool cutterTemplate = false;
    };
    const Case cases[] = {
        {"1 x 1 to 3 x 2 switches multiple-up on", false, 1, 1, 3, 2, true, 3, 2, 6},
        {"1 and 1 are stored and the switch stays", true, 3, 2, 1, 1, true, 1, 1, 1},
        {"0 and 0 switch it off with one copy", true, 3, 2, 0, 0, false, 1, 1, 4},
        {"a count of 501 is ignored, the other taken", true, 3, 2, 501, 4, true, 3, 4, 12},
        {"a cutter template's job keeps multiple-up on 0 and 0", true, 3, 2, 0, 0, true, 3, 2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVplJob target;
        target.multiUp = c.multiUp;
        target.sheet.multiUp.rows = c.rows;
        target.sheet.multiUp.columns = c.columns;
        // Set beforehand so that the test sees it cleared when multiple-up goes off and kept when
        // it stays on.
        target.sheet.multiUp.placement[0] = true;
        target.noDataCount = 4;
        document->NoDataRecordCount = 4;
        MultiUpJobValues values = MultiUpValuesOfJob(target);
        values.rows = c.newRows;
        values.columns = c.newColumns;
        TakeMultiUpValues(target, *document, values, c.multiUp, c.cutterTemplate);
        EXPECT_EQ(target.multiUp, c.expectedOn);
        EXPECT_EQ(target.sheet.multiUp.rows, c.expectedRows);
        EXPECT_EQ(target.sheet.multiUp.columns, c.expectedColumns);
        // The job has a second copy of the row count, which must follow the one in its sheet.
        EXPECT_EQ(target.rows, c.expectedRows);
        EXPECT_EQ(target.noDataCount, c.expectedNoData);
        EXPECT_EQ(document->NoDataRecordCount, c.expectedNoData);
        EXPECT_EQ(target.sheet.multiUp.placement[0], c.expectedOn);
    }
}

TEST_F(MultiUpSettingsTransfer, StackMethodsAndAJobWithData)
{
    CVplJob target;
    target.multiUp = true;
    target.sheet.multiUp.rows = 2;
    target.sheet.multiUp.columns = 2;
    target.dataFileName = u"names.csv";
    document->NoDataRecordCount = 0;
    MultiUpJobValues values = MultiUpValuesOfJob(target);
    // Going from 2 to 4 rows is the reported change. Without a data file the record count would
    // become 4 * 2 = 8.
    values.rows = 4;
    values.method = 2;
    values.stackSize = 50;
    EXPECT_TRUE(TakeMultiUpValues(target, *document, values, true).countsChanged);
    EXPECT_EQ(target.sheet.multiUp.stack, 50);
    EXPECT_EQ(target.noDataCount, 0);  // a job with data keeps no record count
    // Method 1 stores -1 even though the values still carry a stack size of 50; the size is used
    // with method 2.
    values.method = 1;
    TakeMultiUpValues(target, *document, values, true);
    EXPECT_EQ(target.sheet.multiUp.stack, -1);
    // Read back into the dialog, a negative stack is the stacked method.
    EXPECT_EQ(MultiUpValuesOfJob(target).method, 1);
}

}  // namespace
