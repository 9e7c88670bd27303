// The job's paper follows the form's as a bounds check refreshes it: a
// change it takes there is the job's to write.
#include <gtest/gtest.h>

#include "data/CVplJob.h"
#include "job/JobPaperOrientation.h"
#include "job/JobSheetStatements.h"
#include "model/MeasurementBounds.h"
#include "model/ModelFixture.h"
#include "workspace/Workspace.h"

namespace {

using JobPaperRefresh = ModelFixture;

TEST_F(JobPaperRefresh, APaperTheJobTakesFromItsFormMarksTheJobChanged)
{
    // The job as its file set it: US Letter lying, its width written short.
    CVplJob job;
    job.pageSetup.pageWidth = value_unit::Resolved(3000000, 0);
    job.pageSetup.pageHeight = value_unit::Resolved(2550000, 0);
    job.pageSetup.pageWidthDots = 3300;
    job.pageSetup.pageHeightDots = 2550;
    job.pageSetup.flags |= MultiUpSettings_record::kPageCodeGiven;
    SetSheetOrientation(job.pageSetup, 0);
    Doc().Job = &job;
    frame_.JobOpen = true;
    const auto statements = [&job] {
        return FormatPaperSizeStatement(job.pageSetup) + u"|" + FormatOrientationStatement(job.pageSetup);
    };
    const CString before = statements();
    RefreshJobPaper(Doc());
    ASSERT_NE(statements(), before) << "the form's paper reaches the job";
    EXPECT_EQ(Doc().JobChanged, 1);
    EXPECT_TRUE(job.changed);

    // The same paper again is no change.
    Doc().JobChanged = 0;
    job.changed = false;
    RefreshJobPaper(Doc());
    EXPECT_EQ(Doc().JobChanged, 0);
    EXPECT_FALSE(job.changed);

    Doc().Job = nullptr;
    frame_.JobOpen = false;
}

}  // namespace
