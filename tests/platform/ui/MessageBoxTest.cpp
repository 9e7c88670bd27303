/*
 * Checks message boxes, beeps and wait cursors through a host that records each request and
 * answers from a script. ShowMessageBox takes either a style word, which is turned into an icon
 * and buttons, or a full request with its own buttons, check box and time limit. Answers are
 * queued before the box is shown and are taken in order. A box without a fitting answer throws
 * UiScriptError, and the host also keeps the failure in its own list.
 */
#include "UiTestSession.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScriptError.h"

namespace platform {
namespace {

// These results differ from the standard button ids used beside them, so getting one back proves
// that the custom button was pressed.
constexpr int kYesToAll = 100;
constexpr int kIgnoreAll = 101;

class MessageBoxTest : public UiTest {};

TEST_F(MessageBoxTest, StandardBoxesAreRecordedAndAnsweredFromTheScript)
{
    host.AnswerMessageBox(IDNO).AnswerMessageBox(IDRETRY);
    EXPECT_EQ(ShowMessageBox(u"Delete file 'a.dtd'?", u"Question", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST), IDNO);
    // The script answers Retry although the style makes the second button the default, so the
    // result comes from the script and not from the default.
    EXPECT_EQ(ShowMessageBox(u"Disk full", u"", MB_RETRYCANCEL | MB_ICONSTOP | MB_DEFBUTTON2), IDRETRY);

    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    const MessageBoxRequest& first = host.MessageBoxes()[0].request;
    EXPECT_EQ(first.text, u"Delete file 'a.dtd'?");
    EXPECT_EQ(first.caption, u"Question");
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_TRUE(first.topMost);
    ASSERT_EQ(first.buttons.size(), 2u);
    EXPECT_EQ(first.buttons[0].result, IDYES);
    EXPECT_EQ(first.buttons[1].result, IDNO);
    const MessageBoxRequest& second = host.MessageBoxes()[1].request;
    EXPECT_EQ(second.icon, MessageIcon::Stop);
    // MB_DEFBUTTON2 counts along the button row: of Retry and Cancel, the second is Cancel.
    EXPECT_EQ(second.DefaultResult(), IDCANCEL);
    // Both queued answers were used, so no box was skipped.
    EXPECT_EQ(host.PendingSteps(), 0u);
}

TEST_F(MessageBoxTest, IconsAndButtonSetsFollowTheStyle)
{
    struct Case {
        UINT style;
        MessageIcon icon;
        std::vector<int> buttons;
    };
    // The icon and the button set share one style word and are read from it separately. MB_OK
    // alone carries no icon, and the buttons must come in the order shown on screen.
    const Case cases[] = {
        {MB_OK, MessageIcon::None, {IDOK}},
        {MB_OKCANCEL | MB_ICONINFORMATION, MessageIcon::Information, {IDOK, IDCANCEL}},
        {MB_YESNOCANCEL | MB_ICONWARNING, MessageIcon::Exclamation, {IDYES, IDNO, IDCANCEL}},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR, MessageIcon::Stop, {IDABORT, IDRETRY, IDIGNORE}},
    };
    for (const Case& c : cases) {
        // FromStyle only builds the request and shows nothing, so no answer has to be queued.
        const MessageBoxRequest request = MessageBoxRequest::FromStyle(u"t", u"c", c.style);
        EXPECT_EQ(request.icon, c.icon) << c.style;
        std::vector<int> results;
        for (const MessageButton& b : request.buttons)
            results.push_back(b.result);
        EXPECT_EQ(results, c.buttons) << c.style;
    }
}

TEST_F(MessageBoxTest, CustomButtonsAndTheCheckBoxComeBackAsPressed)
{
    MessageBoxRequest request;
    request.text = u"Duplicate data field name 'City' encountered";
    request.caption = u"Information";
    request.icon = MessageIcon::Stop;
    request.buttons = {{u"&Ignore", IDIGNORE}, {u"I&gnore All", kIgnoreAll}, {u"Cancel", IDCANCEL}};
    MessageBoxRequest question;
    question.text = u"File 'x' not found; continue?";
    question.icon = MessageIcon::Question;
    question.buttons = {{u"&Yes", IDYES}, {u"Yes to &All", kYesToAll}, {u"&No", IDNO}};
    question.checkBoxText = u"Don't ask me again";

    // The second argument ticks the check box, which is allowed here because the question has a
    // check box text.
    host.AnswerMessageBox(kIgnoreAll).AnswerMessageBox(kYesToAll, true);
    EXPECT_EQ(ShowMessageBox(request).button, kIgnoreAll);
    const MessageBoxAnswer answer = ShowMessageBox(question);
    EXPECT_EQ(answer.button, kYesToAll);
    EXPECT_TRUE(answer.checked);
    EXPECT_EQ(host.MessageBoxes()[1].request.checkBoxText, CString(u"Don't ask me again"));
}

// No default button is set in the request, so the first one, OK, is the result. The timedOut flag
// is what tells this apart from a user pressing OK, and the check box stays unticked.
TEST_F(MessageBoxTest, AnAutoClosingBoxTimesOutWithItsDefaultButton)
{
    MessageBoxRequest tip;
    tip.text = u"Click where the barcode goes.";
    tip.buttons = {{u"OK", IDOK}, {u"Cancel", IDCANCEL}};
    tip.checkBoxText = u"Hide all tips";
    tip.autoCloseMilliseconds = 4000;
    host.LetMessageBoxTimeOut();
    const MessageBoxAnswer answer = ShowMessageBox(tip);
    EXPECT_EQ(answer.button, IDOK);
    EXPECT_TRUE(answer.timedOut);
    EXPECT_FALSE(answer.checked);
}

TEST_F(MessageBoxTest, ScriptMistakesFailWithAMessageNamingTheBox)
{
    // The std::string return type copies the text while the exception still exists; a plain
    // pointer from what() would dangle once the handler ends.
    const auto failureOf = [](auto&& show) -> std::string {
        try {
            show();
        } catch (const UiScriptError& e) {
            return e.what();
        }
        return "no failure";
    };
    // No step at all.
    EXPECT_EQ(failureOf([] { ShowMessageBox(u"Out of memory (x)", u"Error", MB_OK); }),
        "unscripted message box \"Error\": \"Out of memory (x)\"");
    // A button the box does not have, a check box it does not have, a timeout it does not do.
    host.AnswerMessageBox(IDYES).AnswerMessageBox(IDOK, true).LetMessageBoxTimeOut();
    // IDYES is 6 and an MB_OK box has only OK. The faulty answer is used up all the same, so the
    // next box meets the next answer in the queue.
    EXPECT_NE(failureOf([] { ShowMessageBox(u"a", u"", MB_OK); }).find("has no button 6"), std::string::npos);
    EXPECT_NE(failureOf([] { ShowMessageBox(u"b", u"", MB_OK); }).find("no check box"), std::string::npos);
    EXPECT_NE(failureOf([] { ShowMessageBox(u"c", u"", MB_OK); }).find("does not close by itself"),
        std::string::npos);
    // The unscripted box counts as well: one without an answer plus three with wrong ones.
    EXPECT_EQ(host.Failures().size(), 4u);
}

TEST_F(MessageBoxTest, BeepsAndWaitCursorsAreRecorded)
{
    MessageBeep(BeepKind::Information);
    {
        // Both objects raise the depth, but the cursor is shown only when the depth leaves zero,
        // so two of them count as one show. Their destructors bring the depth back to zero at the
        // end of the block.
        CWaitCursor outer;
        CWaitCursor inner;
        EXPECT_EQ(host.WaitCursorDepth(), 2);
    }
    EXPECT_EQ(host.WaitCursorDepth(), 0);
    EXPECT_EQ(host.WaitCursorShows(), 1);
    EXPECT_EQ(host.Beeps(), std::vector<BeepKind>{BeepKind::Information});
}

}  // namespace
}  // namespace platform
