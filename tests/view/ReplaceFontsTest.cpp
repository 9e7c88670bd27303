// Exchanging a document font: the replacement rule per object, the scopes
// and the Exchange Font dialog's command.

#include <gtest/gtest.h>

#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "fonts/ui/CSetFont.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/DocumentCopies.h"
#include "model/CFormDDGraph.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/ReplaceFonts.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"

namespace {

using platform::DialogDriver;

// Exchanges one font number for another in text runs and graphs, first through the replacement
// functions themselves, then through the command with its dialog answered by a script. Fonts must
// be defined in the document first, because the exchange works on their numbers. The functions add
// to a counter that the caller supplies and return false where a text is left alone. The last test
// carries the exchange through a job whose second form is open only as a record of the frame.
class ReplaceFonts : public TextCommandsFixture {
protected:
    int Define(const char16_t* name)
    {
        const int number = DefineFontSlot(Doc(), name, true, false, true);
        EXPECT_GT(number, 0) << platform::Utf16ToUtf8(name);
        return number;
    }
    // Gives an empty string when no message box has appeared, so a comparison fails instead of
    // reading the end of an empty list.
    CString LastBox() const
    {
        const auto& boxes = dialogs_.MessageBoxes();
        return boxes.empty() ? CString() : boxes.back().request.text;
    }
};

TEST_F(ReplaceFonts, EveryRunOfTheOldFontTakesTheNewOneWhenTheOrientationsAgree)
{
    const int larger = Define(u"Dravis14-P");
    CFormText* text = AddSelectedText({Run(u"aa", dravis_), Run(u"a", dravis_)});
    unsigned counter = 0;
    EXPECT_TRUE(ReplaceFontInDocument(&view_, Doc(), dravis_, larger, counter));
    // Runs are counted, not texts or characters: one text of two runs gives 2.
    EXPECT_EQ(counter, 2u);
    EXPECT_EQ(text->runs[0].fontNumber, larger);
    EXPECT_EQ(text->runs[1].fontNumber, larger);
    EXPECT_GT(text->measuredWidth, 0);
}

TEST_F(ReplaceFonts, ATextOfTwoFontsIsLeftAloneWhenTheNewOrientationDiffers)
{
    const int landscape = Define(u"Dravis12-L");
    const int newLandscape = Define(u"Dravis14-L");
    // The second run already has a -L font, and the exchange from -P to -L is still refused: what
    // counts is that the text holds two fonts, not that they would agree afterwards.
    CFormText* text = AddSelectedText({Run(u"aa", dravis_), Run(u"a", landscape)});
    unsigned counter = 0;
    EXPECT_FALSE(ReplaceFontInDocument(&view_, Doc(), dravis_, newLandscape, counter));
    EXPECT_EQ(text->runs[0].fontNumber, dravis_);

    // One font throughout: replaced, and the text takes the new orientation.
    text->runs[1].fontNumber = static_cast<int16_t>(dravis_);
    EXPECT_TRUE(ReplaceFontInDocument(&view_, Doc(), dravis_, newLandscape, counter));
    EXPECT_EQ(text->runs[1].fontNumber, newLandscape);
    // 0 goes with a -L font; the texts in a -P font in the job test below carry 1.
    EXPECT_EQ(text->fontOrientation, 0);
}

TEST_F(ReplaceFonts, AGraphInTheGroupTakesTheFontWithoutAnOrientationTest)
{
    const int landscape = Define(u"Dravis14-L");
    CFormDDGraph* graph = Doc().ListOf<CFormDDGraph>().AddTail(std::make_unique<CFormDDGraph>());
    graph->fontNumber = static_cast<int16_t>(dravis_);
    // The selection call is given no view, only the document, so the graph has to be in the
    // document's group to be found.
    Doc().GroupMembers[0].Add({graph, KindDDGraph});
    unsigned counter = 0;
    EXPECT_TRUE(ReplaceFontInSelection(Doc(), dravis_, landscape, counter));
    EXPECT_EQ(graph->fontNumber, landscape);
    EXPECT_EQ(counter, 1u);
    // The graph is not among the collected texts, so the count of 1 above comes from the graph
    // alone.
    EXPECT_EQ(CollectTextObjects(Doc()).size(), 0u);
}

TEST_F(ReplaceFonts, TheCommandReplacesTheSelectedTextsFontByTheOneDescribed)
{
    CFormText* text = AddSelectedText({Run(u"aa", dravis_)});
    // Both are copied out of the dialog script, so that they can be compared once the command has
    // returned and the dialog is closed.
    CString selected;
    CString title;
    dialogs_.OnDialog(CSetFont::IDD, [&](DialogDriver& d) {
        selected = d.Text(CSetFont::kSelectedFontCombo);
        title = d.Dialog().GetWindowText();
        EXPECT_EQ(d.Text(CSetFont::kAffectedEdit), u"1");
        d.Type(CSetFont::kFontEdit, u"Dravis");
        d.Type(CSetFont::kSizeEdit, u"14");
        // The focus leaves the size edit before the new name is read: Dravis and 14 give
        // Dravis14-P.
        d.Focus(IDOK);
        EXPECT_EQ(d.Text(CSetFont::kChangeToEdit), u"Dravis14-P");
        d.Click(IDOK);
    });
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_REPLACE_FONTS);
    EXPECT_EQ(selected, u"Dravis12-P");
    EXPECT_EQ(title, u"Exchange Font - Selected Items Only");
    EXPECT_EQ(text->runs[0].fontNumber, FindFontNumber(Doc(), u"Dravis14-P"));
    EXPECT_EQ(LastBox(), u"Changed 1 font references");
    EXPECT_TRUE(Update(ID_EDIT_UNDO).IsEnabled());
    EXPECT_EQ(frame_.m_ReplaceFontsFace, u"Dravis") << "proposed the next time";
    EXPECT_EQ(frame_.m_ReplaceFontsSize, u"14");
}

