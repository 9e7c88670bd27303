/*
 * Drives the saving of modified pages and the closing of a project, with scripted answers in place
 * of a user. A test opens page records, marks pages or the job as changed, queues a dialog handler
 * or message box answer, and only then calls SaveModifiedPages or OnCloseDocument, since the
 * dialog runs inside that call. Results are read from the files written, the flags left on
 * document and frame, and two separate answers: the return value says whether the caller may go
 * on, and the saved flag whether anything was written.
 */
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "app/CModifiedPages.h"
#include "files/ModifiedPagesSave.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

// Gives the document a first view before each test. The view is a member, so it is already
// constructed when the constructor body hands out its address.
class ModifiedPages : public ProjectFixture {
protected:
    ModifiedPages() { doc().SetFirstView(&view_); }

    // Reads the page list in display order, so tests can check position as well as content. The
    // cast is to a reference, so a control of another type throws instead of giving an empty list.
    CStringArray Listed(platform::DialogDriver& d)
    {
        auto& list = dynamic_cast<CCheckListBox&>(d.Control(CModifiedPages::kPageListId));
        CStringArray names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetText(i));
        return names;
    }

    CView view_;
};

// The front page is open but unmodified and was never written, so it is missing from the dialog,
// from the disk and from the job file. Saving the back page must not leave the document pointing
// at that page's path.
TEST_F(ModifiedPages, ChangedJobIsListedFirstThenTheModifiedPages)
{
    doc().DocumentPath = Wide("Forms/front.dtd");
    OpenPage(u"front.dtd", 1, false);
    OpenPage(u"back.dtd", 2, true);
    doc().JobChanged = 1;
    host_.OnDialog(CModifiedPages::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(Listed(d), (CStringArray{u"W.hvj", u"back.dtd"}));
        EXPECT_TRUE(d.IsVisible(IDOK));
        d.Click(IDOK);
    });
    bool saved = false;
    EXPECT_TRUE(SaveModifiedPages(doc(), frame_, u"W", false, saved, 0));
    EXPECT_TRUE(saved);
    EXPECT_EQ(LinesIn("back.dtd"), 2);
    EXPECT_FALSE(Exists("Forms/front.dtd"));
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/front.dtd"));
    // The page that has no file is not named by the job.
    EXPECT_EQ(FormsOfJobFile(Wide("Forms/W.hvj")), (std::vector<std::u16string>{u"back.dtd"}));
}

// The page is listed twice although it isn't modified, because the frame is in its form source
// mode.
TEST_F(ModifiedPages, FormSourcePageIsAlsoListedAsTheDesignFileItIsSavedAs)
{
    OpenPage(u"page.fsl", 1, false);
    job_.formEntries = {{u"page.fsl", u""}};
    frame_.m_FormSourcePages = true;
    host_.OnDialog(CModifiedPages::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(Listed(d), (CStringArray{u"page.fsl", u"page.dtd"}));
        d.Click(IDCANCEL);
    });
    // Starts as true so that the false below proves the call sets it, even when the dialog is
    // cancelled.
    bool saved = true;
    EXPECT_FALSE(SaveModifiedPages(doc(), frame_, u"", false, saved, 0));
    EXPECT_FALSE(saved);
    frame_.m_FormSourcePages = false;
}

// Saving everything needs no dialog, so no handler is queued for that case and its tick value
// plays no part. In the other two the job is row 0, as it is listed ahead of the pages.
TEST_F(ModifiedPages, ChangedJobFileIsWrittenWhenSavedAllOrTicked)
{
    struct Case {
        bool saveAll;
        bool tickJob;
        bool written;
    };
    OrvexDoc_struct* back = OpenPage(u"back.dtd", 2, true);
    for (const Case c : {Case{true, true, true}, Case{false, true, true}, Case{false, false, false}}) {
        // Each pass starts without the job file and with both changes marked again, so a file
        // found afterwards was written by this pass and not by an earlier one.
        std::filesystem::remove(Path("Forms/W.hvj"));
        doc().JobChanged = 1;
        back->Modified = 1;
        if (!c.saveAll)
            host_.OnDialog(CModifiedPages::IDD, [&](platform::DialogDriver& d) {
                d.SetListCheck(CModifiedPages::kPageListId, 0, c.tickJob);
                d.Click(IDOK);
            });
        bool saved = false;
        EXPECT_TRUE(SaveModifiedPages(doc(), frame_, u"W", c.saveAll, saved, 0));
        EXPECT_EQ(Exists("Forms/W.hvj"), c.written) << c.saveAll << c.tickJob;
        // A job left unwritten is still to be asked about.
        EXPECT_EQ(doc().JobChanged, c.written ? 0 : 1) << c.saveAll << c.tickJob;
        if (c.written) {
            EXPECT_EQ(FormsOfJobFile(Wide("Forms/W.hvj")), (std::vector<std::u16string>{u"back.dtd"}));
        }
    }
}

