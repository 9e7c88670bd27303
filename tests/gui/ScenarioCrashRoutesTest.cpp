// Routes on which a window once outlived what it showed or was deleted
// under its own handler: the barcode's editor ended with Escape while its
// properties dialog waits for the user, and the data pane once its job is
// closed after a Create PDF.

#include <QDockWidget>
#include <QPointer>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/RichTextEditWidget.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

using guitest::CommandScenarioTest;

class ScenarioCrashRoutes : public CommandScenarioTest {
protected:
    ScenarioCrashRoutes() { recordCount_ = 20; }
};

TEST_F(ScenarioCrashRoutes, EscapeEndsABarcodesEditorWhileItsDialogWaitsForTheUser)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const int textsBefore = doc.ListOf<CFormText>().GetCount();
    // Insert Barcode takes up the tool with the QR Code, the kind a new user has.
    ASSERT_TRUE(PressRibbon(ID_INSERT_BARCODE));
    guitest::Settle();
    const QRect page = guitest::ViewPixels(*View(), 45, 45, 1005, 565);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, page.topLeft() + QPoint(page.width() / 3, page.height() / 3));
    guitest::Settle();
    QPointer<RichTextEditWidget> editor = ViewWidget()->InPlaceEditor();
    ASSERT_TRUE(editor && editor->isVisible()) << "the barcode opens for its data";
    QTest::keyClicks(editor, "12345");

    // The user reads the dialog for a while (the program's timer ticks on)
    // before pressing OK; the editor whose Escape opened it is still at work.
    bool offered = false;
    bool editorKept = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGlyphPage::IDD), [&](QWidget& dialog) {
        offered = true;
        guitest::Settle(200);
        editorKept = !editor.isNull();
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(100);
    ASSERT_TRUE(offered) << guitest::ShownWindows().toStdString();
    EXPECT_TRUE(editorKept) << "the editor went while its key was still being handled";
    EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "the ended editor no longer shows";

    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), textsBefore + 1);
    const CFormText& barcode = *doc.ListOf<CFormText>().GetTail();
    EXPECT_EQ(barcode.qrCode, 1);
    ASSERT_GT(barcode.runs.GetSize(), 0);
    EXPECT_EQ(platform::Utf16ToUtf8(barcode.runs[0].text), "12345");
    // The program goes on: the next object is typed into as before.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(ViewWidget()->InPlaceEditor(), nullptr);
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(ScenarioCrashRoutes, ClosingAJobAfterCreatePdfLeavesTheDataPaneEmptyAndHidden)
{
    // No reopen check: the job ends closed, as it was opened; nothing is made to be kept.
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CMainFrame& frame = Frame();
    QDockWidget* pane = Window().Pane(frame.m_DataPane.id);
    ASSERT_TRUE(pane && pane->isVisible());
    ASSERT_TRUE(guitest::SettleUntil([&] { return !frame.m_DataWnd.m_listedNames.empty(); }))
        << "the pane shows the record's fields";

    guitest::AnswerFileDialog(Root() / "cards.pdf");
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return answers.Texts().join(" ").contains("written successfully"); }))
        << answers.Texts().join("\n").toStdString();
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return frame.m_FormWindows.empty(); }));
    guitest::Settle(100);

    // Whatever asks the pane to paint now finds nothing of the closed job.
    const QImage shown = pane->widget()->grab().toImage();
    EXPECT_TRUE(frame.m_DataWnd.m_listedNames.empty())
        << "still listed: " << platform::Utf16ToUtf8(frame.m_DataWnd.m_listedNames.front());
    EXPECT_TRUE(frame.m_DataWnd.m_values.empty());
    EXPECT_FALSE(pane->isVisible()) << "the pane of a closed job hides";
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_EQ(dark, 0) << "the pane paints nothing of the closed job";
    CloseProgram();
}

}  // namespace