TEST_F(ReplaceFonts, TheSameFontAgainClosesWithoutAMessageOrUndoStep)
{
    AddSelectedText({Run(u"aa", dravis_)});
    // Nothing is typed before OK, so what the dialog proposes for the selected text stands.
    dialogs_.OnDialog(CSetFont::IDD, [](DialogDriver& d) { d.Click(IDOK); });
    Command(ID_REPLACE_FONTS);
    EXPECT_TRUE(dialogs_.MessageBoxes().empty());
    EXPECT_FALSE(Update(ID_EDIT_UNDO).IsEnabled());
}

TEST_F(ReplaceFonts, TheWholePageOfAJobFormGoesOnThroughTheJobsOtherForms)
{
    // Form B numbers the old font differently and lacks the new one.
    OrvexDoc_struct* own = frame_.AllocateOrvexDoc();
    OrvexDoc_struct* other = frame_.AllocateOrvexDoc();
    frame_.RegisterRecordPath(own, u"A.dtd");
    frame_.RegisterRecordPath(other, u"B.dtd");
    // The record shares the page's font records: the page lives as long.
    CDravikDoc page;
    {
        page.InitDefaults(&frame_, 1);
        {
            AcceptingType1Fonts accepting(frame_, window_, page);
            dialogs_.AnswerMessageBox(IDYES);  // the copies in the fonts folder
            dialogs_.AnswerMessageBox(IDYES);
            for (const char* family : {"Wingdings", "Dravis"})
                EXPECT_TRUE(ReadAfmFile(page, WidePath(std::string(family) + ".afm"), nullptr, false));
        }
        // Wingdings takes a number first, so that Dravis12-P gets a different one here than in the
        // open form; the exchange must then match by name.
        DefineFontSlot(page, u"Wingdings12-P", true, false, true);
        const int old = DefineFontSlot(page, u"Dravis12-P", true, false, true);
        CFormText* text = page.AddNewText(0);
        text->fontOrientation = 1;
        text->runs.Add(Run(u"la", old));
        CopyDocumentToRecord(*other, page, 0);
        // Set after the copy, so that the record carries form B's path whatever the copy wrote
        // there.
        other->DocumentPath = u"B.dtd";
    }
    CVplJob job;
    job.jobSets.push_back({u"Cards", {}});
    // The names equal the paths registered above, so the job's entries can be matched with the
    // open records.
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        _form_record form;
        form.name = name;
        form.secondName = u"<None>";
        job.jobSets[0].forms.push_back(form);
    }
    JobWindowState& window = frame_.m_JobWindow;
    window.job = &job;
    window.document = &Doc();
    window.BuildJobTreeForJob(job);
    Doc().Job = &job;
    Doc().DocumentPath = u"A.dtd";
    // Added without being selected, unlike the texts of the tests above, so the command takes the
    // whole page and goes on through the job.
    CFormText* text = Doc().AddNewText(0);
    text->fontOrientation = 1;
    text->runs.Add(Run(u"aa", dravis_));

    dialogs_.OnDialog(CSetFont::IDD, [](DialogDriver& d) {
        d.Type(CSetFont::kFontEdit, u"Dravis");
        d.Type(CSetFont::kSizeEdit, u"14");
        d.Focus(IDOK);
        d.Click(IDOK);
    });
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_REPLACE_FONTS);
    // One run in the open form and one in form B's record make 2.
    EXPECT_EQ(LastBox(), u"Changed 2 font references");
    EXPECT_EQ(Doc().DocumentPath, u"A.dtd") << "the open form is shown again";
    ASSERT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u);
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects()[0]->runs[0].fontNumber, FindFontNumber(Doc(), u"Dravis14-P"));

    OrvexDoc_struct& check = *frame_.FindOpenRecordByPath(u"B.dtd", nullptr);
    ASSERT_EQ(check.ListOf<CFormText>().Objects().size(), 1u);
    // The number has a meaning only within form B's own record, so it is turned back into a name
    // there before it is compared.
    const int number = check.ListOf<CFormText>().Objects()[0]->runs[0].fontNumber;
    FontNameOfNumber name;
    GetFontNameByIndex(check, number, name, false, false);
    EXPECT_EQ(name.name, u"Dravis14-P");
    EXPECT_NE(check.Modified, 0);

    // The job and the page are locals, while the frame and the document outlive this test. The
    // pointers to the job are therefore cleared here, and the records are released while the page
    // whose fonts they share still exists.
    window.job = nullptr;
    window.document = nullptr;
    Doc().Job = nullptr;
    frame_.ReleaseAllOpenRecords();
}

}  // namespace
