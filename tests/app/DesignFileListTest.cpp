// The design-file list's commands: the files of a job, copies, the delete
// and rename dialogs, and the names they work with.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include <algorithm>

#include "app/CDeletePages.h"
#include "app/CFileProperties.h"
#include "app/CStartupMenu.h"
#include "app/DesignFileListCtrl.h"
#include "app/DesignFileProperties.h"
#include "app/CRenameFile.h"
#include "app/CRenameResource.h"
#include "app/DesignFileCommands.h"
#include "app/DesignFileListNames.h"
#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "TestPaths.h"

namespace {

using platform::DialogDriver;

// Tests the file commands directly on a built frame, without starting the application. The helpers
// put files into the default document's Forms folder and read jobs back from disk, so the checks
// see what was really saved.
class DesignFileList : public AppFixture {
protected:
    // The frame comes first, because Doc() reaches the default document through it and the Forms
    // folder is asked of that document.
    DesignFileList()
    {
        BuildFrame();
        forms_ = platform::ToOsPath(GetFormsFolder(Doc(), false));
    }
    CDravikDoc& Doc() { return *frame_->m_Workspace.m_DefaultDoc; }
    // Joins in the application's own path form, while forms_ holds the operating system's form for
    // the standard streams.
    CString Form(const std::string& name) const { return platform::JoinPath(platform::FromOsPath(forms_), platform::FromOsPath(name)); }
    // The default bytes are no real design. They are enough for tests that look only at names and
    // at which files exist.
    void PutForm(const std::string& name, const std::string& bytes = "form")
    {
        std::filesystem::create_directories(forms_);
        std::ofstream(forms_ + "/" + name, std::ios::binary) << bytes;
    }
    // Writes one entry for each page, with no back side and no conditions. The pages need not
    // exist, which lets a test name a missing one. A failed ASSERT leaves only this helper, and
    // the test goes on.
    void WriteJob(const std::string& name, std::initializer_list<const char16_t*> pages)
    {
        CVplJob job;
        for (const char16_t* page : pages)
            job.formEntries.push_back(JobFormEntry{page, {}, {}, {}});
        ASSERT_TRUE(job.WriteJobFile(&Doc(), Form(name)));
    }
    // Reads the job from disk again and returns the front pages in entry order. Back names are
    // left out, so a back side shows up here only when it has an entry of its own.
    CStringArray PagesOf(const std::string& name)
    {
        CVplJob job;
        EXPECT_TRUE(job.ReadJobFile(&Doc(), Form(name), CVplJob::kReadQuiet));
        CStringArray pages;
        for (const JobFormEntry& entry : job.formEntries)
            pages.push_back(entry.name);
        return pages;
    }
    // A job of one form whose condition replaces it with `conditionForm`.
    void WriteJobWithCondition(const std::string& name, const char16_t* page, const char16_t* conditionForm)
    {
        // The tree has two levels: the test on the field is the node at the top, and the action
        // that replaces the form is its child. ConditionFormOf walks the same path back.
        job_condition test;
        test.SetCondition(u"$$CODE.", u"Equal", u"1", 0);
        job_condition action;
        action.SetAction(kJobReplaceForm, conditionForm);
        test.children.Create().Add(action);
        JobConditionTree tree;
        tree.Add(test);
        CVplJob job;
        job.formEntries.push_back(JobFormEntry{page, {}, {}, {tree}});
        ASSERT_TRUE(job.WriteJobFile(&Doc(), Form(name)));
    }
    CString ConditionFormOf(const std::string& name)
    {
        CVplJob job;
        EXPECT_TRUE(job.ReadJobFile(&Doc(), Form(name), CVplJob::kReadQuiet));
        // An entry may have no conditions and a test no children; both give an empty text instead
        // of an index out of range.
        if (job.formEntries.empty() || job.formEntries[0].conditions.empty())
            return {};
        const job_condition& test = job.formEntries[0].conditions[0][0];
        return test.children ? platform::FieldText((*test.children)[0].action.formName) : CString();
    }
    bool FormExists(const std::string& name) const { return std::filesystem::exists(forms_ + "/" + name); }

