// A user types into a new text: each character and the caret show as they
// are typed, with no error box, and the font dialog's choice shows at once.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "fonts/ui/CFormatFont.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::ScenarioTest;

// Drives the running program with mouse and key events and checks the in-place text editor both by
// the text it holds and by the pixels it paints. Each test begins with StartNewText, which leaves
// a new form with an open editor, then types or formats and compares grabs of the view. EditorArea
// and CaretAt give view coordinates, so their results can index straight into the image Shown
// returns. Each test closes by checking that the saved document reopens as it was made.
class ScenarioTextTyping : public ScenarioTest {
protected:
    // A new job's form with a new text open for typing, dragged out with
    // the text tool.
    RichTextEditWidget* StartNewText()
    {
        if (!StartProgram())
            return nullptr;
        // The answer is set up before the ribbon button is pressed, so it is already waiting when
        // the command opens the dialog.
        guitest::WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
            guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kWidth), "3.5");
            guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kHeight), "2");
            guitest::ClickOn(dialog, guitest::ControlName(IDOK));
        });
        // Waits for both the view widget and the document, because the lines below dereference the
        // widget. Each failed step returns null, which the callers' ASSERT_TRUE turns into a stop.
        if (!PressRibbon(ID_CREATE_NEW_JOB)
            || !guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }))
            return nullptr;
        if (!PressRibbon(ID_TEXTDRAW))
            return nullptr;
        gui::DesignViewWidget& widget = *ViewWidget();
        // Keeps the box across the middle of the view: with the centre at (400, 300) the drag runs
        // from (250, 260) to (550, 320).
        const QPoint at = widget.rect().center() - QPoint(150, 40);
        QTest::mousePress(&widget, Qt::LeftButton, {}, at);
        QTest::mouseMove(&widget, at + QPoint(300, 60));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at + QPoint(300, 60));
        guitest::Settle();
        return widget.findChild<RichTextEditWidget*>("in-place-editor");
    }
    // The view with the in-place editor over it, as the screen shows them.
    QImage Shown()
    {
        guitest::Settle(40);
        // Grabbing a widget also renders its children, so the editor's glyphs and caret are in the
        // picture.
        return ViewWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The editor's pixels within `shown`.
    static QRect EditorArea(const QWidget& editor) { return editor.geometry(); }
    // The caret's column in view pixels, where the control puts it.
    static QPoint CaretAt(RichTextEditWidget& editor)
    {
        // CaretPixels is relative to the control's text, so the margin and the editor's place in
        // the view are added. Half the line height lowers the point to the middle of the caret:
        // with y 0 and a 20-pixel line it samples 10 pixels below the margin.
        const auto [x, y] = editor.Control().CaretPixels();
        const int height = editor.Control().LineHeightPixels(editor.Control().GetCaret().first);
        return editor.geometry().topLeft() + QPoint(RichTextEditWidget::kMargin + x, RichTextEditWidget::kMargin + y + height / 2);
    }
};

TEST_F(ScenarioTextTyping, EachTypedCharacterAndTheCaretShowAtOnce)
{
    RichTextEditWidget* editor = StartNewText();
    ASSERT_TRUE(editor);
    guitest::MessageBoxAnswers boxes;
    // The keys below go to whichever widget has the focus, as a user's would, so this has to hold
    // first.
    ASSERT_EQ(QApplication::focusWidget(), editor) << "typing goes to the new text";

    int inkBefore = guitest::DarkPixels(Shown(), EditorArea(*editor));
    int caretBefore = CaretAt(*editor).x();
    const QString typed = "Mary O'Brien";
    for (int i = 0; i < typed.size(); ++i) {
        // A failure names the text typed so far; at i = 4 that is "Mary" and its space.
        SCOPED_TRACE(typed.left(i + 1).toStdString());
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(i, 1));
        const QImage shown = Shown();
        const int ink = guitest::DarkPixels(shown, EditorArea(*editor));
        // A space adds no ink, so for it only the caret is checked.
        if (typed[i] != ' ')
            EXPECT_GT(ink, inkBefore) << "the typed glyph shows";
        const QPoint caret = CaretAt(*editor);
        EXPECT_GT(caret.x(), caretBefore) << "the caret moves on";
        EXPECT_LT(qGray(shown.pixel(caret)), 128) << "the caret shows after the typed text";
        // Each character is measured against the one before it, not against the empty editor, so a
        // single glyph that fails to show is caught.
        inkBefore = ink;
        caretBefore = caret.x();
    }
    EXPECT_EQ(QString::fromStdU16String(editor->Control().Text()), typed);

    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

