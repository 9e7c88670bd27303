// The framework's windows dialog and the help viewer's contents, driven as a user would.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "UiTestSession.h"
#include "platform/files/Path.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HelpContentsDialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowsDialog.h"

namespace platform {
namespace {

// A child window that may refuse to close, as a form with unsaved work does.
class CClosingChild : public CMDIChildWnd {
public:
    // May be changed while the child is open; OnClose reads it at each attempt.
    bool refuse = false;

protected:
    // The base handler does the closing, so skipping it leaves the window open and in the frame's
    // list.
    void OnClose() override
    {
        if (!refuse)
            CMDIChildWnd::OnClose();
    }
};

class WindowsDialogTest : public UiTest {
protected:
    // Activating the middle child makes the expected list position 1, so a dialog that merely
    // picked the first or last entry would fail the test.
    WindowsDialogTest()
    {
        frame.Create(nullptr, 1);
        const char16_t* titles[] = {u"card.dtd", u"back.dtd", u"label.dtd"};
        for (int i = 0; i < 3; ++i) {
            children[i].Create(&frame, 10 + i, titles[i]);
        }
        frame.MDIActivate(&children[1]);
    }
    // Members are destroyed in reverse order, so the children go before the frame that holds them.
    CMDIFrameWnd frame;
    CClosingChild children[3];
};

TEST_F(WindowsDialogTest, ListsTheOpenWindowsWithTheActiveOneChosenAndActivatesAnother)
{
    CStringArray listed;
    int chosen = -1;
    // The callback runs inside DoModal, and it captures locals by reference, so they must outlive
    // that call.
    host.OnDialog(WindowsDialog::kTemplateId, [&](DialogDriver& d) {
        // The cast to a reference throws if the control is not a list box, so a wrong template
        // can't pass unnoticed.
        auto& list = dynamic_cast<CListBox&>(d.Control(WindowsDialog::kListId));
        for (int i = 0; i < list.GetCount(); ++i)
            listed.push_back(list.GetText(i));
        chosen = list.GetCurSel();
        // Activate also ends the dialog with IDOK, so it has to be the last step of the callback.
        d.Select(WindowsDialog::kListId, u"label.dtd").Click(WindowsDialog::kActivateId);
    });
    WindowsDialog dialog(frame);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(listed, (CStringArray{u"card.dtd", u"back.dtd", u"label.dtd"}));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(frame.MDIGetActive(), &children[2]);

    // A double click activates too.
    host.OnDialog(WindowsDialog::kTemplateId, [](DialogDriver& d) { d.DoubleClick(WindowsDialog::kListId, 0); });
    EXPECT_EQ(WindowsDialog(frame).DoModal(), IDOK);
    EXPECT_EQ(frame.MDIGetActive(), &children[0]);
}

// The dialog stays open across closes and refreshes its list each time. Counts are taken after
// back.dtd goes (2), after card.dtd refuses (still 2), and after label.dtd and then card.dtd have
// gone (0).
TEST_F(WindowsDialogTest, CloseWindowAsksTheWindowAndListsWhatIsLeft)
{
    children[0].refuse = true;
    std::vector<int> counts;
    // Starts as the opposite of the expected value, so the check fails if the callback never runs.
    bool activateWithNone = true;
    host.OnDialog(WindowsDialog::kTemplateId, [&](DialogDriver& d) {
        auto& list = dynamic_cast<CListBox&>(d.Control(WindowsDialog::kListId));
        // No selection is needed first, because the dialog opens with the active window, back.dtd,
        // already chosen.
        d.Click(WindowsDialog::kCloseWindowId);  // back.dtd goes
        counts.push_back(list.GetCount());
        d.Select(WindowsDialog::kListId, u"card.dtd").Click(WindowsDialog::kCloseWindowId);  // refuses
        counts.push_back(list.GetCount());
        d.Select(WindowsDialog::kListId, u"label.dtd").Click(WindowsDialog::kCloseWindowId);
        d.Select(WindowsDialog::kListId, u"card.dtd");
        children[0].refuse = false;
        d.Click(WindowsDialog::kCloseWindowId);
        counts.push_back(list.GetCount());
        activateWithNone = d.IsEnabled(WindowsDialog::kActivateId);
        // Closing the last window doesn't end the dialog, so it still has to be cancelled.
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(WindowsDialog(frame).DoModal(), IDCANCEL);
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 0}));
    EXPECT_FALSE(activateWithNone);
    for (const auto& child : children)
        EXPECT_FALSE(child.IsWindow());
}

class HelpContentsTest : public UiTest {
protected:
    // The folder name has no test name in it, so leftovers are removed first. The directory
    // images.htm looks like a topic by its ending, and viewer.exe is a file of another kind;
    // neither may be listed.
    HelpContentsTest()
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-help-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "images.htm");
        for (const char* name : {"start.html", "Data files.htm", "printing.pdf", "notes.txt", "viewer.exe"})
            std::ofstream(folder_ / name) << "x";
    }
    ~HelpContentsTest() override { std::filesystem::remove_all(folder_); }
    // ListTopics and the dialog are given the folder with its closing slash, so a topic name can
    // be appended directly.
    CString Folder() const { return FromOsPath(folder_.string()) + u"/"; }

    std::filesystem::path folder_;
};

TEST_F(HelpContentsTest, ListsTheTopicFilesAndOpensTheChosenOne)
{
    EXPECT_EQ(HelpContentsDialog::ListTopics(Folder()),
              (CStringArray{u"Data files.htm", u"notes.txt", u"printing.pdf", u"start.html"}));

    std::vector<std::string> opened;
    // Stands in for the desktop's file opener. The path is stored before the size is tested, so
    // the first call succeeds and later ones report error 2.
    const auto opener = [&](const std::string& path) {
        opened.push_back(path);
        return opened.size() == 1 ? StartResult{} : StartResult{2, "No such file or directory"};
    };
    // Opening a topic leaves the dialog up, which allows a second one by double click. Row 0 is
    // "Data files.htm", the first name in sorted order.
    host.OnDialog(HelpContentsDialog::kTemplateId, [](DialogDriver& d) {
        d.Select(HelpContentsDialog::kTopicListId, u"printing.pdf").Click(HelpContentsDialog::kOpenId);
        d.DoubleClick(HelpContentsDialog::kTopicListId, 0);
        d.Click(IDCANCEL);
    });
    // One answer is enough, since only the second, failing open brings up a box. A box after the
    // successful open would make the count below wrong.
    host.AnswerMessageBox(IDOK);
    HelpContentsDialog dialog(Folder(), nullptr, opener);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (folder_ / "printing.pdf").string());
    EXPECT_EQ(opened[1], (folder_ / "Data files.htm").string());
    // A topic the desktop cannot show is reported, not passed over.
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
}

TEST_F(HelpContentsTest, AMissingHelpFolderShowsNoTopicsAndNothingToOpen)
{
    // Both start values differ from the expected ones, so a callback that is never called can't
    // pass for an empty list.
    bool openEnabled = true;
    int count = -1;
    host.OnDialog(HelpContentsDialog::kTemplateId, [&](DialogDriver& d) {
        count = dynamic_cast<CListBox&>(d.Control(HelpContentsDialog::kTopicListId)).GetCount();
        openEnabled = d.IsEnabled(HelpContentsDialog::kOpenId);
        d.Click(IDCANCEL);
    });
    HelpContentsDialog dialog(Folder() + u"missing/");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(openEnabled);
}

}  // namespace
}  // namespace platform