    std::string forms_;
};

TEST(DesignFileListNames, PageNamingBackSidesAndFlexModes)
{
    struct Case {
        const char16_t* page;
        bool follows;
    };
    // A page follows its job when the job name is followed by nothing, by _back or by an
    // underscore and a number, in upper or lower case. Job13.dtd starts with Job1 but has no
    // underscore after it, and the x in Job1_x.dtd is neither a number nor _back.
    for (const Case c : {Case{u"Job1.dtd", true}, Case{u"JOB1_back.DTD", true}, Case{u"Job1_12.dtd", true},
                         Case{u"Job13.dtd", false}, Case{u"Cards.dtd", false}, Case{u"Job1_x.dtd", false}})
        EXPECT_EQ(PageFollowsJobName(u"Job1", c.page), c.follows) << platform::ToOsPath(c.page);
    EXPECT_EQ(BackFileName(u"Job1", u"Jo_reverse.dtd"), u"Jo_reverse.dtd");
    // Of these three names only the one ending in _BACK changes: it loses its folder and extension
    // and gains _Back.dtd.
    EXPECT_EQ(BackFileName(u"Job1", u"/x/Other_BACK.DTD"), u"Other_BACK_Back.dtd");
    EXPECT_EQ(BackFileName(u"Job1", u"Other.dtd"), u"Other.dtd");
    // The numbers sit at the edges of the ranges: 151 and 299 are inside while their neighbours
    // 150 and 300 are not.
    for (const auto& [number, flex] : {std::pair{150u, false}, std::pair{151u, true}, std::pair{299u, true},
                                       std::pair{300u, false}, std::pair{500u, true}, std::pair{553u, false}})
        EXPECT_EQ(IsFlexModeNumber(number), flex) << number;
}

TEST_F(DesignFileList, CopyingAJobTwiceNumbersTheSecondCopyAndItsPages)
{
    PutForm("Job1.dtd");
    PutForm("Job1_back.dtd");
    WriteJob("Job1.hvj", {u"Job1.dtd", u"Job1_back.dtd"});
    // One counter is passed by reference through all the copies of this test, as a caller that
    // copies repeatedly would keep it.
    unsigned counter = 0;
    const std::optional<CString> first = CopyDesignFile(Doc(), u"Job1.hvj", counter);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, Form("Copy Job1.hvj"));
    // The pages are copied under the same prefix as the job, and the new job names the copied
    // pages, not the originals.
    EXPECT_EQ(PagesOf("Copy Job1.hvj"), (CStringArray{u"Copy Job1.dtd", u"Copy Job1_back.dtd"}));
    const std::optional<CString> second = CopyDesignFile(Doc(), u"Job1.hvj", counter);
    ASSERT_TRUE(second);
    // "Copy Job1.hvj" is taken by now, so the number goes between the prefix and the name, for the
    // job and both pages alike.
    EXPECT_EQ(*second, Form("Copy 1 Job1.hvj"));
    EXPECT_EQ(PagesOf("Copy 1 Job1.hvj"), (CStringArray{u"Copy 1 Job1.dtd", u"Copy 1 Job1_back.dtd"}));
    EXPECT_TRUE(FormExists("Copy 1 Job1_back.dtd"));
    // The source job must still name its own pages after two copies.
    EXPECT_EQ(PagesOf("Job1.hvj"), (CStringArray{u"Job1.dtd", u"Job1_back.dtd"}));

    // A design file alone.
    PutForm("Card.dtd");
    // This name is still free, so it gets no number although the counter has already served a
    // numbered copy.
    EXPECT_EQ(CopyDesignFile(Doc(), u"Card.dtd", counter), Form("Copy Card.dtd"));
}