// Discard saves nothing now; the windows stay open (an archive, a run), so
// the change stays marked for the close to offer again.
TEST_F(ModifiedPages, CloseAndDiscardSaveNothingAndKeepTheJobChange)
{
    OpenPage(u"back.dtd", 2, true);
    doc().JobChanged = 1;
    host_.OnDialog(CModifiedPages::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    bool saved = true;
    EXPECT_FALSE(SaveModifiedPages(doc(), frame_, u"W", false, saved, 0));
    EXPECT_FALSE(saved);
    EXPECT_EQ(doc().JobChanged, 1);

    host_.OnDialog(CModifiedPages::IDD, [](platform::DialogDriver& d) { d.Click(CModifiedPages::kDiscardId); });
    EXPECT_TRUE(SaveModifiedPages(doc(), frame_, u"W", false, saved, 0));
    EXPECT_FALSE(saved);
    EXPECT_EQ(doc().JobChanged, 1);
    EXPECT_FALSE(Exists("Forms/back.dtd"));
}

// The job is unchanged here, so row 0 is a.dtd and row 1 is b.dtd. Rows start ticked. The OK
// button is shown only while at least one row is ticked, so it disappears when both are off and
// returns with b.dtd.
TEST_F(ModifiedPages, OnlyTheTickedPagesAreSaved)
{
    OpenPage(u"a.dtd", 1, true);
    OpenPage(u"b.dtd", 2, true);
    host_.OnDialog(CModifiedPages::IDD, [](platform::DialogDriver& d) {
        d.SetListCheck(CModifiedPages::kPageListId, 0, false);
        EXPECT_TRUE(d.IsEnabled(CModifiedPages::kCheckAllId));
        d.SetListCheck(CModifiedPages::kPageListId, 1, false);
        // Nothing ticked: the left button still says what it does.
        EXPECT_FALSE(d.IsVisible(IDOK));
        EXPECT_EQ(d.Text(CModifiedPages::kDiscardId), u"Discard");
        d.SetListCheck(CModifiedPages::kPageListId, 1, true);
        EXPECT_TRUE(d.IsVisible(IDOK));
        EXPECT_EQ(d.Text(CModifiedPages::kDiscardId), u"Discard");
        d.Click(IDOK);
    });
    bool saved = false;
    EXPECT_TRUE(SaveModifiedPages(doc(), frame_, u"", false, saved, 0));
    EXPECT_FALSE(Exists("Forms/a.dtd"));
    EXPECT_EQ(LinesIn("b.dtd"), 2);
}

// A job name alone is no reason to ask: without a change to the job or a page the call succeeds at
// once and shows no dialog.
TEST_F(ModifiedPages, NothingModifiedMeansNoSaveAndNoQuestion)
{
    OpenPage(u"a.dtd", 1, false);
    bool saved = true;
    EXPECT_TRUE(SaveModifiedPages(doc(), frame_, u"W", false, saved, 0));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(host_.Dialogs().empty());
}

// The refusal isn't a failure: the call returns true with nothing saved. It also clears the
// read-only mark, so the mark holds for one save only.
TEST_F(ModifiedPages, ReadOnlyDesignIsNeverWrittenOver)
{
    OpenPage(u"a.dtd", 1, true);
    frame_.m_ReadOnlyDesign = true;
    host_.AnswerMessageBox(IDOK);
    bool saved = true;
    EXPECT_TRUE(SaveModifiedPages(doc(), frame_, u"", true, saved, 0));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(Exists("Forms/a.dtd"));
    EXPECT_NE(BoxText(0).find("Read-Only file cannot be saved"), std::string::npos);
    EXPECT_FALSE(frame_.m_ReadOnlyDesign);
}

// The record holds one line, while the document has been given three and marked as modified. Three
// lines in the file show that closing first brings the document's content into the record and
// saves that. With no cancel button, this dialog can't stop the close.
TEST_F(ModifiedPages, ClosingAProjectOffersItsPagesWithoutAWayBack)
{
    doc().DocumentPath = Wide("Forms/a.dtd");
    OpenPage(u"a.dtd", 1, false);
    PreparePage(doc(), 3);
    doc().SetModifiedFlag();
    host_.OnDialog(CModifiedPages::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(IDCANCEL));
        d.Click(IDOK);
    });
    EXPECT_TRUE(doc().OnCloseDocument());
    EXPECT_EQ(LinesIn("a.dtd"), 3);  // the page as the document showed it
    EXPECT_TRUE(frame_.m_PagesSaved);
    EXPECT_TRUE(frame_.OpenRecords().IsEmpty());
    EXPECT_FALSE(frame_.m_ProjectOpen);
}

