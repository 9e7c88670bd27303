// Archive... and Open Archive... as the user drives them: the form saved
// with its resources, the archive restored and its job opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/ArchiveCommands.h"
#include "app/CArchiveFileDialog.h"
#include "app/FrameCommandIds.h"
#include "files/ProjectArchive.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

namespace fs = std::filesystem;
using platform::DialogDriver;

// Form() starts the application and so comes before Frame() in a test: Frame() dereferences the
// main frame, which has to exist by then.
class ArchiveCommands : public AppFixture {
protected:
    CDravikDoc& Form()
    {
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = *app_.MainFrame();
        // Clears this one bit and leaves the other preferences in the word as they were, before
        // the new form is made.
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        return *frame.CreateNewFormDocument();
    }
    CMainFrame& Frame() { return *app_.MainFrame(); }
    // Reads the newest message box the host recorded, so at least one box must have been shown
    // before the call.
    std::string LastBox() const
    {
        return platform::Utf16ToUtf8(host_.MessageBoxes().back().request.text);
    }
};

TEST_F(ArchiveCommands, AFormIsArchivedWithItsDataAndImagesAndRestoredIntoTheFolders)
{
    CDravikDoc& form = Form();
    // The design file holds a plain word instead of a real form, so the check after the restore is
    // a comparison of bytes.
    WriteFile("user/Forms/card.dtd", "design");
    WriteFile("user/Data/people.csv", "a,b\r\n");
    form.DocumentPath = Wide("user/Forms/card.dtd");
    form.DataSettings.dataFileName = u"people.csv";

    // The answers are queued before the command, because the dialog and the box come up inside
    // SaveToArchive; the lambda runs while the dialog is open.
    host_.AnswerFileDialog({Wide("user/Archive/card.zip")}, 1, [](DialogDriver& d) {
        // A single form offers no PDF output.
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CButton>(CArchiveFileDialog::kIncludePdf)->GetCheck(), 0);
    });
    host_.AnswerMessageBox(IDOK);
    SaveToArchive(Frame(), {});
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(host_.FileDialogs().back().title, u"Choose Archive File to Save");
    EXPECT_EQ(LastBox(), "Archive file 'card.zip' saved");

    // Restored over files that changed since: the archive's bytes come back.
    WriteFile("user/Forms/card.dtd", "changed");
    // One file is overwritten and the other deleted, so the restore has to replace an existing
    // file as well as bring back a missing one.
    fs::remove(root_ / "user/Data/people.csv");
    host_.AnswerFileDialog({Wide("user/Archive/card.zip")}, 1, [](DialogDriver& d) { d.Click(COpenArchiveDlg::kOpenJob); });
    OpenArchiveCommand(&app_, Frame());
    EXPECT_EQ(host_.FileDialogs().back().title, u"Open Archive file to Restore");
    std::ifstream design(root_ / "user/Forms/card.dtd");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(design), {}), "design");
    EXPECT_TRUE(fs::exists(root_ / "user/Data/people.csv"));
    EXPECT_EQ(GetInt(u"Open Archived File"), 0);
}

TEST_F(ArchiveCommands, NothingToArchiveAsksNothingAndAFailedZipSaysSo)
{
    CDravikDoc& form = Form();
    // The new form has no DocumentPath yet, so the command ends before its file dialog. The same
    // call goes further below, once a path is set.
    SaveToArchive(Frame(), {});
    EXPECT_TRUE(host_.FileDialogs().empty());

    WriteFile("user/Forms/card.dtd", "design");
    form.DocumentPath = Wide("user/Forms/card.dtd");
    host_.AnswerFileDialog({Wide("user/Archive/card.zip")}, 1);
    host_.AnswerMessageBox(IDYES);  // replace what is there
    host_.AnswerMessageBox(IDOK);
    // A directory under the zip's name makes the path exist, which brings up the replace question,
    // yet it cannot be written as a file, so the save fails after the Yes. The two box answers are
    // queued in that order.
    fs::create_directories(root_ / "user/Archive/card.zip");  // a folder in the way
    SaveToArchive(Frame(), {});
    // A search by rfind from position 0 matches at the start of the text or not at all, so this
    // checks the prefix and leaves the code number open.
    EXPECT_EQ(LastBox().rfind("Archive failed with code ", 0), 0u);
}

TEST_F(ArchiveCommands, AnArchiveWithoutAJobSaysItCannotOpenOne)
{
    Form();
    WriteFile("user/Images/logo.png", "png");
    // The member list is built by hand, without the save dialog, so that the archive can hold one
    // image and no form or job to open.
    std::vector<ArchiveMember> members{{Wide("user/Images/logo.png"), ArchiveLocalImages}};
    int code = -1;
    ASSERT_TRUE(WriteLocationsInf(*Frame().m_Workspace.m_DefaultDoc, Wide("old.zip"), members, true, {}, code));
    host_.AnswerMessageBox(IDOK);
    RestoreArchives(&app_, Frame(), *Frame().m_Workspace.m_DefaultDoc, {Wide("old.zip")}, true);
    EXPECT_EQ(LastBox(), "Archive file is older and does not support job opening mechanism");
}

// The ribbon's "Define extra resources" list shows the job's names with
// their number; a ribbon without that list is left alone.
TEST_F(ArchiveCommands, AdditionalResourcesFillTheirListAndCount)
{
    Form();
    CMainFrame& frame = Frame();
    // Neither control exists at this point. The two null lookups that follow show that the call
    // did not create them.
    ShowAdditionalResources(frame, {u"a.png", u"b.pfb"});
    EXPECT_EQ(frame.m_Ribbon.FindCombo(33904), nullptr);
    EXPECT_EQ(frame.m_Ribbon.FindEdit(33964), nullptr);

    // Selecting entry 0 beforehand makes the later -1 meaningful: refilling the list has to drop
    // the old selection.
    frame.m_Ribbon.Combo(33904).selected = 0;
    frame.m_Ribbon.editBoxes.push_back({33964, {}});
    ShowAdditionalResources(frame, {u"a.png", u"b.pfb", u"c.tif"});
    EXPECT_EQ(frame.m_Ribbon.FindCombo(33904)->items, (std::vector<CString>{u"a.png", u"b.pfb", u"c.tif"}));
    EXPECT_EQ(frame.m_Ribbon.FindCombo(33904)->selected, -1);
    EXPECT_EQ(frame.m_Ribbon.FindEdit(33964)->text, u"3");
}

// Archiving takes the form as it stands: the selected object is let go
// first, and with nothing to archive nothing is asked.
TEST_F(ArchiveCommands, ArchivingLetsGoOfTheSelection)
{
    CDravikDoc& form = Form();
    auto* view = dynamic_cast<CDravikView*>(form.GetFirstView());
    ASSERT_NE(view, nullptr);
    // All three parts of the view's selection state are moved off their resting values, so each
    // reset is seen separately. The form has no path, so the selection is dropped even though
    // nothing gets archived.
    view->selectedObject = form.AddNewImage(0);
    view->selectedKind = KindImage;
    view->editMode = EditMode::ToolArmed;
    SaveToArchive(Frame(), {});
    EXPECT_EQ(view->selectedObject, nullptr);
    EXPECT_EQ(view->selectedKind, KindNone);
    EXPECT_EQ(view->editMode, EditMode::Selection);
    EXPECT_TRUE(host_.FileDialogs().empty());
}

}  // namespace
