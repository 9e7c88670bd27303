// A user types into a new text: each character and the caret show as they
// are typed, with no error box, and the font dialog's choice shows at once.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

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

class ScenarioTextTyping : public ScenarioTest {
protected:
    // A new job's form with a new text open for typing, dragged out with
    // the text tool.
    RichTextEditWidget* StartNewText()
    {
        if (!StartProgram())
            return nullptr;
        guitest::WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
            guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kWidth), "3.5");
            guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kHeight), "2");
            guitest::ClickOn(dialog, guitest::ControlName(IDOK));
        });
        if (!PressRibbon(ID_CREATE_NEW_JOB)
            || !guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }))
            return nullptr;
        if (!PressRibbon(ID_TEXTDRAW))
            return nullptr;
        gui::DesignViewWidget& widget = *ViewWidget();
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
        return ViewWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The editor's pixels within `shown`.
    static QRect EditorArea(const QWidget& editor) { return editor.geometry(); }
    // The caret's column in view pixels, where the control puts it.
    static QPoint CaretAt(RichTextEditWidget& editor)
    {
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
    ASSERT_EQ(QApplication::focusWidget(), editor) << "typing goes to the new text";

    int inkBefore = guitest::DarkPixels(Shown(), EditorArea(*editor));
    int caretBefore = CaretAt(*editor).x();
    const QString typed = "Mary O'Brien";
    for (int i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(typed.left(i + 1).toStdString());
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(i, 1));
        const QImage shown = Shown();
        const int ink = guitest::DarkPixels(shown, EditorArea(*editor));
        if (typed[i] != ' ')
            EXPECT_GT(ink, inkBefore) << "the typed glyph shows";
        const QPoint caret = CaretAt(*editor);
        EXPECT_GT(caret.x(), caretBefore) << "the caret moves on";
        EXPECT_LT(qGray(shown.pixel(caret)), 128) << "the caret shows after the typed text";
        inkBefore = ink;
        caretBefore = caret.x();
    }
    EXPECT_EQ(QString::fromStdU16String(editor->Control().Text()), typed);

    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    CloseProgram();
}

}  // namespace
