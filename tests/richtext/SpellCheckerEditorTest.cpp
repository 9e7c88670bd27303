// The spelling checker opened from the design view shows each word it
// stops at selected in the view's editor over its object.

#include <gtest/gtest.h>

#include "platform/spell/SpellEngine.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/CSpellChk.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"

namespace {

using platform::DialogDriver;

class SpellCheckerEditor : public TextCommandsFixture {};

TEST_F(SpellCheckerEditor, TheWordShownIsSelectedInTheViewsEditor)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    frame_.m_Preferences.OptionWords[1] &= ~(1u << 5);  // no user dictionary
    CFormText* text = AddSelectedText({Run(u"the wrold and ", dravis_), Run(u"a recieve", dravis_)});
    // The steps are registered before the command is sent, because the dialog is modal and they
    // run while Command is still waiting for it. Answers to message boxes have to be queued
    // beforehand for the same reason.
    dialogs_.OnDialog(CSpellChk::IDD, [&](DialogDriver& d) {
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"wrold");
        EXPECT_TRUE(view_.editingInPlace);
        EXPECT_EQ(view_.inPlaceText.editedObject, text);
        int first = -1, last = -1;
        view_.inPlaceText.inPlaceEditor.GetSelectionRange(first, last);
        // The range includes its last character: after "the " the word "wrold" takes positions 4
        // to 8.
        EXPECT_EQ(first, 4);
        EXPECT_EQ(last, 8);
        d.Type(CSpellChk::kChangeToId, u"world").Click(CSpellChk::kChangeId);
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"recieve");
        EXPECT_TRUE(view_.editingInPlace) << "the editor shows the corrected object again";
        view_.inPlaceText.inPlaceEditor.GetSelectionRange(first, last);
        // Positions run on across the two runs. The corrected first run "the world and " is 14
        // characters long, so "a" is at 14, the blank at 15 and "recieve" at 16 to 22.
        EXPECT_EQ(first, 16);
        EXPECT_EQ(last, 22);
        d.Click(CSpellChk::kIgnoreId);
    });
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_TOOLS_SPELLCHECK);
    EXPECT_FALSE(view_.editingInPlace) << "the editor the checker opened is closed with it";
    // The runs are joined before comparing because the editor may give the text back cut up
    // differently from how it was put in.
    CString all;
    for (const text_data_record& run : text->runs)
        all += run.text;
    EXPECT_EQ(all, u"the world and a recieve");
}

// A word's place cannot be kept as a run number here, since closing the editor can replace the
// runs between two corrections. Both Change and Undo Last have to find the right characters in the
// new runs.
TEST_F(SpellCheckerEditor, CorrectionsAndUndoFindTheirWordAfterTheEditorRebuiltTheRuns)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    frame_.m_Preferences.OptionWords[1] &= ~(1u << 5);
    // The editor gives the text back as one run: the second word's run is gone.
    CFormText* text = AddSelectedText({Run(u"one ", dravis_), Run(u"wrold ", dravis_), Run(u"a recieve", dravis_)});
    // Reads the runs afresh at each call, so it stays right after the editor has replaced them.
    const auto all = [text] {
        CString joined;
        for (const text_data_record& run : text->runs)
            joined += run.text;
        return joined;
    };
    dialogs_.OnDialog(CSpellChk::IDD, [&](DialogDriver& d) {
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"wrold");
        d.Type(CSpellChk::kChangeToId, u"world").Click(CSpellChk::kChangeId);
        EXPECT_EQ(all(), u"one world a recieve");
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"recieve");
        d.Type(CSpellChk::kChangeToId, u"receive").Click(CSpellChk::kChangeId);
    });
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_TOOLS_SPELLCHECK);
    EXPECT_EQ(all(), u"one world a receive");

    // Undo Last after the editor gave the text back again.
    text->runs.RemoveAll();
    // Puts the misspelled text back in three runs, so that the second checker starts from the same
    // layout as the first.
    for (const char16_t* part : {u"one ", u"wrold ", u"a recieve"})
        text->runs.Add(Run(part, dravis_));
    dialogs_.OnDialog(CSpellChk::IDD, [&](DialogDriver& d) {
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"wrold");
        d.Type(CSpellChk::kChangeToId, u"world").Click(CSpellChk::kChangeId);
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"recieve");
        // By now "recieve" is shown, so the undo has to restore an earlier word and also move the
        // checker back to it.
        d.Click(CSpellChk::kUndoLastId);
        EXPECT_EQ(all(), u"one wrold a recieve");
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"wrold");
        // Ignoring the restored word leads on to "recieve" a second time. Neither word is changed
        // after the undo, so the text ends as it began.
        d.Click(CSpellChk::kIgnoreId);
        ASSERT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"recieve");
        d.Click(CSpellChk::kIgnoreId);
    });
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_TOOLS_SPELLCHECK);
    EXPECT_EQ(all(), u"one wrold a recieve");
}

}  // namespace
