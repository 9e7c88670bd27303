/*
 * Checks the progress dialog on a headless host: how the bar's range and step come from the step
 * count, and how the user's input becomes a cancel request. The dialog is created for real, and
 * input is posted to it and then pumped through the session's message loop. Cancelling just raises
 * a flag; closing the window is left to the running operation.
 */
#include <gtest/gtest.h>

#include "app/CProgressDlg.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

class ProgressDialog : public ::testing::Test {
protected:
    ProgressDialog() : session_(host_) {}
    // The host is declared before the session because the session is constructed from it and must
    // be destroyed first.
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
};

TEST_F(ProgressDialog, StepSizeAndRangeFollowTheStepCount)
{
    struct Case {
        int count;
        int range;
        int step;
    };
    // The step is the range divided by the count, rounded down: 100 / 7 gives 14 and 5000 / 120
    // gives 41. A count of 0 fills the bar in one step, and from 8000 on the range is the count
    // itself, so that the step never falls to 0.
    for (const Case c : {Case{3, 100, 33}, Case{7, 100, 14}, Case{0, 100, 100}, Case{50, 100, 2},
                         Case{120, 5000, 41}, Case{8000, 8000, 1}, Case{70000, 70000, 1}}) {
        CProgressDlg dialog;
        dialog.m_StepCount = c.count;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.Bar()->GetRange().second, c.range) << c.count;
        EXPECT_EQ(dialog.m_StepSize, c.step) << c.count;
        dialog.StepIt();
        EXPECT_EQ(dialog.Bar()->GetPos(), c.step) << c.count;
        EXPECT_EQ(dialog.m_Cancel, 0);
        dialog.DestroyWindow();
    }
}

TEST_F(ProgressDialog, CancelAndClicksOnlySetTheFlag)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.SetStatusText(u"Indexing");
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::kStatusText), u"Indexing");

    // A posted message waits in the queue, so the flag can change only once the loop has been
    // pumped.
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    session_.Loop().PumpMessages();
    EXPECT_EQ(dialog.m_Cancel, 1);
    EXPECT_TRUE(dialog.IsWindow());  // the operation closes it

    // A click on the text line is seen by the dialog before it is dispatched.
    CProgressDlg other;
    ASSERT_TRUE(other.Create());
    other.GetDlgItem(CProgressDlg::kStatusText)->PostMessage(WM_LBUTTONDOWN, 0, 0);
    session_.Loop().PumpMessages();
    EXPECT_EQ(other.m_Cancel, 1);
}

}  // namespace