// The first entry of the walk's history holds the counters as they were at the start. Closing
// copies them back, so Count goes from 7 to 1, and then empties the history.
TEST_F(ModifiedPages, ClosingAProjectPutsTheCountersBackWhereTheWalkStarted)
{
    dataTable row{};
    SetRowName(row, "Count");
    row.current = 1;
    WhereIveBeen start;
    start.rows.push_back(row);
    frame_.m_RecordWalk.history.push_back(start);
    row.current = 7;  // where the walk stands
    doc().DataState.fields.rows.Add(row);
    EXPECT_TRUE(doc().OnCloseDocument());
    ASSERT_EQ(doc().DataState.fields.rows.GetSize(), 1);
    EXPECT_EQ(doc().DataState.fields.rows[0].current, 1);
    EXPECT_TRUE(frame_.m_RecordWalk.history.empty());
}

// The job object belongs to the fixture, so closing resets its contents and drops the frame's
// pointer to it without destroying it. The temporary file list has a missing file in the middle,
// which must not keep the one after it from being deleted. That last file is also the working
// copy, whose name has to be cleared too.
TEST_F(ModifiedPages, ClosingAProjectPutsTheJobAndTheFrameBack)
{
    job_.formRecords.push_back(std::make_shared<_form_record>());
    job_.options.staple = true;
    frame_.m_VplJob = &job_;
    frame_.m_JobFormNames = {u"a.dtd"};
    frame_.m_JobWindow.job = &job_;
    frame_.m_JobWindow.jobChanged = true;
    frame_.m_JobWindow.jobName = u"W";
    WriteFile("Data/TemporaryData_1.tmp", "x");
    WriteFile("Data/TemporaryData_2.tmp", "y");
    frame_.m_DataState.temporaryFiles = {Wide("Data/TemporaryData_1.tmp"), Wide("Data/gone.tmp"),
                                         Wide("Data/TemporaryData_2.tmp")};
    frame_.m_DataState.workingCopyName = Wide("Data/TemporaryData_2.tmp");
    host_.AnswerMessageBox(IDNO);
    EXPECT_TRUE(doc().OnCloseDocument());
    // The job window's pending change was offered before the pages.
    ASSERT_FALSE(host_.MessageBoxes().empty());
    EXPECT_NE(BoxText(0).find("W"), std::string::npos);
    EXPECT_FALSE(frame_.m_JobWindow.jobChanged);
    EXPECT_TRUE(job_.formRecords.empty());
    EXPECT_FALSE(job_.options.staple);
    EXPECT_EQ(frame_.m_VplJob, nullptr);
    EXPECT_TRUE(frame_.m_JobFormNames.empty());
    EXPECT_FALSE(Exists("Data/TemporaryData_1.tmp"));
    EXPECT_TRUE(frame_.m_DataState.temporaryFiles.empty());
    EXPECT_FALSE(Exists("Data/TemporaryData_2.tmp"));
    EXPECT_TRUE(frame_.m_DataState.workingCopyName.empty());
}

// The JobOpen flag is what refuses the second job, with one message and a false result. Closing
// the first project clears it.
TEST_F(ModifiedPages, AnotherJobOpensOnlyAfterTheProjectClosed)
{
    frame_.JobOpen = true;
    host_.AnswerMessageBox(IDOK);
    CDravikDoc other;
    EXPECT_FALSE(other.OnOpenDocument(Wide("Forms/other.hvj")));
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_NE(BoxText(0).find("cannot open another job when a job is already open"), std::string::npos);
    EXPECT_TRUE(doc().OnCloseDocument());
    EXPECT_FALSE(frame_.JobOpen);
    EXPECT_FALSE(frame_.m_ProjectOpen);
}

// The first argument of OnSize is the window state: 1 is minimised and 0 restored. Closing is
// refused only in the minimised state, and the successful close also sets the nested close count
// back to 0.
TEST_F(ModifiedPages, MinimisedFrameKeepsTheDocumentOpen)
{
    window_.OnSize(1, 0, 0);
    EXPECT_FALSE(doc().OnCloseDocument());
    window_.OnSize(0, 800, 600);
    frame_.m_NestedCloseCount = 1;
    EXPECT_TRUE(doc().OnCloseDocument());
    EXPECT_EQ(frame_.m_NestedCloseCount, 0);
    EXPECT_TRUE(host_.Dialogs().empty());
}

}  // namespace