TEST_F(DesignFileList, TheFormsAJobsConditionsNameAreDeletedCopiedAndShownWithIt)
{
    PutForm("Job1.dtd");
    PutForm("Extra.dtd");
    PutForm("Extra.BAK");
    // Extra.dtd is named only by the condition, not by an entry, so it is found only if the
    // conditions are searched too.
    WriteJobWithCondition("Job1.hvj", u"Job1.dtd", u"Extra.dtd");

    CVplJob job;
    CStringArray files;
    // The call returns false although the list is complete, so its result does not mean that
    // collecting failed. It also fills the empty job, which the next call depends on.
    EXPECT_FALSE(CollectJobFiles(job, Doc(), Form("Job1.hvj"), files, true, nullptr));
    EXPECT_EQ(files, (CStringArray{u"Job1.hvj", u"Job1.dtd", u"Extra.dtd", u"Extra.BAK"}));

    CStringArray forms, backgrounds;
    CollectFormFiles(Doc(), job, forms, backgrounds, true, false);
    // This list holds only the forms, without the job file and the backup.
    EXPECT_EQ(forms, (CStringArray{u"Job1.dtd", u"Extra.dtd"}));

    unsigned counter = 0;
    ASSERT_TRUE(CopyDesignFile(Doc(), u"Job1.hvj", counter));
    EXPECT_TRUE(FormExists("Copy Extra.dtd"));
    // The condition inside the copied job has to follow the copied form. Otherwise the copy would
    // still switch to the original's Extra.dtd.
    EXPECT_EQ(ConditionFormOf("Copy Job1.hvj"), u"Copy Extra.dtd");
    EXPECT_EQ(ConditionFormOf("Job1.hvj"), u"Extra.dtd");
}

TEST_F(DesignFileList, DeletingAJobOffersItsFilesWithBackupsAndPdfUnticked)
{
    PutForm("Job1.dtd");
    PutForm("Job1.BAK");
    PutForm("Extra.dtd");
    // Missing.dtd is never created, and the list below leaves it out: only files that exist are
    // offered.
    WriteJob("Job1.hvj", {u"Job1.dtd", u"Extra.dtd", u"Missing.dtd"});
    CVplJob job;
    CStringArray files;
    EXPECT_FALSE(CollectJobFiles(job, Doc(), Form("Job1.hvj"), files, true, nullptr));
    EXPECT_EQ(files, (CStringArray{u"Job1.hvj", u"Job1.BAK", u"Job1.dtd", u"Extra.dtd"}));
    // The PDF is added by hand at index 4, since the collected list does not contain it.
    files.push_back(u"Job1.pdf");

    host_.OnDialog(CDeletePages::IDD, [](DialogDriver& d) {
        auto& list = *d.Dialog().GetDlgItemAs<CCheckListBox>(CDeletePages::kListId);
        // Rows 0, 2 and 3 start ticked. The backup in row 1 and the PDF in row 4 do not, which
        // gives the counts 3 and 2 below.
        EXPECT_EQ(list.GetCheck(0), 1);
        EXPECT_EQ(list.GetCheck(1), 0);  // the job file's backup
        EXPECT_EQ(list.GetCheck(4), 0);  // its PDF
        EXPECT_EQ(d.Text(CDeletePages::kCheckedId), u"3");
        EXPECT_EQ(d.Text(CDeletePages::kUncheckedId), u"2");
        d.SetListCheck(CDeletePages::kListId, 2, false);
        // Unticking row 2 moves one file across, from 3 and 2 to 2 and 3, and the texts follow at
        // once.
        EXPECT_EQ(d.Text(CDeletePages::kUncheckedId), u"3");
        d.Click(CDeletePages::kCheckAllId);
        EXPECT_EQ(d.Text(CDeletePages::kCheckedId), u"5");
        // With everything ticked there is nothing left for the button to do, so it is disabled.
        EXPECT_FALSE(d.IsEnabled(CDeletePages::kCheckAllId));
        d.SetListCheck(CDeletePages::kListId, 3, false).Click(IDOK);
    });
    CDeletePages dialog;
    dialog.m_Files = files;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The checks run parallel to m_Files, one byte for each row. Row 3 was unticked after all had
    // been ticked.
    EXPECT_EQ(dialog.m_Checks, (std::vector<uint8_t>{1, 1, 1, 0, 1}));
}

