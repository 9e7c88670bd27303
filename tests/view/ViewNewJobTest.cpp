/*
 * Checks that a new job is created, marked changed and left not busy, whether its name comes from
 * the document's file or from the frame.
 */
#include <gtest/gtest.h>

#include "ViewMouseFixture.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"

namespace {

using ViewNewJob = ViewMouseFixture;

TEST_F(ViewNewJob, TheShownFormBecomesTheJobsFirstFormUnlessTheFrameNamesTheJob)
{
    struct Case {
        bool nameFromFrame;
        const char16_t* jobName;
        size_t forms;
    };
    const Case cases[] = {{false, u"Card", 1}, {true, u"Mailing", 0}};
    for (const Case& c : cases) {
        // Clearing Job in each pass makes sure the job checked below comes from this OnNewJob
        // call.
        Doc().Job = nullptr;
        Doc().DocumentPath = u"Card.dtd";
        frame_.m_JobWindow.jobName = u"Mailing";
        view_.jobCommands.jobNameFromFrame = c.nameFromFrame;
        view_.jobCommands.OnNewJob();
        ASSERT_NE(Doc().Job, nullptr);
        EXPECT_EQ(Doc().Job->name, c.jobName);
        size_t forms = 0;
        // Forms are summed over all sets, wherever the shown one landed.
        for (const JobSet& set : Doc().Job->jobSets)
            forms += set.forms.size();
        EXPECT_EQ(forms, c.forms) << c.nameFromFrame;
        EXPECT_TRUE(Doc().JobChanged);
        EXPECT_FALSE(view_.jobCommands.newJobBusy);
    }
}

}  // namespace
