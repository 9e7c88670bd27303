// The barcode tool on the ribbon: Insert Barcode's menu chooses the
// symbology, a click on the card places the barcode, and what the user types
// into it shows as the symbol.

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/RichTextEditWidget.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormText.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

class ScenarioBarcodeTool : public CommandScenarioTest {
protected:
    // The item of Insert Barcode's menu picked as the user picks it.
    bool ChooseSymbology(const QString& item)
    {
        auto* button = qobject_cast<QToolButton*>(Window().RibbonButton(ID_INSERT_BARCODE));
        if (!button || !button->menu() || button->popupMode() != QToolButton::MenuButtonPopup)
            return false;
        // The Format Text tab comes to the front as the button's own press brings it.
        if (!PressRibbon(ID_DRAWING_SELECT))
            return false;
        QMenu& menu = *button->menu();
        menu.popup(button->mapToGlobal(QPoint(0, button->height())));
        guitest::Settle();
        QAction* action = guitest::MenuAction(menu, item);
        if (!action || !action->isEnabled()) {
            menu.hide();
            return false;
        }
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        guitest::Settle();
        return true;
    }
};

TEST_F(ScenarioBarcodeTool, ABarcodeChosenFromTheRibbonIsPlacedWhereTheUserClicks)
{
    recordCount_ = 20;
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    CDravikDoc& doc = *Document();
    const int textsBefore = doc.ListOf<CFormText>().GetCount();
    QToolButton* button = qobject_cast<QToolButton*>(Window().RibbonButton(ID_INSERT_BARCODE));
    ASSERT_TRUE(button) << "Insert Barcode is on the ribbon";

    // The button alone takes the tool up and puts it down again.
    {
        guitest::MessageBoxAnswers tip;
        ASSERT_TRUE(PressRibbon(ID_INSERT_BARCODE));
        guitest::Settle();
        EXPECT_TRUE(button->isChecked()) << "the armed tool shows checked";
        ASSERT_TRUE(PressRibbon(ID_INSERT_BARCODE));
        guitest::Settle();
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(View()->editMode, EditMode::Selection);
    }

    guitest::MessageBoxAnswers tip;
    ASSERT_TRUE(ChooseSymbology("QRCode"));
    EXPECT_TRUE(tip.Texts().join(" ").contains("where you desire your barcode")) << tip.Texts().join(" | ").toStdString();
    EXPECT_TRUE(button->isChecked());
    // A QR Code is placed where the user clicks, and takes what is typed.
    const QRect page = guitest::ViewPixels(*View(), 45, 45, 1005, 565);
    const QPoint at = page.topLeft() + QPoint(page.width() / 3, page.height() / 3);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
    guitest::Settle();
    auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor");
    ASSERT_TRUE(editor && editor->isVisible()) << "the barcode opens for its data";
    QTest::keyClicks(editor, "TORVANIS 42");
    // Finished, the new barcode's properties are offered; the user keeps them.
    bool offered = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGlyphPage::IDD), [&offered](QWidget& dialog) {
        offered = true;
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(100);
    EXPECT_TRUE(offered) << guitest::ShownWindows().toStdString();

    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), textsBefore + 1);
    const CFormText& barcode = *doc.ListOf<CFormText>().GetTail();
    EXPECT_EQ(barcode.qrCode, 1);
    ASSERT_GT(barcode.runs.GetSize(), 0);
    EXPECT_EQ(platform::Utf16ToUtf8(barcode.runs[0].text), "TORVANIS 42");
    const RECT r = barcode.displayRect;
    const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
    EXPECT_LE((shown.topLeft() - at).manhattanLength(), 12) << "placed where the user clicked";
    const QImage view = GrabView();
    view.save(guitest::BuildFile(QStringLiteral("scenario-barcode-tool.png")));
    // A symbol's modules: a good share of its square is dark, not all of it.
    const int dark = guitest::DarkPixels(view, shown);
    EXPECT_GT(dark, shown.width() * shown.height() / 4) << "the symbol shows in the view";
    EXPECT_LT(dark, shown.width() * shown.height() * 3 / 4);
    // A click on the symbol selects it.
    PressKey(Qt::Key_Escape);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at + QPoint(8, 8));
    guitest::Settle();
    EXPECT_EQ(View()->selectedObject, &barcode) << "a click on the symbol selects it";
    EXPECT_EQ(tip.Texts().size(), 1) << tip.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

