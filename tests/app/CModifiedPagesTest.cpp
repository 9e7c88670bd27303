/*
 * Runs the modified-pages dialog on one page name, with a handler, registered before DoModal, that
 * unticks, reticks and unticks the page and then presses the discard button.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CModifiedPages.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using ModifiedPagesDialog = AppFixture;

// With every page unticked nothing is saved: Save goes, and the two buttons
// left keep telling apart going on without saving and going back.
TEST_F(ModifiedPagesDialog, UntickedPagesLeaveDiscardAndCloseApart)
{
    ASSERT_TRUE(StartApp());
    CString left, right;
    // Starts as true so that the later check fails if the handler never runs.
    bool saveShown = true;
    host_.OnDialog(CModifiedPages::IDD, [&](platform::DialogDriver& d) {
        d.SetListCheck(CModifiedPages::kPageListId, 0, false);
        left = d.Text(CModifiedPages::kDiscardId);
        right = d.Text(IDCANCEL);
        saveShown = d.IsVisible(IDOK);
        d.SetListCheck(CModifiedPages::kPageListId, 0, true);
        EXPECT_TRUE(d.IsVisible(IDOK)) << "a ticked page shows Save again";
        EXPECT_EQ(d.Text(CModifiedPages::kDiscardId), u"Discard");
        d.SetListCheck(CModifiedPages::kPageListId, 0, false).Click(CModifiedPages::kDiscardId);
    });
    CModifiedPages dialog(nullptr);
    dialog.m_PageNames = {u"Front"};
    // Leaving by the discard button also ends the dialog with IDOK, so m_Discard is what tells a
    // caller that nothing is to be saved.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(saveShown);
    EXPECT_EQ(left, u"Discard");
    EXPECT_EQ(right, u"Close");
    EXPECT_EQ(dialog.m_Discard, 1) << "the left button goes on without saving";
    EXPECT_EQ(dialog.m_SaveFlags, std::vector<int32_t>{0});
}

}  // namespace
