// A first-time user's new job: a text placed on the new form gets a font
// without any box, and Escape ends editing it.

#include <QApplication>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "gui/RichTextEditWidget.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/richedit/RichEditGeometry.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::ScenarioTest;

// Runs in one pass from the new-job dialog through drawing, typing and Escape to the stored text.
// ASSERT guards the steps whose results are used later, while EXPECT lets the remaining checks
// still report.
TEST_F(ScenarioTest, ATextOnANewJobsFormGetsAFontAndEscapeEndsItsEditing)
{
    ASSERT_TRUE(StartProgram());
    guitest::MessageBoxAnswers boxes;
    // Set up before the ribbon press, so the answers are ready when the command brings up the
    // dialog.
    guitest::WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
                           guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kWidth), "2.625");
                           guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kHeight), "1");
                           guitest::ClickOn(dialog, guitest::ControlName(IDOK));
                       });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    // Both pointers are dereferenced just below, so the test waits until the view and the document
    // exist.
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    CDravikDoc& doc = *Document();
    // Counted before drawing, so the later check holds however many texts a new form starts with.
    const int textsBefore = doc.ListOf<CFormText>().GetCount();
    ASSERT_TRUE(View()->OnCmdMsg(ID_TEXTDRAW, 0, nullptr));  // "Text Mode" of the context menu
    gui::DesignViewWidget& widget = *ViewWidget();
    const QPoint at = widget.rect().center();
    QTest::mousePress(&widget, Qt::LeftButton, {}, at);
    QTest::mouseMove(&widget, at + QPoint(60, 20));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at + QPoint(60, 20));
    guitest::Settle();
    ASSERT_TRUE(View()->editingInPlace);
    QWidget* editor = widget.findChild<QWidget*>("in-place-editor");
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Mary O'Brien");
    guitest::Settle();
    // The strip holds its rows whole: none is cut at its lower edge.
    int rowsBottom = 0;
    // The cast is unchecked and relies on the object name found above belonging to a
    // RichTextEditWidget.
    for (const platform::RichRow& row : static_cast<RichTextEditWidget*>(editor)->Control().RowsPixels())
        rowsBottom = std::max(rowsBottom, row.top + row.height);
    // With no rows the maximum stays 0, and the height check below would prove almost nothing.
    EXPECT_GT(rowsBottom, 0);
    // The margin counts twice, above and below: rows ending at 40 with a margin of 3 would need a
    // height of at least 46.
    EXPECT_GE(editor->height(), rowsBottom + 2 * RichTextEditWidget::kMargin);
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(100);
    EXPECT_FALSE(View()->editingInPlace) << "Escape ends the editing";
    // Exactly one text more also means the list is not empty, so GetTail can be dereferenced.
    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), textsBefore + 1);
    const CFormText& text = *doc.ListOf<CFormText>().GetTail();
    ASSERT_FALSE(text.runs.IsEmpty());
    const int number = text.runs[0].fontNumber;
    // Font numbers count from 1: with three fonts in the table, 1 to 3 pass and 0 fails.
    EXPECT_GE(number, 1);
    EXPECT_LE(number, static_cast<int>(doc.FontTable.fontCount));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