TEST_F(DesignFileList, RenameNeedsANewNameAndTellsWhetherItExists)
{
    PutForm("Card.dtd");
    PutForm("Taken.dtd");
    host_.OnDialog(CRenameFile::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CRenameFile::kNoteId), u"Renaming of form files may cause links in project files to become broken.");
        EXPECT_FALSE(d.IsVisible(CRenameFile::kRenamePagesId));
        // Both names start out equal, and OK stays disabled until they differ. Typing the old name
        // again does not enable it.
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(CRenameFile::kNewNameId, u"Card.dtd");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(CRenameFile::kNewNameId, u"Taken.dtd");
        // A name that is already taken does not block OK. The dialog only ticks its box to say
        // that the file exists, and unticks it for a free name.
        EXPECT_TRUE(d.IsEnabled(IDOK));
        EXPECT_TRUE(d.Dialog().IsDlgButtonChecked(CRenameFile::kExistsId));
        d.Type(CRenameFile::kNewNameId, u"Fresh.dtd");
        EXPECT_FALSE(d.Dialog().IsDlgButtonChecked(CRenameFile::kExistsId));
        d.Click(IDOK);
    });
    CRenameFile dialog;
    dialog.m_OldName = dialog.m_NewName = u"Card.dtd";
    dialog.m_Note = u"Renaming of form files may cause links in project files to become broken.";
    // The dialog looks for an existing file through this document, in whose Forms folder Taken.dtd
    // was put.
    dialog.m_Document = &Doc();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_NewName, u"Fresh.dtd");
    // Three names were typed, one of them taken, and the host heard a single beep.
    EXPECT_EQ(host_.Beeps().size(), 1u);

    host_.OnDialog(CRenameResource::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CRenameResource::kOrientationId), u"Portrait");
        d.Type(CRenameResource::kNameId, u"LOGO2").Click(IDOK);
    });
    CRenameResource resource;
    resource.m_Name = u"LOGO1";
    resource.m_Orientation = u"Portrait";
    ASSERT_EQ(resource.DoModal(), IDOK);
    EXPECT_EQ(resource.m_Name, u"LOGO2");
}

}  // namespace

