/*
 * Runs AskOutputFileName against a headless host that answers the file dialog from a queue and
 * records what was shown. The answer is queued before the call; the path passed in holds the
 * proposal and afterwards the result.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "pdf/run/ui/OutputFileDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

class OutputFileDialog : public CoreFixture {
protected:
    // Declared before the session that refers to it, so it is built first and destroyed last.
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST_F(OutputFileDialog, TheChosenFileReplacesTheProposal)
{
    ui_.AnswerFileDialog({WidePath("Chosen.pdf")}, 1);
    CString path = WidePath("Cards.pdf");
    EXPECT_TRUE(AskOutputFileName(path, nullptr));
    EXPECT_EQ(path, WidePath("Chosen.pdf"));
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    const auto& shown = ui_.FileDialogs()[0];
    // Not an open dialog, so the name of a file that does not exist yet can be given.
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.title, u"Create PDF File");
    EXPECT_EQ(shown.defaultExt, u"pdf");
    // Masked, so that further flags may be set without failing the test.
    EXPECT_EQ(shown.flags & (OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY),
              OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    ASSERT_EQ(shown.filters.size(), 1u);
}

TEST_F(OutputFileDialog, CancelKeepsTheProposal)
{
    ui_.CancelFileDialog();
    CString path = WidePath("Cards.pdf");
    EXPECT_FALSE(AskOutputFileName(path, nullptr));
    EXPECT_EQ(path, WidePath("Cards.pdf"));
}

}  // namespace
