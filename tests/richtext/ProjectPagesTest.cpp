// Find going on through the project's other pages once the page in hand
// is done, after the user said so.

#include <gtest/gtest.h>

#include <memory>

#include "core/FileNames.h"
#include "job/JobWindowFixture.h"
#include "model/CFormText.h"
#include "model/DocumentCopies.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "job/ProjectPages.h"
#include "model/TextRecordDefaults.h"
#include "richtext/ui/CFindReplaceDlg.h"

namespace {

void AddText(CDravikDoc& doc, const CString& text)
{
    auto object = std::make_unique<CFormText>();
    text_data_record run;
    InitTextDataRecord(run, text);
    object->runs.Add(run);
    doc.ListOf<CFormText>().AddTail(std::move(object));
}

// Gives each test a job of four entries with three different pages, a headless host that answers
// message boxes, and the session that puts this host to use.
class ProjectPages : public JobWindowFixture {
protected:
    ProjectPages()
    {
        // A.dtd stands in the job twice, so a test can tell whether repeated entries are folded
        // together.
        MakePlainJob({u"A.dtd", u"B.dtd", u"A.dtd", u"C.dtd"});
        RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
        window.BuildJobTreeForJob(job);
    }
    // Members are destroyed in reverse order, so the session ends while the host it was given
    // still exists.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_{ui_};
};

TEST_F(ProjectPages, OtherPagesAreOfferedOnceAndEachOnce)
{
    ProjectPageVisit visit;
    ui_.AnswerMessageBox(IDNO);
    EXPECT_FALSE(CollectOtherProjectPages(frame_, u"/forms/A.dtd", visit));
    // The pages are collected even though the answer was No. Both entries of A.dtd are left out
    // because it is the page in hand, which leaves B and C in job order.
    ASSERT_EQ(visit.pages.size(), 2u);
    EXPECT_EQ(visit.pages[0]->name, u"B.dtd");
    EXPECT_EQ(visit.pages[1]->name, u"C.dtd");
    ASSERT_TRUE(visit.ownEntry);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Continue inspecting other pages in project?");

    // Asked once per dialog.
    EXPECT_FALSE(CollectOtherProjectPages(frame_, u"/forms/A.dtd", visit));
    EXPECT_EQ(ui_.MessageBoxes().size(), 1u);
}

TEST_F(ProjectPages, FindGoesOnToTheNextPageAfterYes)
{
    {
        CDravikDoc page;
        page.InitDefaults(&frame_, 1);
        AddText(page, u"hidden tea");
        // The text goes into the open record of B.dtd, so the search has to load it from there;
        // the local document ends with this block.
        CopyDocumentToRecord(*frame_.FindOpenRecordByPath(u"B.dtd", nullptr), page, 0);
    }
    // The path marks this document as the job's A.dtd. Its only text has no "tea", so the first
    // search runs out and brings up the question.
    document->DocumentPath = u"A.dtd";
    AddText(*document, u"coffee");

    ui_.AnswerMessageBox(IDYES);
    CFindReplaceDlg dialog(*document, false, TextFinder::kWholePage);
    ASSERT_TRUE(dialog.Create());
    platform::DialogDriver d(dialog);
    d.Type(CFindReplaceDlg::kFindWhatId, u"tea").Click(IDOK);
    EXPECT_EQ(FileNamePart(dialog.Document().DocumentPath), u"B.dtd");
    ASSERT_NE(dialog.Finder().CurrentObject(), nullptr);
    // In "hidden tea" the six letters take 0 to 5 and the blank 6, so the match starts at 7.
    EXPECT_EQ(dialog.Finder().SelectionFirst(), 7);

    ui_.AnswerMessageBox(IDOK);
    d.Click(IDOK);
    // One box was the question and one the closing message, so the user is not asked again on the
    // way to the end.
    ASSERT_EQ(ui_.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui_.MessageBoxes()[1].request.text, u"Finished searching page for 'tea'");
    dialog.DestroyWindow();
}

}  // namespace