namespace {

// The Welcome Menu's list with its file commands, over jobs of the Forms folder.
class DesignFileMenu : public AppFixture {
protected:
    // Starts the application, turns the startup screen option off and then creates the menu
    // itself. The frame owns the menu, so the reference is good only as long as the frame keeps
    // it.
    CStartupMenu& Menu()
    {
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = *app_.MainFrame();
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        frame.CreateWelcomeMenu();
        EXPECT_TRUE(frame.m_StartupMenu);
        return *frame.m_StartupMenu;
    }
    // The cast reaches the members that only the design list has, such as BuildContextMenu and
    // m_SelectedName.
    CListCtrlContextDesign& List(CStartupMenu& menu) { return *dynamic_cast<CListCtrlContextDesign*>(menu.List()); }
    OrvexDoc_struct& Doc(CStartupMenu& menu) { return *menu.m_Document; }
    // A job of the Forms folder with its pages (each page of a job entry and its back).
    void PutJob(CStartupMenu& menu, const std::string& name,
                std::initializer_list<std::pair<const char16_t*, const char16_t*>> pages)
    {
        CVplJob job;
        for (const auto& [page, back] : pages) {
            job.formEntries.push_back(JobFormEntry{page, back, {}, {}});
            WriteFile("user/Forms/" + platform::ToOsPath(page));
            // An empty text stands for no back side, so the pointer itself must never be null.
            if (*back)
                WriteFile("user/Forms/" + platform::ToOsPath(back));
        }
        ASSERT_TRUE(job.WriteJobFile(&Doc(menu), Wide("user/Forms/" + name)));
        // The files were written behind the menu's back, and the new job gets its row only when
        // the list is refreshed.
        menu.Refresh();
    }
    // Unlike the helper of the same name above, this one also returns back names, each directly
    // after its front page.
    CStringArray PagesOf(CStartupMenu& menu, const std::string& name)
    {
        CVplJob job;
        EXPECT_TRUE(job.ReadJobFile(&Doc(menu), Wide("user/Forms/" + name), CVplJob::kReadQuiet));
        CStringArray pages;
        for (const JobFormEntry& entry : job.formEntries) {
            pages.push_back(entry.name);
            if (!entry.backName.empty())
                pages.push_back(entry.backName);
        }
        return pages;
    }
    static CStringArray Rows(CStartupMenu& menu)
    {
        CStringArray rows;
        for (int i = 0; i < menu.List()->GetItemCount(); ++i)
            rows.push_back(menu.List()->GetItemText(i, 0));
        // Sorted, so that the checks do not depend on the order in which the list shows its rows.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    int RowOf(CStartupMenu& menu, std::u16string_view name)
    {
        for (int i = 0; i < menu.List()->GetItemCount(); ++i)
            if (menu.List()->GetItemText(i, 0) == name)
                return i;
        // This is also the value for a click beside the rows, so a name that is not listed acts
        // like an empty one in RightClick.
        return -1;
    }
    // A right click on the row of `name` (beside the rows for none) choosing `command`.
    void Choose(CStartupMenu& menu, std::u16string_view name, UINT command)
    {
        // The command is queued before the click, because the menu opens and takes its answer
        // inside the click. For a command that shows a dialog, a test queues the command and the
        // dialog itself and then calls RightClick.
        host_.ChooseMenuCommand(command);
        RightClick(menu, name);
    }
    // The menu's command was scripted before the dialogs it shows.
    void RightClick(CStartupMenu& menu, std::u16string_view name)
    {
        menu.List()->UserRightClick(name.empty() ? -1 : RowOf(menu, name));
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root_ / "user/Forms" / name); }
};

TEST_F(DesignFileMenu, ContextMenuEnablesFileCommandsOnlyForASelection)
{
    CStartupMenu& menu = Menu();
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u""}});
    CMainFrame& frame = *app_.MainFrame();
    // Builds the menu anew for each question, so that a change to the selection, the reader
    // version or the Output folder shows at once.
    const auto enabled = [&](UINT id) { return List(menu).BuildContextMenu()->FindCommand(id)->enabled; };

    // Beside the rows with nothing selected: only the PDF view can be offered.
    Choose(menu, u"", 0);
    EXPECT_TRUE(List(menu).m_SelectedName.empty());
    for (UINT id : {CListCtrlContextDesign::kOpen, CListCtrlContextDesign::kDelete, CListCtrlContextDesign::kRename,
                    CListCtrlContextDesign::kCopy, CListCtrlContextDesign::kProperties, CListCtrlContextDesign::kViewPdf})
        EXPECT_FALSE(enabled(id)) << id;

    // Command 0 runs nothing. The right click alone selects the row and stores its name.
    Choose(menu, u"Job1.hvj", 0);
    EXPECT_EQ(List(menu).m_SelectedName, u"Job1.hvj");
    EXPECT_TRUE(enabled(CListCtrlContextDesign::kRename));
    // The PDF needs a reader and the job's PDF in the Output folder.
    EXPECT_FALSE(enabled(CListCtrlContextDesign::kViewPdf));
    frame.m_Workspace.m_ReaderVersion = 11;
    // A reader version alone is not enough; the command stays disabled until the PDF is written
    // below.
    EXPECT_FALSE(enabled(CListCtrlContextDesign::kViewPdf));
    WriteFile("user/Output/Job1.pdf");
    EXPECT_TRUE(enabled(CListCtrlContextDesign::kViewPdf));

    // A right click beside the rows keeps the last selection.
    Choose(menu, u"", 0);
    EXPECT_EQ(List(menu).m_SelectedName, u"Job1.hvj");
    EXPECT_TRUE(enabled(CListCtrlContextDesign::kCopy));
    // Menu() started the application, so the test ends it as its last step, when the menu and the
    // frame are no longer used.
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, BrowseOffersJobsAndFormsOfTheFormsFolder)
{
    CStartupMenu& menu = Menu();
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u""}});
    host_.ChooseMenuCommand(CListCtrlContextDesign::kBrowse).CancelFileDialog();
    RightClick(menu, u"Job1.hvj");
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    const platform::ShownFileDialog& shown = host_.FileDialogs()[0];
    EXPECT_EQ(shown.title, u"Open project, page or form");
    EXPECT_EQ(shown.initialName, u"*.hvj");
    ASSERT_EQ(shown.filters.size(), 2u);
    // Joining the same name to both folders makes the comparison indifferent to a trailing
    // separator.
    EXPECT_EQ(platform::JoinPath(shown.initialFolder, u"x"), platform::JoinPath(Wide("user/Forms"), u"x"));
    // The file dialog was cancelled, so no file may be left waiting to be opened.
    EXPECT_TRUE(menu.m_PendingName.empty());
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, ViewPdfReportsAReaderThatWillNotStartAndAMissingPdf)
{
    CStartupMenu& menu = Menu();
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u""}});
    PutJob(menu, "Job2.hvj", {{u"Job2.dtd", u""}});
    WriteFile("user/Output/Job1.pdf");
    CMainFrame& frame = *app_.MainFrame();
    frame.m_Workspace.m_AcrobatVersion = 11;
    // The version says that Acrobat is there, but the folder does not exist, so the start fails
    // for Job1, the job with a PDF.
    frame.m_Workspace.m_AcrobatFolder = Wide("no-such-folder");
    // Both rows are selected when the menu opens. Job2 has no PDF, so the one command leads to two
    // different messages, and two answers are queued.
    menu.List()->UserClick(RowOf(menu, u"Job2.hvj"));
    menu.List()->UserClick(RowOf(menu, u"Job1.hvj"), 0, true);
    host_.ChooseMenuCommand(CListCtrlContextDesign::kViewPdf).AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    RightClick(menu, u"Job1.hvj");
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    CStringArray texts;
    for (const auto& box : host_.MessageBoxes())
        texts.push_back(box.request.text);
    // The order of the two messages is left open. Sorting puts "Program" before "Unable", which
    // fixes the indexes below.
    std::sort(texts.begin(), texts.end());
    EXPECT_TRUE(texts[0].starts_with(u"Program 'Acrobat' unable to start(-1); ")) << platform::ToOsPath(texts[0]);
    EXPECT_EQ(texts[1], u"Unable to complete PDF viewing because file '" + Wide("user/Output/Job2.pdf") +
                            u"' could not be found");
    EXPECT_EQ(menu.List()->GetSelectedCount(), 0);
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, CopyAddsNumberedCopiesWithTheirPagesToTheList)
{
    CStartupMenu& menu = Menu();
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u"Job1_back.dtd"}});
    Choose(menu, u"Job1.hvj", CListCtrlContextDesign::kCopy);
    Choose(menu, u"Job1.hvj", CListCtrlContextDesign::kCopy);
    EXPECT_EQ(Rows(menu), (CStringArray{u"Copy 1 Job1.hvj", u"Copy Job1.hvj", u"Job1.hvj"}));
    // The menu keeps a record for each row, and a copy has to add to both.
    EXPECT_EQ(menu.ItemRecords().size(), 3u);
    EXPECT_EQ(PagesOf(menu, "Copy 1 Job1.hvj"), (CStringArray{u"Copy 1 Job1.dtd", u"Copy 1 Job1_back.dtd"}));
    EXPECT_TRUE(Exists("Copy Job1_back.dtd"));
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, DeleteRemovesTheTickedFilesAndTheirRows)
{
    CStartupMenu& menu = Menu();
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u""}});
    PutJob(menu, "Other.hvj", {{u"Other.dtd", u""}});
    WriteFile("user/Forms/Job1.BAK");
    WriteFile("user/Output/Job1.pdf");
    host_.ChooseMenuCommand(CListCtrlContextDesign::kDelete);
    host_.OnDialog(CDeletePages::IDD, [](DialogDriver& d) {
        auto& list = *d.Dialog().GetDlgItemAs<CCheckListBox>(CDeletePages::kListId);
        // The job, its page, its backup and its PDF. The files of Other.hvj must not be among
        // them.
        ASSERT_EQ(list.GetCount(), 4);
        EXPECT_EQ(d.Text(CDeletePages::kUncheckedId), u"2");  // the backup and the PDF
        d.Click(IDOK);
    });
    RightClick(menu, u"Job1.hvj");
    EXPECT_FALSE(Exists("Job1.hvj"));
    EXPECT_FALSE(Exists("Job1.dtd"));
    // The unticked files survive OK: the backup here and the PDF below.
    EXPECT_TRUE(Exists("Job1.BAK"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/Output/Job1.pdf"));
    EXPECT_EQ(Rows(menu), (CStringArray{u"Other.hvj"}));
    // The record of the deleted job goes together with its row.
    EXPECT_EQ(menu.ItemRecords().size(), 1u);
    EXPECT_TRUE(Exists("Other.dtd"));
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, SharedResourceSetKeepsFilesOwnedElsewhere)
{
    CStartupMenu& menu = Menu();
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u""}});
    PutJob(menu, "Job2.hvj", {{u"Job2.dtd", u""}});
    Doc(menu).ResourceNames.set.settings->options |= 1u << 23;  // SHARED
    // Another computer has Job1.hvj and the page Job2.dtd open.
    WriteFile("user/Forms/~$b1.hvj", "OTHER-PC\r\n");
    // The name of an owner file is that of the file it guards with the first two characters
    // replaced by ~$, so Job2.dtd gives ~$b2.dtd. Its text is the owner quoted in the message.
    WriteFile("user/Forms/~$b2.dtd", "OTHER-PC\r\n");

    // No delete dialog is queued here: a job file owned elsewhere ends the command with the
    // message alone.
    host_.ChooseMenuCommand(CListCtrlContextDesign::kDelete).AnswerMessageBox(IDOK);
    RightClick(menu, u"Job1.hvj");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text,
              u"File '" + Wide("user/Forms/Job1.hvj") + u"' is owned by 'OTHER-PC' and cannot be used until released");
    EXPECT_TRUE(Exists("Job1.hvj"));

    CStringArray offered;
    host_.ChooseMenuCommand(CListCtrlContextDesign::kDelete).AnswerMessageBox(IDOK);
    host_.OnDialog(CDeletePages::IDD, [&](DialogDriver& d) {
        // Taken from the dialog while it is open, to see which files the command left in its list.
        offered = static_cast<CDeletePages&>(d.Dialog()).m_Files;
        d.Click(IDOK);
    });
    RightClick(menu, u"Job2.hvj");
    // The host keeps all the boxes of the test, so the second message is at index 1.
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[1].request.text, u"Cannot perform delete on some the files as they are owned by other "
                                                    u"running tasks and cannot be used until released");
    // Only the page is owned elsewhere, so the job is still offered without it. After OK the job
    // is gone and the page remains.
    EXPECT_EQ(offered, (CStringArray{u"Job2.hvj"}));
    EXPECT_FALSE(Exists("Job2.hvj"));
    EXPECT_TRUE(Exists("Job2.dtd"));
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, RenameMovesAJobWithItsPagesOrRefusesForeignPageNames)
{
    CStartupMenu& menu = Menu();
    // All three pages follow the job's name, which the rename requires. The dialog then also shows
    // the choice for the pages.
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u"Job1_back.dtd"}, {u"Job1_2.dtd", u""}});
    host_.ChooseMenuCommand(CListCtrlContextDesign::kRename);
    host_.OnDialog(CRenameFile::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CRenameFile::kNoteId), u"Rename job and page file name(s) in above To: field.");
        EXPECT_TRUE(d.IsVisible(CRenameFile::kRenamePagesId));
        // Typed without an extension; the job still becomes Spring.hvj.
        d.Type(CRenameFile::kNewNameId, u"Spring").Click(IDOK);
    });
    RightClick(menu, u"Job1.hvj");
    EXPECT_EQ(Rows(menu), (CStringArray{u"Spring.hvj"}));
    // Only the part that equals the job's name changes. The endings _back and _2 stay, and the
    // renamed job names the new files.
    EXPECT_EQ(PagesOf(menu, "Spring.hvj"), (CStringArray{u"Spring.dtd", u"Spring_back.dtd", u"Spring_2.dtd"}));
    for (const char* gone : {"Job1.hvj", "Job1.dtd", "Job1_back.dtd", "Job1_2.dtd"})
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_TRUE(Exists("Spring_back.dtd"));

    // A page named otherwise stops the rename before the dialog.
    PutJob(menu, "Mixed.hvj", {{u"Mixed.dtd", u""}, {u"Cards.dtd", u""}});
    // Cards.dtd does not follow the name Mixed, so a message is all that comes, and no rename
    // dialog is queued.
    host_.ChooseMenuCommand(CListCtrlContextDesign::kRename).AnswerMessageBox(IDOK);
    RightClick(menu, u"Mixed.hvj");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_TRUE(host_.MessageBoxes()[0].request.text.starts_with(u"Rename will fail because page file names"));
    EXPECT_TRUE(Exists("Mixed.hvj"));
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, PropertiesShowTheJobAndKeepItsEditedDescription)
{
    CStartupMenu& menu = Menu();
    // A single entry with a front and a back, which the dialog lists as two pages.
    PutJob(menu, "Job1.hvj", {{u"Job1.dtd", u"Back.dtd"}});
    {
        // The job's additional resources.
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&Doc(menu), Wide("user/Forms/Job1.hvj"), CVplJob::kReadQuiet));
        // One image makes the one row expected in the resources list. The job has to be written
        // back, because the command runs on the file on disk.
        job.options.lists.images = {u"Logo.png"};
        ASSERT_TRUE(job.WriteJobFile(&Doc(menu), Wide("user/Forms/Job1.hvj")));
    }
    host_.ChooseMenuCommand(CListCtrlContextDesign::kProperties);
    host_.OnDialog(CFileProperties::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CFileProperties::kTypeId), u"Project file");
        EXPECT_EQ(d.Text(CFileProperties::kResourceSetId), u"Unknown");
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CListBox>(CFileProperties::kPagesId)->GetCount(), 2);
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CListBox>(CFileProperties::kResourcesId)->GetCount(), 1);
        d.Type(CFileProperties::kDescriptionId, u"Spring cards").Click(IDOK);
    });
    RightClick(menu, u"Job1.hvj");
    CVplJob job;
    // Read from disk again, since the description must have been saved as the job's title and not
    // merely kept by the dialog.
    ASSERT_TRUE(job.ReadJobFile(&Doc(menu), Wide("user/Forms/Job1.hvj"), CVplJob::kReadQuiet));
    EXPECT_EQ(job.title, u"Spring cards");
    app_.ExitInstance();
}

