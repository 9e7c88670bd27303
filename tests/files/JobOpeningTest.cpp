/*
 * Tests the opening of a job file from disk: its FORMS list is read into the job, the first form
 * becomes the returned document, and further forms open in tabs of their own. Around this stand
 * the refusals, the copying of files from other folders, the tab changes that turn pages, and the
 * naming and saving of a job. Message boxes and file dialogs are answered by host_, so an answer
 * has to be queued before the call that raises the question.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "JobPagesFixture.h"
#include "app/CChildFrame.h"
#include "files/ui/CNameJob.h"
#include "files/JobOpening.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using JobOpening = JobPagesFixture;

TEST_F(JobOpening, AJobOpensItsFirstFormAndEachFurtherFormInATab)
{
    WritePage(u"front", 2);
    WritePage(u"back", 1);
    // Semicolons part the entries and a comma adds an entry's second name, so there are three
    // entries here. back.dtd is named twice, once in quotes, and still gets one record and one
    // tab.
    WriteFile("Forms/card.hvj", "FORMS={front.dtd,back.dtd;\n\t\"back.dtd\";\n\t<None>}\nNODATACOUNT=3\n");
    CDravikDoc* first = frame_.Windows().OpenFormDocument(Wide("Forms/card.hvj"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ListOf<CFormBox>().GetCount(), 2);
    ASSERT_NE(first->Job, nullptr);
    EXPECT_EQ(first->Job->name, u"card");
    EXPECT_EQ(first->Job->formRecords.size(), 2u);
    EXPECT_TRUE(frame_.m_ProjectOpen);
    EXPECT_EQ(frame_.m_JobFormNames.size(), 3u);
    // The front, the back; the entry without a page opens nothing.
    ASSERT_EQ(frame_.Windows().GetMdiTabCount(), 2);
    EXPECT_EQ(window_.m_MdiTabs[0]->GetWindowText(), u"front.dtd");
    EXPECT_EQ(window_.m_MdiTabs[1]->GetWindowText(), u"back.dtd");
    EXPECT_EQ(frame_.OpenRecords().GetSize(), 2);

    // Closing the other tabs also empties the list of the job's forms and leaves one open record.
    window_.CloseOtherDocuments(first);
    EXPECT_EQ(frame_.Windows().GetMdiTabCount(), 1);
    EXPECT_TRUE(frame_.m_JobFormNames.empty());
    EXPECT_EQ(frame_.OpenRecords().GetSize(), 1);
}

TEST_F(JobOpening, AJobStartingWithABlankPageTakesTheJobsPageSettings)
{
    // No page file is written for this name: the form opens empty and gets the default Letter
    // size, as the job file sets no paper.
    WriteFile("Forms/blank.hvj", "FORMS={BlankPage_1}\n");
    CDravikDoc* first = frame_.Windows().OpenFormDocument(Wide("Forms/blank.hvj"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ListOf<CFormBox>().GetCount(), 0);
    EXPECT_EQ(first->PageWidth, 2550000);
    EXPECT_EQ(first->PageHeight, 3300000);
    EXPECT_TRUE(first->PageSetup.IsPortrait());
}

TEST_F(JobOpening, ASecondJobIsRefusedAndAnUnreadableOneOpensNothing)
{
    WriteFile("Forms/one.hvj", "FORMS={BlankPage_1}\n");
    WriteFile("Forms/two.hvj", "FORMS={BlankPage_1}\n");
    ASSERT_NE(frame_.Windows().OpenFormDocument(Wide("Forms/one.hvj")), nullptr);
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(frame_.Windows().OpenFormDocument(Wide("Forms/two.hvj")), nullptr);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Unable to open file 'two.hvj' (cannot open another job when a job is already open)");
    EXPECT_EQ(frame_.Windows().GetMdiTabCount(), 1);
}

// A job opened from another folder gets its copy in the forms folder,
// where the job is saved; a file of another kind opens nothing.
TEST_F(JobOpening, AJobFromElsewhereIsCopiedAndOtherKindsAreRefused)
{
    WriteFile("Forms/other.hvj", "");
    WriteFile("elsewhere/away.hvj", "FORMS={BlankPage_1}\n");
    ASSERT_NE(frame_.Windows().OpenFormDocument(Wide("elsewhere/away.hvj")), nullptr);
    EXPECT_EQ(ReadFile("Forms/away.hvj"), "FORMS={BlankPage_1}\n");

    WriteFile("elsewhere/notes.txt", "x");
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(frame_.Windows().OpenFormDocument(Wide("elsewhere/notes.txt")), nullptr);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Extension on input file name must be DTD, HVJ, FSL, FRM, not TXT");
}

TEST_F(JobOpening, AMissingFirstFormIsLocatedOrTheOpenEnds)
{
    WriteFile("Forms/lost.hvj", "FORMS={lost.dtd}\n");
    // No ends the open with a null document, and the project is not marked open, so the same job
    // file can be opened again below.
    host_.AnswerMessageBox(IDNO);
    EXPECT_EQ(frame_.Windows().OpenFormDocument(Wide("Forms/lost.hvj")), nullptr);
    EXPECT_EQ(BoxText(0), "Page 'lost.dtd' not found; locate?");
    EXPECT_FALSE(frame_.m_ProjectOpen);

    WritePage(u"elsewhere", 1);
    // Yes leads on to a file dialog, so both answers are queued; the page picked there is opened
    // in place of lost.dtd.
    host_.AnswerMessageBox(IDYES).AnswerFileDialog({Wide("Forms/elsewhere.dtd")});
    CDravikDoc* found = frame_.Windows().OpenFormDocument(Wide("Forms/lost.hvj"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ListOf<CFormBox>().GetCount(), 1);
}

TEST_F(JobOpening, FormsOfAJobFolderAreCopiedIntoTheFormsFolderOnlyByTheirNames)
{
    WritePage(u"first", 0);
    WritePage(u"source", 1);
    std::filesystem::create_directories(root_ / "Job/Forms");
    std::filesystem::copy_file(root_ / "Forms/source.dtd", root_ / "Job/Forms/inside.dtd");
    std::filesystem::create_directories(root_ / "Job/Forms/sub");
    std::filesystem::copy_file(root_ / "Forms/source.dtd", root_ / "Job/Forms/sub/climb.dtd");
    WriteFile("Forms/first.hvj", "FORMS={first.dtd}\n");
    CDravikDoc* first = frame_.Windows().OpenFormDocument(Wide("Forms/first.hvj"));
    ASSERT_NE(first, nullptr);
    // From Job/Forms the name ../../outside.dtd leads to this very file, so a name followed as
    // written would find it and open a tab.
    std::filesystem::copy_file(root_ / "Forms/source.dtd", root_ / "outside.dtd");
    // Replaces the list left by the open. The quotes are dropped, and sub/climb.dtd is read from
    // its subfolder but copied under its last part alone.
    frame_.m_JobFormNames = {u"first.dtd", u"\"inside.dtd\"", u"sub/climb.dtd", u"../../outside.dtd"};
    host_.AnswerMessageBox(IDNO);  // not to locate the missing "outside.dtd"
    OpenJobForms(*first, Wide("Job"));
    EXPECT_TRUE(Exists("Forms/inside.dtd"));
    EXPECT_TRUE(Exists("Forms/climb.dtd"));
    EXPECT_FALSE(Exists("Forms/sub"));
    // The climbing name is looked for as "outside.dtd" in the job's Forms folder only.
    EXPECT_EQ(frame_.Windows().GetMdiTabCount(), 3);
    for (CChildFrame* tab : window_.m_MdiTabs)
        EXPECT_NE(tab->GetWindowText(), u"outside.dtd");
}

// A view that counts the page commands it is given.
class PageCountingView : public CView {
public:
    bool OnCmdMsg(UINT id, int, CommandExtra*) override
    {
        // The comparison counts as 1 or 0, so other commands leave both counters alone; returning
        // true reports the command as handled.
        forward += id == 33229;
        back += id == 33227;
        return true;
    }
    int forward = 0;
    int back = 0;
};

TEST_F(JobOpening, SwitchingTabsWithThePageFollowingTheRecordMovesOnePageATab)
{
    PageCountingView view;
    window_.m_CurrentDesignView = &view;
    frame_.m_PageFollowsRecord = true;
    EXPECT_EQ(window_.OnChangeActiveTab(1, 5), 0);  // the first change only records the tab
    EXPECT_EQ(view.forward, 0);
    // From tab 1 to tab 4 is three pages forward; the step to tab 2 below is two pages back.
    EXPECT_EQ(window_.OnChangeActiveTab(4, 5), 0);
    EXPECT_EQ(view.forward, 3);
    EXPECT_EQ(window_.OnChangeActiveTab(2, 5), 0);
    EXPECT_EQ(view.back, 2);
    EXPECT_EQ(window_.m_CurrentTab, 2);
    // Beyond the 32 tabs the arrays hold, or with fewer tabs than seen, nothing moves.
    EXPECT_EQ(window_.OnChangeActiveTab(40, 41), 0);
    EXPECT_EQ(window_.OnChangeActiveTab(3, 2), 0);
    EXPECT_EQ(view.forward, 3);
}

// A job file is read into the job the frame already holds (a new form's, or
// the job of the window being opened again): what the file does not name
// is the file's default, not what that job held before.
TEST_F(JobOpening, AJobReadIntoTheFramesJobHoldsOnlyWhatItsFileSays)
{
    WritePage(u"front", 1);
    WriteFile("Forms/card.hvj", "FORMS={front.dtd}\n");
    // Filled with values that card.hvj does not name, so that one left over would show in the
    // checks below.
    auto held = std::make_shared<CVplJob>();
    held->resourceSetName = u"HALVINT";
    held->title = u"Before";
    held->noDataCount = 5;
    held->duplex = kJobDuplex;
    held->advanceEveryPage = true;
    held->changed = true;
    // m_AllJobs holds a share of the job while m_VplJob is a plain pointer; with m_OwnsVplJob set,
    // the open takes this job and does not make another.
    frame_.m_AllJobs.push_back(held);
    frame_.m_VplJob = held.get();
    frame_.m_OwnsVplJob = true;

    CDravikDoc* opened = frame_.Windows().OpenFormDocument(Wide("Forms/card.hvj"));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->Job, held.get());
    // A job read from the same file with nothing held before gives the expected state. Comparing
    // the bytes both would write covers the settings a job file carries without naming them one by
    // one.
    CVplJob fresh;
    ASSERT_TRUE(fresh.ReadJobFile(nullptr, Wide("Forms/card.hvj"), CVplJob::kReadQuiet));
    EXPECT_EQ(held->JobFileBytes(), fresh.JobFileBytes());
    EXPECT_TRUE(held->resourceSetName.empty());
    EXPECT_FALSE(held->changed);
}

TEST_F(JobOpening, NameProjectAsksBeforeAnExistingJobFileIsReplaced)
{
    WriteFile("Forms/taken.hvj", "FORMS={}\n");
    // The steps are registered here and run inside DoModal, so the No queued further down is in
    // place by then. The button text tells whether the typed name belongs to an existing job file.
    host_.OnDialog(CNameJob::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(IDOK), u"OK");
        d.Type(CNameJob::kNameEdit, u"taken");
        EXPECT_EQ(d.Text(IDOK), u"Update");
        d.Click(IDOK);  // No: the dialog stays
        d.Type(CNameJob::kNameEdit, u"fresh").Click(IDOK);
    });
    host_.AnswerMessageBox(IDNO);
    CNameJob dialog(&doc());
    dialog.m_ProjectName = u"JOB0001";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_ProjectName, u"fresh");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Job file 'taken.hvj' already exists. Overwrite?");
}

TEST_F(JobOpening, SaveAsOfAJobUnderItsNameWritesTheJobFileAndTheForm)
{
    WritePage(u"front", 1);
    WriteFile("Forms/card.hvj", "FORMS={front.dtd}\n");
    CDravikDoc* first = frame_.Windows().OpenFormDocument(Wide("Forms/card.hvj"));
    ASSERT_NE(first, nullptr);
    // Without the old file, the text found afterwards must come from the save. The writer also
    // puts a comma after the name, for the entry's empty second name, which the file written above
    // lacks.
    std::filesystem::remove(root_ / "Forms/card.hvj");
    host_.AnswerFileDialog({Wide("Forms/card.hvj")});
    OnFileSaveAs(*first);
    EXPECT_NE(ReadFile("Forms/card.hvj").find("FORMS={front.dtd,}"), std::string::npos);

    host_.AnswerFileDialog({Wide("Forms/renamed.hvj")});
    OnFileSaveAs(*first);
    EXPECT_NE(ReadFile("Forms/renamed.hvj").find("FORMS={front.dtd,}"), std::string::npos);
}

}  // namespace