// The Welcome Menu asked for at start comes on a timer: a form opened before
// it came keeps the keys, and no menu covers it.
TEST_F(ScenarioTextTyping, TheStartMenuDueAfterANewFormDoesNotTakeItsKeys)
{
    RichTextEditWidget* editor = StartNewText();
    ASSERT_TRUE(editor);
    // Leaves time for the menu's timer to run out with the form open; too short a wait would pass
    // merely because the menu was not due yet.
    guitest::Settle(1800);
    EXPECT_EQ(WelcomeMenu(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClicks(QApplication::focusWidget(), "Mary");
    EXPECT_EQ(QString::fromStdU16String(editor->Control().Text()), "Mary");
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(ScenarioTextTyping, TheFontDialogsChoiceAppliesToTheSelectedTextAtOnce)
{
    RichTextEditWidget* editor = StartNewText();
    ASSERT_TRUE(editor);
    guitest::MessageBoxAnswers boxes;
    QTest::keyClicks(editor, "Mary");
    // All of it selected, then DejaVu Serif, 20 points, Bold in the font dialog.
    const QImage regular = Shown();
    // Selected only after the plain grab, so no selection highlight counts in the baseline.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(editor->Control().GetState().selectionKind) << "Ctrl+A selects the text being edited";
    guitest::WhenShown(QString("dialog-%1").arg(CFormatFont::IDD), [](QWidget& dialog) {
        guitest::Settle();
        auto* faces = guitest::ChildAs<QListWidget>(dialog, guitest::ControlName(CFormatFont::kFontList));
        ASSERT_TRUE(faces);
        const auto found = faces->findItems(QStringLiteral("DejaVu Serif"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << "DejaVu Serif is offered";
        // visualItemRect is in viewport coordinates, so the row must be scrolled into view for the
        // click to land on it.
        faces->scrollToItem(found.front());
        QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualItemRect(found.front()).center());
        auto* styles = guitest::ChildAs<QListWidget>(dialog, guitest::ControlName(CFormatFont::kStyleList));
        ASSERT_TRUE(styles);
        const auto bold = styles->findItems(QStringLiteral("Bold"), Qt::MatchExactly);
        ASSERT_FALSE(bold.isEmpty());
        QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(bold.front()).center());
        guitest::TypeInto(dialog, guitest::ControlName(CFormatFont::kSizeEdit), "20");
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_FORMAT_FONT, 0); });
    guitest::Settle(100);
    ASSERT_TRUE(View()->editingInPlace) << "the text stays open";
    const platform::RichEditControl& control = editor->Control();
    ASSERT_FALSE(control.Paragraphs().empty());
    // "Mary" was typed without Return, so the first paragraph is the whole text. Each character
    // holds an index into the control's font table.
    for (const auto& ch : control.Paragraphs().front().chars) {
        const platform::RichFont& font = control.Fonts().at(ch.font);
        EXPECT_EQ(QString::fromStdU16String(font.face), "DejaVu Serif");
        // A twip is a twentieth of a point: 20 points x 20 = 400.
        EXPECT_EQ(font.twips, 400);
        EXPECT_TRUE(font.styles & platform::kRichBold);
    }
    // End drops the selection, so the grab shows no highlight, and puts the caret at the text's
    // right end, which the width check below relies on.
    QTest::keyClick(editor, Qt::Key_End);
    const QImage styled = Shown();
    EXPECT_LT(editor->Control().CaretPixels().first + RichTextEditWidget::kMargin, editor->width())
        << "the editor widens to the larger face";
    // Both images are measured over the editor's present area. With 200 dark pixels before, more
    // than 300 are needed now.
    EXPECT_GT(guitest::DarkPixels(styled, EditorArea(*editor)), guitest::DarkPixels(regular, EditorArea(*editor)) * 3 / 2)
        << "the larger bold face shows at once";
    styled.save(guitest::BuildFile(QStringLiteral("scenario-typed-text.png")));
    // Finished, the text is drawn by the view in the face it was given.
    const QRect area = EditorArea(*editor);
    // The area was copied beforehand, so the same region can be measured once Escape has ended the
    // editing.
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(100);
    EXPECT_FALSE(View()->editingInPlace);
    EXPECT_GT(guitest::DarkPixels(Shown(), area), guitest::DarkPixels(regular, area) * 3 / 2);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