TEST_F(DesignFileMenu, PropertiesOfADesignFileShowItsDataAndPage)
{
    CStartupMenu& menu = Menu();
    const std::filesystem::path card = std::filesystem::path(testpaths::ExampleDir()) / "Forms/BusinessCard.dtd";
    // The properties come from the design's contents, so this test copies a real example instead
    // of writing a placeholder.
    std::filesystem::copy_file(card, root_ / "user/Forms/BusinessCard.dtd");
    host_.OnDialog(CFileProperties::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CFileProperties::kTypeId), u"Forms file");
        EXPECT_EQ(d.Text(CFileProperties::kDataFileId), u"BusinessCards.csv");
        EXPECT_NE(d.Text(CFileProperties::kPaperSizeId).find(u" x "), CString::npos);
        // A single design file has no page list, so that control is hidden.
        EXPECT_FALSE(d.IsVisible(CFileProperties::kPagesId));
        d.Click(IDOK);
    });
    // Called directly with the name, as the list was not refreshed after the copy and has no row
    // to click.
    EXPECT_TRUE(ShowFileProperties(*app_.MainFrame(), *menu.m_Document, u"BusinessCard.dtd"));
    app_.ExitInstance();
}

TEST(DesignFileProperties, TemplateTextsAndDataKinds)
{
    struct Case {
        uint32_t kind, number;
        const char16_t* text;
    };
    // Kind 0 shows no number. In kind 5 the number also chooses the word: 100, 101 and 151 each
    // give a different one.
    for (const Case& c : {Case{0, 0, u"T [Card]"}, Case{1, 7, u"T [Label #7]"}, Case{5, 100, u"T [VoruVod ManuSet #100]"},
                          Case{5, 101, u"T [VoruVod FlexMode #101]"}, Case{5, 151, u"T [VoruVod Preset #151]"},
                          Case{9, 2, u"T [Triumph #2]"}})
        EXPECT_EQ(DesignFileTemplateText(u"T", c.kind, c.number), c.text) << c.kind << " " << c.number;
    // The extension decides, in upper or lower case. An empty name gives 3, and an extension the
    // other cases do not cover, such as xls, gives 4.
    for (const auto& [file, kind] : {std::pair{u"a.CSV", 0}, std::pair{u"a.prn", 1}, std::pair{u"a.Xml", 2},
                                     std::pair{u"", 3}, std::pair{u"a.xls", 4}})
        EXPECT_EQ(DesignFileDataType(file), kind) << platform::ToOsPath(file);
}

}  // namespace
