// The progress window of zipping and unzipping: what it shows of the member
// at work, its bar's step, and its Cancel.

#include <gtest/gtest.h>

#include "files/ui/CZipStatus.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

// Builds its session on the headless host, so host_ has to stand before session_: members are made
// in the order they are declared and destroyed in reverse.
class ZipStatusDialog : public ::testing::Test {
protected:
    ZipStatusDialog() : session_(host_) {}
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
};

TEST_F(ZipStatusDialog, ShowsEachNewMemberOnceAndOnlyWhenNamesAreShown)
{
    const std::unique_ptr<CZipStatus> status = CreateZipStatusWindow(u"Archiving 'Job.zip'", true);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetDlgItemText(CZipStatus::kTitleText), u"Archiving 'Job.zip'");
    status->ShowZipStatusFileName(u"Card.dtd");
    EXPECT_EQ(status->GetDlgItemText(CZipStatus::kFileName), u"Card.dtd");
    // The same name in other letters is not written again.
    status->SetDlgItemText(CZipStatus::kFileName, u"");
    // The field was emptied behind the window's back, so a second write would show up here as
    // text.
    status->ShowZipStatusFileName(u"CARD.DTD");
    EXPECT_EQ(status->GetDlgItemText(CZipStatus::kFileName), u"");

    status->SetShowFileName(false);
    EXPECT_FALSE(status->GetDlgItem(CZipStatus::kFileName)->IsWindowVisible());
    EXPECT_FALSE(status->GetDlgItem(CZipStatus::kFileNameLabel)->IsWindowVisible());
    // The field is still empty from above; with names hidden the call leaves it so, while the
    // title can still be changed.
    status->ShowZipStatusFileName(u"Logo.png");
    EXPECT_EQ(status->GetDlgItemText(CZipStatus::kFileName), u"");
    status->SetTitle(u"Unarchiving 'Job.zip'");
    EXPECT_EQ(status->GetDlgItemText(CZipStatus::kTitleText), u"Unarchiving 'Job.zip'");

    const std::unique_ptr<CZipStatus> hidden = CreateZipStatusWindow(u"x", false);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->GetDlgItem(CZipStatus::kFileName)->IsWindowVisible());
}

TEST_F(ZipStatusDialog, TheBarStepsByTheNumberOfSteps)
{
    // The step is 100 divided by the count in whole numbers: 3 gives 33, 7 gives 14, and 200 gives
    // 0, so the bar stands still. A count of 0 gives one full step of 100 instead of a division by
    // zero.
    for (const auto& [steps, step] : {std::pair{0, 100}, std::pair{3, 33}, std::pair{7, 14}, std::pair{200, 0}}) {
        CZipStatus status;
        status.m_StepCount = steps;
        ASSERT_TRUE(status.CreateZipStatusWindow());
        status.Bar()->StepIt();
        EXPECT_EQ(status.Bar()->GetPos(), step) << steps;
        // SetPosition is absolute: whatever the step before it left, the bar stands at 60.
        status.SetPosition(60);
        EXPECT_EQ(status.Bar()->GetPos(), 60);
    }
}

TEST_F(ZipStatusDialog, CancelOnlySetsTheFlag)
{
    const std::unique_ptr<CZipStatus> status = CreateZipStatusWindow(u"Archiving", true);
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->Cancelled());
    // A posted message waits in the queue, so the flag can be expected only after the loop has
    // been pumped.
    status->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    session_.Loop().PumpMessages();
    EXPECT_TRUE(status->Cancelled());
    EXPECT_TRUE(status->IsWindow()) << "its owner closes it";
}

}  // namespace
