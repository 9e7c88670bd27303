// A job's own settings stay what its job file holds until the user changes
// one of them: what the window does meanwhile (a sheet of options answered
// OK, ...) leaves the job as read, and a change it makes is marked, so that
// the next Save writes it.

#include <filesystem>
#include <string>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "WalkFiles.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "files/JobChangedForms.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

class JobSettingsKeptTest : public guitest::CommandScenarioTest {
protected:
    JobSettingsKeptTest() { recordCount_ = 10; }

    // The open job is not marked changed and, written as Save writes it,
    // is its file line for line.
    void ExpectJobAsItsFile()
    {
        const CVplJob* job = Frame().m_Workspace.m_VplJob;
        ASSERT_NE(job, nullptr);
        ASSERT_NE(Document(), nullptr);
        EXPECT_FALSE(JobChangedInOpenForms(*Document(), Frame().m_Workspace));
        EXPECT_EQ(guitest::CompareWithJobFile(*job, ExampleJob(), Root() / "scratch" / "job.hvj"), "");
    }
};

// The example card is of a custom size: OK on Options reads that size again,
// which once put the US Letter size of the table, turned landscape, in place
// of the paper the job file gives.
TEST_F(JobSettingsKeptTest, OptionsAnsweredOkKeepTheJobPaper)
{
    ASSERT_TRUE(StartWithExampleJob());
    ExpectJobAsItsFile();
    guitest::WhenShown(QStringLiteral("sheet"), [](QWidget& sheet) {
        guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_PREFERENCES));
    guitest::Settle(100);
    ExpectJobAsItsFile();
}

}  // namespace
