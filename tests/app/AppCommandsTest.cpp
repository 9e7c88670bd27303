/*
 * Checks how the application chooses, opens, creates and closes jobs and forms, from small helpers
 * up to commands routed through a running frame. Most tests start the application over a temporary
 * user folder, route commands, and then look at the frame, the workspace and the files on disk.
 * Answers to dialogs and wizard sheets have to be registered before the command is routed, because
 * the dialog is shown and answered while the command runs. Each test that starts the application
 * also ends it with ExitInstance.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppFixture.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/SheetDriver.h"
#include "wizard/CImportTemplateChoose.h"
#include "platform/ui/Messages.h"
#include "wizard/CIdentifyProject.h"
#include "app/AppCommands.h"
#include "app/CAboutDlg.h"
#include "app/CModifiedPages.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFileDialog.h"

namespace {

using AppCommands = AppFixture;

// The rows show that the result depends on kind and order. After a first .hvj neither another job
// nor a form is opened; a first .cos drops a second .cos but lets a following .hvj through; forms
// are all kept. Of two archives, the first is returned apart in the archive field and the second
// stays among the paths to open.
TEST(OpenSelection, OnlyTheFirstJobOfASelectionOpens)
{
    struct Case {
        CStringArray paths;
        CStringArray opened;
        std::optional<CString> archive;
    };
    const Case cases[] = {
        {{u"/f/a.hvj", u"/f/b.hvj", u"/f/c.HVJ"}, {u"/f/a.hvj"}, std::nullopt},
        {{u"/f/a.cos", u"/f/b.hvj"}, {u"/f/a.cos", u"/f/b.hvj"}, std::nullopt},
        {{u"/f/a.cos", u"/f/b.cos"}, {u"/f/a.cos"}, std::nullopt},
        {{u"/f/a.zip", u"/f/b.zip"}, {u"/f/b.zip"}, CString(u"/f/a.zip")},
        {{u"/f/a.dtd", u"/f/b.dtd"}, {u"/f/a.dtd", u"/f/b.dtd"}, std::nullopt},
        {{u"/f/a.hvj", u"/f/b.dtd"}, {u"/f/a.hvj"}, std::nullopt},
        // A dot in a folder name is no extension.
        {{u"/x.hvj/a", u"/f/b.cos"}, {u"/x.hvj/a"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const OpenSelection selection = ChooseOpenedPaths(c.paths);
        // The first path is printed on a mismatch because it tells which row of the table failed.
        EXPECT_EQ(selection.opens, c.opened) << platform::Utf16ToUtf8(c.paths[0]);
        EXPECT_EQ(selection.archive, c.archive);
    }
}

// The second argument replaces the decimal point in the dimensions only, and a whole number such
// as 11 gets no decimals in the named sizes. Indexes 2 and 5 give bare dimensions without a name,
// and index 6 gives an empty label.
TEST(AppHelpers, PaperLabels)
{
    EXPECT_EQ(PaperSizeLabel(0, u'.'), u"Letter (8.5\" x 11\")");
    EXPECT_EQ(PaperSizeLabel(0, u','), u"Letter (8,5\" x 11\")");
    EXPECT_EQ(PaperSizeLabel(1, u'.'), u"Legal (8.5\" x 14\")");
    EXPECT_EQ(PaperSizeLabel(2, u','), u"12,6\" x 19,2\"");
    EXPECT_EQ(PaperSizeLabel(5, u'.'), u"14.33\" x 26.0\"");
    EXPECT_EQ(PaperSizeLabel(6, u'.'), u"");
}

TEST_F(AppCommands, ProjectRootNeedsAllThreeResourceFolders)
{
    // The "half" tree has Fonts and Data but no Images, so it must not count as a project. The
    // .hvj files are not created here: the answer comes from the path and the folders around it.
    for (const char* folder : {"proj/Fonts", "proj/Images", "proj/Data", "proj/Jobs", "half/Fonts", "half/Data"})
        std::filesystem::create_directories(root_ / folder);
    const CString forms = Wide("user/Forms/");
    EXPECT_EQ(ProjectRootOf(Wide("proj/Jobs/a.hvj"), forms), Wide("proj"));
    EXPECT_EQ(ProjectRootOf(Wide("half/Jobs/a.hvj"), forms), std::nullopt);
    EXPECT_EQ(ProjectRootOf(Wide("user/Forms/a.hvj"), forms), std::nullopt);  // the Forms folder itself
}

// The job to open does not exist, so the open fails, yet the cleanup must have happened. The name
// with six digits goes, while the one with seven digits, the customer file and the folder stay.
TEST_F(AppCommands, OpeningAJobDeletesTemporaryDataFilesOnly)
{
    CMainFrame& frame = BuildFrame();
    ASSERT_TRUE(frame.m_Workspace.m_DefaultDoc);
    WriteFile("user/Data/TemporaryData_123456");
    WriteFile("user/Data/TemporaryData_1234567");
    WriteFile("user/Data/Customers.csv");
    std::filesystem::create_directories(root_ / "user/Data/TemporaryData_abcdef");
    // Working copies of a program that ended go; this one's stay.
    const pid_t ended = ::fork();
    // The child leaves through _exit so that it does not run the exit handlers and static
    // destructors it shares with the test program. Once waitpid has collected it, its id belongs
    // to a process that has ended.
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // The number before ".tmp" is the id of the process that made the working copy. The two names
    // differ in whether that process still runs, which decides between deleting and keeping.
    const std::string stale = "user/Data/TemporaryData_a1B2c3." + std::to_string(ended) + ".tmp";
    const std::string live = "user/Data/TemporaryData_d4E5f6." + std::to_string(::getpid()) + ".tmp";
    WriteFile(stale);
    WriteFile(live);
    EXPECT_FALSE(OpenJob(&app_, frame, Wide("user/Forms/Missing.hvj"), false));
    EXPECT_FALSE(std::filesystem::exists(root_ / stale));
    EXPECT_TRUE(std::filesystem::exists(root_ / live));
    EXPECT_FALSE(std::filesystem::exists(root_ / "user/Data/TemporaryData_123456"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/Data/TemporaryData_1234567"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/Data/Customers.csv"));
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "user/Data/TemporaryData_abcdef"));
    // The open's state is cleared after a failure too.
    EXPECT_FALSE(frame.m_OpeningJob);
    EXPECT_TRUE(frame.m_ProjectRootOverride.empty());
    EXPECT_FALSE(frame.m_Workspace.m_Preferences.OptionWords[2] & (1u << 24));
}

TEST_F(AppCommands, StartWithoutAFileOpensNothingUntilTheFirstNew)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    EXPECT_TRUE(frame.m_FormWindows.empty());
    EXPECT_FALSE(frame.m_SkipNextNew);
    EXPECT_TRUE(frame.UpdateCommand(33496).IsEnabled());  // the template wizard, without a form
    // New asks for the project's settings; cancelled, the new form goes again.
    host_.OnDialog(CIdentifyProject::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    frame.RouteCommand(ID_FILE_NEW);
    EXPECT_TRUE(frame.m_FormWindows.empty());
    host_.OnDialog(CIdentifyProject::IDD, [](platform::DialogDriver& d) {
        d.Type(CIdentifyProject::kName, u"Cards").Type(CIdentifyProject::kWidth, u"3.5");
        d.Type(CIdentifyProject::kHeight, u"2").Click(IDOK);
    });
    frame.RouteCommand(ID_FILE_NEW);
    EXPECT_EQ(frame.m_FormWindows.size(), 1u);
    // The cancelled New is counted too, so the count is 2 while one window is open.
    EXPECT_EQ(frame.m_NewCount, 2);
    ASSERT_NE(frame.m_Workspace.m_VplJob, nullptr);
    EXPECT_EQ(frame.m_Workspace.m_ProjectName, u"Cards");
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/Forms/Cards.dtd"));
    // The new form became its job's: the job's setup file names it and the
    // one window open is the reopened job's.
    ASSERT_TRUE(std::filesystem::exists(root_ / "user/Forms/Cards.hvj"));
    // A fresh job object reads the file back, so these checks cover what was written to disk and
    // not what the open job holds in memory.
    CVplJob reread;
    ASSERT_TRUE(reread.ReadJobFile(nullptr, Wide("user/Forms/Cards.hvj"), CVplJob::kReadQuiet));
    ASSERT_EQ(reread.formEntries.size(), 1u);
    EXPECT_EQ(reread.formEntries[0].name, u"Cards.dtd");
    EXPECT_EQ(frame.m_Workspace.m_VplJob->name, u"Cards");
    EXPECT_TRUE(frame.m_Workspace.m_ProjectOpen);
    // The template wizard was offered while no project was open; with one open it is disabled.
    EXPECT_FALSE(frame.UpdateCommand(33496).IsEnabled());
    // The new job is the job window's: Open job waits until it is closed.
    EXPECT_EQ(frame.m_Workspace.m_JobWindow.job, frame.m_Workspace.m_VplJob);
    EXPECT_FALSE(frame.UpdateCommand(57601).IsEnabled());
    app_.ExitInstance();
}

// New through the template wizard: Cancel leaves no form; Finish writes
// the form at once, writes its job beside it and opens that job.
TEST_F(AppCommands, TemplateWizardWritesTheFormAndOpensItsJob)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    // The NAME value is the text that the second run selects in the wizard's list, so the two must
    // agree. The file is written after start-up and is still offered, so the wizard must look for
    // templates later than that.
    WriteFile("user/Cards.tpl",
              "TYPE=0\nNAME='Business Card 10-up'\nVSIZE=L,1050,600\nPSIZE=P,2550,3300\nMULTIUP=R,5,2\n"
              "MARGIN=225,225,150,150\nPITCH=1050,600\n");
    host_.OnSheetTitled(u"Template Input", [](platform::SheetDriver& s) { s.Cancel(); });
    frame.RouteCommand(33496);
    EXPECT_TRUE(frame.m_FormWindows.empty());
    // Checked before the second run, which writes a file of this very name; afterwards the check
    // could no longer tell whether Cancel had left one behind.
    EXPECT_FALSE(std::filesystem::exists(root_ / "user/Forms/JOB0001.dtd"));

    host_.OnSheetTitled(u"Template Input", [](platform::SheetDriver& s) {
        s.Page().Select(CImportTemplateChoose::kList, u"Business Card 10-up");
        s.Next();
        s.Finish();
    });
    host_.CancelFileDialog();  // the data file of the cards is left for later
    frame.RouteCommand(33496);
    // The count is 1 after two runs of the wizard: the cancelled run used up no number, which fits
    // the form still being called JOB0001.
    EXPECT_EQ(frame.m_Workspace.m_Preferences.JobCount, 1) << "the proposed name was kept";
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/Forms/JOB0001.dtd"));
    ASSERT_TRUE(std::filesystem::exists(root_ / "user/Forms/JOB0001.hvj"));
    CVplJob reread;
    ASSERT_TRUE(reread.ReadJobFile(nullptr, Wide("user/Forms/JOB0001.hvj"), CVplJob::kReadQuiet));
    ASSERT_FALSE(reread.formEntries.empty());
    EXPECT_EQ(reread.formEntries[0].name, u"JOB0001.dtd");
    EXPECT_TRUE(frame.m_Workspace.m_ProjectOpen);
    EXPECT_EQ(frame.m_FormWindows.size(), 1u);
    app_.ExitInstance();
}

TEST_F(AppCommands, NewWithAJobOpenAddsANamedFormOnTheJobsSide)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    host_.OnDialog(CIdentifyProject::IDD, [](platform::DialogDriver& d) {
        d.Type(CIdentifyProject::kName, u"Cards").Type(CIdentifyProject::kWidth, u"3.5");
        d.Type(CIdentifyProject::kHeight, u"2").Click(IDOK);
    });
    frame.RouteCommand(ID_FILE_NEW);
    // The job window shows the job New made.
    CVplJob* job = frame.m_Workspace.m_VplJob;
    ASSERT_NE(job, nullptr);
    frame.m_Workspace.m_JobWindow.job = job;
    ASSERT_EQ(job->jobSets.size(), 1u);
    // Both counts are taken before the second New, so the checks below measure what that command
    // adds, whatever the first one left.
    const size_t forms = job->jobSets[0].forms.size();
    const size_t windows = frame.m_FormWindows.size();
    // Set before New so that the added form can take it over; its placement is checked for the
    // same value below.
    job->defaultOrientation = 2;
    frame.RouteCommand(ID_FILE_NEW);
    EXPECT_EQ(frame.m_FormWindows.size(), windows + 1);
    ASSERT_EQ(job->jobSets[0].forms.size(), forms + 1);
    const _form_record& added = job->jobSets[0].forms.back();
    // Only the start and the ending of the generated name are fixed here; the part between them is
    // left open. The 4 is the length of ".dtd".
    EXPECT_EQ(added.name.substr(0, 3), u"Job");
    EXPECT_EQ(added.name.substr(added.name.size() - 4), u".dtd");
    EXPECT_EQ(added.placement.orientation, 2);
    EXPECT_EQ(job->name, u"Cards");
    // Named at once, the new form is written to the job's file.
    ASSERT_TRUE(job->WriteJobFile(nullptr, Wide("user/Forms/Again.hvj")));
    CVplJob reread;
    ASSERT_TRUE(reread.ReadJobFile(nullptr, Wide("user/Forms/Again.hvj"), CVplJob::kReadQuiet));
    ASSERT_EQ(reread.formEntries.size(), forms + 1);
    // Searching for the name instead of comparing the whole entry allows for other text around it,
    // such as a folder.
    EXPECT_NE(reread.formEntries.back().name.find(added.name), CString::npos);
    // The new page is not lost unasked: closing offers it for saving.
    bool asked = false;
    // The handler runs inside ExitInstance and sets the flag by reference, so the flag is checked
    // only after that call. Choosing discard lets the exit go on without saving the new form.
    host_.OnDialog(CModifiedPages::IDD, [&](platform::DialogDriver& d) {
        asked = true;
        d.Click(CModifiedPages::kDiscardId);
    });
    app_.ExitInstance();
    EXPECT_TRUE(asked);
}

TEST_F(AppCommands, OpenArchiveWaitsForTheWelcomeMenusCreatePdf)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    EXPECT_TRUE(frame.UpdateCommand(ID_FILE_OPENARCHIVE).IsEnabled());
    // The flag is set directly, without showing the welcome menu. The command's state is asked for
    // again after each change, so it has to follow the flag and not a value kept from start-up.
    frame.m_Workspace.BatchCreation = true;
    EXPECT_FALSE(frame.UpdateCommand(ID_FILE_OPENARCHIVE).IsEnabled());
    frame.m_Workspace.BatchCreation = false;
    app_.ExitInstance();
}

TEST_F(AppCommands, OpenDialogAsksForJobsInTheLastJobFolder)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    host_.CancelFileDialog();
    frame.RouteCommand(57601);
    // The count is asserted first because the next line takes the first entry. The host records a
    // dialog even when its answer is Cancel.
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    const platform::ShownFileDialog& shown = host_.FileDialogs()[0];
    EXPECT_EQ(shown.title, u"Open Job");
    EXPECT_EQ(shown.defaultExt, u"hvj");
    // Tested as a single bit, since the dialog may carry other flags as well.
    EXPECT_TRUE(shown.flags & OFN_ALLOWMULTISELECT);
    EXPECT_EQ(frame.m_LastJobFolder, Wide("user/Forms"));
    app_.ExitInstance();
}

TEST_F(AppCommands, AboutShowsBuildAndUserFolderWithTheDeferredTimerHeld)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    frame.m_Workspace.UserFolder = Wide("user/");
    frame.m_Workspace.m_UserFolderIsPublic = true;
    // The timer has to be running beforehand; otherwise finding it stopped inside the dialog would
    // prove nothing.
    frame.EnableDeferredTimer(true);
    bool timerHeld = false;
    // The handler runs while the dialog is open, which is the only time the pause can be seen. The
    // result is kept in a variable and checked after the command returns, together with the
    // timer's restart.
    host_.OnDialog(CAboutDlg::IDD, [&](platform::DialogDriver& d) {
        timerHeld = !frame.IsTimerRunning(CMainFrame::kDeferredTimer);
        EXPECT_EQ(d.Text(CAboutDlg::kBuildStatic), u"Build: 000015");
        EXPECT_EQ(d.Text(CAboutDlg::kUserFolderEdit), Wide("user/"));
        EXPECT_FALSE(d.IsEnabled(CAboutDlg::kPublicUserCheck));
        EXPECT_FALSE(d.IsVisible(CAboutDlg::kUpdateButton));
        d.Click(IDOK);
    });
    frame.RouteCommand(ID_APP_ABOUT);
    ASSERT_EQ(host_.Dialogs().size(), 1u);
    EXPECT_EQ(host_.Dialogs()[0].caption, u"About Torvanis");
    EXPECT_TRUE(timerHeld);
    EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kDeferredTimer));
    app_.ExitInstance();
}

TEST_F(AppCommands, ClosingAFormLeavesNoReferenceToIt)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    CDravikDoc* form = frame.CreateNewFormDocument();
    ASSERT_NE(form, nullptr);
    // The form is planted by hand in each place that may point to it: the application, the
    // workspace, a tab slot and the tab list. Closing must clear the pointers, keep the slot as
    // null and remove the list entry, or they would refer to a document that is gone.
    app_.m_ReferenceDoc = form;
    frame.m_Workspace.m_CurrentDocument = form;
    frame.m_TabDocuments[1] = form;
    frame.m_TabDocumentList.push_back(form);
    ASSERT_TRUE(frame.CloseFormWindow(form));
    EXPECT_EQ(app_.m_ReferenceDoc, nullptr);
    EXPECT_EQ(frame.m_Workspace.m_CurrentDocument, nullptr);
    EXPECT_EQ(frame.m_TabDocuments[1], nullptr);
    EXPECT_TRUE(frame.m_TabDocumentList.empty());
    // The stand-alone document serves in a closed form's place, never its own.
    CDravikDoc* standAlone = frame.m_Workspace.m_DefaultDoc.get();
    ASSERT_NE(standAlone, nullptr);
    // This document was never opened in the frame, so the call shows which replacement is returned
    // even when there is nothing to replace. For the stand-alone document itself the answer is
    // null, since it cannot stand in for itself.
    CDravikDoc other;
    EXPECT_EQ(ReplaceDocumentReferences(frame, &other), standAlone);
    EXPECT_EQ(ReplaceDocumentReferences(frame, standAlone), nullptr);
    app_.ExitInstance();
}

}  // namespace
