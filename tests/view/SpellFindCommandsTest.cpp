// Spell Checker, Find and Replace opened from the design view on its
// selection or its page.

#include <gtest/gtest.h>

#include "platform/spell/SpellEngine.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/CFindReplaceDlg.h"
#include "richtext/ui/CSpellChk.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"

namespace {

using platform::DialogDriver;

// Runs the spelling, find and replace dialogs from view commands, by id or by key, and plays the
// user through a DialogDriver. What is selected when a dialog opens decides its scope, which the
// tests read from the window title. The spelling dialog is handled by a callback registered before
// the command. The find and replace dialogs stay open after it and are reached through
// view_.textFormatting, so each test closes them itself.
class SpellFindCommands : public TextCommandsFixture {
protected:
    SpellFindCommands() { text_ = AddSelectedText({Run(u"a recieve la", dravis_)}); }

    CFormText* text_ = nullptr;
};

TEST_F(SpellFindCommands, TheCheckerCorrectsTheSelectedTextWithAnUndoStep)
{
    // The test depends on a dictionary installed on the machine and stops here with a clear
    // message when there is none.
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    frame_.m_Preferences.OptionWords[1] &= ~(1u << 5);  // no user dictionary
    // Registered before the command is sent, because the dialog has finished its work by the time
    // Command returns.
    dialogs_.OnDialog(CSpellChk::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Spelling Checker - Search selected static text only");
        EXPECT_EQ(static_cast<CSpellChk&>(d.Dialog()).CurrentWord(), u"recieve");
        d.Type(CSpellChk::kChangeToId, u"receive").Click(CSpellChk::kChangeId);
    });
    dialogs_.AnswerMessageBox(IDOK);
    // Undo must be unavailable at first; only then does its being enabled afterwards prove that
    // the correction saved a step.
    EXPECT_FALSE(Update(ID_EDIT_UNDO).IsEnabled());
    Command(ID_TOOLS_SPELLCHECK);
    EXPECT_EQ(text_->runs[0].text, u"a receive la");
    EXPECT_TRUE(Update(ID_EDIT_UNDO).IsEnabled());
    EXPECT_FALSE(view_.textFormatting.spellCheckRunning);
}

TEST_F(SpellFindCommands, ReplaceWorksOnTheSelectionAndFindOnThePage)
{
    CFormText* other = Doc().AddNewText(0);
    other->runs.Add(Run(u"la la", dravis_));
    Command(ID_EDIT_REPLACE);
    ASSERT_TRUE(view_.textFormatting.replaceDialog);
    EXPECT_TRUE(Update(ID_EDIT_UNDO).IsEnabled());  // taken when the dialog opens
    {
        // The driver refers to the open dialog, so it lives in a block that ends before the
        // command opens the dialog again.
        DialogDriver d(*view_.textFormatting.replaceDialog);
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Replace - Search selected text only");
        dialogs_.AnswerMessageBox(IDOK);
        d.Type(CFindReplaceDlg::kFindWhatId, u"la").Type(CFindReplaceDlg::kReplaceWithId, u"lo");
        d.Click(CFindReplaceDlg::kReplaceAllId);
        // Only the final "la" matches; the rest of the text has to stay as it was.
        EXPECT_EQ(text_->runs[0].text, u"a recieve lo");
        d.Click(IDCANCEL);
    }
    // Opened again, the dialog offers the last texts.
    Command(ID_EDIT_REPLACE);
    EXPECT_EQ(view_.textFormatting.replaceDialog->m_FindWhat, u"la");
    view_.textFormatting.replaceDialog->DestroyWindow();

    // With nothing selected, Find searches the whole page and no longer a single text.
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    Command(ID_EDIT_FIND);
    ASSERT_TRUE(view_.textFormatting.findDialog);
    DialogDriver d(*view_.textFormatting.findDialog);
    EXPECT_EQ(d.Dialog().GetWindowText(), u"Find - Search all text on form");
    d.Type(CFindReplaceDlg::kFindWhatId, u"la").Click(IDOK);
    // The earlier replacement left no "la" in the first text, so the first hit must be in the
    // other one.
    EXPECT_EQ(view_.textFormatting.findDialog->Finder().CurrentObject(), other);
    view_.textFormatting.findDialog->DestroyWindow();
}

// The dialog stays open beside the view: the text it searches may be
// deleted meanwhile, or go with an undo that puts back the page's objects
// as they were, and the next press must not reach it.
TEST_F(SpellFindCommands, FindNextAfterTheSearchedTextWentFindsNothing)
{
    // Connects the document to this view for both rounds; the link is taken back at the end of the
    // test.
    Doc().SetFirstView(&view_);
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone);
        // Saved before the text is added, so undoing returns to a page that does not contain it.
        view_.undo.SaveUndoSnapshot(Doc(), true, true, false);
        CFormText* text = AddSelectedText({Run(u"la la", dravis_)});
        Command(ID_EDIT_FIND);
        ASSERT_TRUE(view_.textFormatting.findDialog);
        DialogDriver d(*view_.textFormatting.findDialog);
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Find - Search selected text only");
        dialogs_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
        d.Type(CFindReplaceDlg::kFindWhatId, u"la").Click(IDOK);
        // The finder must really hold the text before it goes; otherwise the null expected at the
        // end would prove nothing.
        ASSERT_EQ(view_.textFormatting.findDialog->Finder().CurrentObject(), text);
        if (undone) {
            view_.inPlaceText.EndIfEditing(Doc());  // a click beside the text
            Command(ID_EDIT_UNDO);
            ASSERT_FALSE(Doc().ListOf<CFormText>().Contains(text));
        }
        else
            Doc().RemoveText(text, 1);
        // The same button again, now with the text gone: the finder must end up with no current
        // object and not with the old pointer.
        d.Click(IDOK);
        EXPECT_EQ(view_.textFormatting.findDialog->Finder().CurrentObject(), nullptr);
        view_.textFormatting.findDialog->DestroyWindow();
    }
    Doc().SetFirstView(nullptr);
}

TEST_F(SpellFindCommands, CtrlHAndCtrlFOpenReplaceAndFind)
{
    platform::SetKeyHeld(VK_CONTROL, true);
    view_.keyboard.OnKeyDown('H', 1, 0);
    view_.keyboard.OnKeyDown('F', 1, 0);
    // Released before the last key press, which checks that H without Ctrl opens nothing.
    platform::SetKeyHeld(VK_CONTROL, false);
    ASSERT_TRUE(view_.textFormatting.replaceDialog);
    ASSERT_TRUE(view_.textFormatting.findDialog);
    view_.textFormatting.replaceDialog->DestroyWindow();
    view_.textFormatting.findDialog->DestroyWindow();
    view_.keyboard.OnKeyDown('H', 1, 0);
    // The pointer may still be set after the window was destroyed, so an open dialog is recognised
    // only by both pointer and window.
    EXPECT_FALSE(view_.textFormatting.replaceDialog && view_.textFormatting.replaceDialog->IsWindow()) << "H alone is no command";
}

}  // namespace