// A QR Code put on the card by a click is as large as its scale says (half
// an inch at 100 %): the scale of its properties enlarges it.
TEST_F(ScenarioBarcodeTool, AClickedQRCodeTakesTheSizeOfItsScale)
{
    recordCount_ = 20;
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    CDravikDoc& doc = *Document();
    guitest::MessageBoxAnswers tip;
    ASSERT_TRUE(ChooseSymbology("QRCode"));
    const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
    const QPoint at = page.topLeft() + QPoint(page.width() / 4, page.height() / 5);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
    guitest::Settle();
    auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor");
    ASSERT_TRUE(editor && editor->isVisible());
    QTest::keyClicks(editor, "TORVANIS 42");
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGlyphPage::IDD), [](QWidget& dialog) {
        guitest::TypeInto(dialog, guitest::ControlName(CDataGlyphPage::kQrScale), "250");
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(200);
    const CFormText& code = *doc.ListOf<CFormText>().GetTail();
    ASSERT_EQ(code.qrCode, 1);
    const auto side = [&] { return code.displayRect.right - code.displayRect.left; };
    EXPECT_NEAR(side(), 375, 12) << "250 % of half an inch";
    EXPECT_EQ(side(), code.displayRect.bottom - code.displayRect.top) << "a square";

    // Its corner handle, dragged out, enlarges it as a square.
    PressKey(Qt::Key_Escape);
    const RECT r = code.displayRect;
    const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, shown.center());
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, &code);
    const int before = side();
    const QPoint corner = shown.bottomRight();
    QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, corner);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(ViewWidget(), corner + QPoint(10, 10) * step);
        guitest::Settle(20);
    }
    QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, corner + QPoint(40, 40));
    guitest::Settle(200);
    EXPECT_GT(side(), before + 20) << "the handle left the symbol's size";
    EXPECT_EQ(side(), code.displayRect.bottom - code.displayRect.top) << "a square";
    EXPECT_TRUE(tip.Texts().filter("off of drawing area").isEmpty()) << tip.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

// The dark stretches along the row `y` of `area`: a bar each in a 1-D
// symbol, one or two a digit in a text face.
int DarkRuns(const QImage& shown, const QRect& area, int y)
{
    int runs = 0;
    bool dark = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        const bool now = qGray(shown.pixel(x, y)) < 80;
        runs += now && !dark ? 1 : 0;
        dark = now;
    }
    return runs;
}

// A Code 128 barcode clicked onto the card shows as bars in the view, not
// as its digits in a stand-in face.
TEST_F(ScenarioBarcodeTool, ACode128BarcodeShowsAsBarsInTheView)
{
    recordCount_ = 20;
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    CDravikDoc& doc = *Document();
    guitest::MessageBoxAnswers tip;
    ASSERT_TRUE(ChooseSymbology("Code128 (compressed)"));
    const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, page.topLeft() + QPoint(page.width() / 5, page.height() / 3));
    guitest::Settle();
    auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor");
    ASSERT_TRUE(editor && editor->isVisible());
    QTest::keyClicks(editor, "12345678");
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(200);
    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), 1);
    const CFormText& barcode = *doc.ListOf<CFormText>().GetHead();
    PressKey(Qt::Key_Escape);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, page.bottomRight() - QPoint(4, 4));
    guitest::Settle(100);
    const RECT r = barcode.displayRect;
    const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
    const QImage view = GrabView();
    view.save(guitest::BuildFile(QStringLiteral("scenario-code128.png")));
    // Code 128 of eight digits: start, four pairs, check and stop make 22 bars.
    for (const int y : {shown.top() + shown.height() / 4, shown.center().y()})
        EXPECT_GE(DarkRuns(view, shown, y), 20) << "no bars in " << shown.width() << "x" << shown.height();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
