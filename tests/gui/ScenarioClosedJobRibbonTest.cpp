// The ribbon once the job is closed: its Font and Position boxes show
// nothing of the objects of the job that was open.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// Clicks the first text of the example job, keeps pointers to the ribbon's boxes, closes the job
// through the application menu and reads the boxes again. The checks for non-empty boxes before
// the close give the checks for empty ones their meaning, since a box that was blank from the
// start would pass those as well.
TEST_F(CommandScenarioTest, ClosingTheJobEmptiesTheRibbonsFontAndPositionBoxes)
{
    recordCount_ = 3;
    guitest::MessageBoxAnswers answers([](const QString&) { return QStringLiteral("No"); });
    ASSERT_TRUE(StartWithExampleJob());
    // A text of the card clicked: the boxes show its font and place.
    const CFormText& text = *Document()->ListOf<CFormText>().GetHead();
    // A copy of the rectangle in dots; ViewPixels turns it into the point to click at the view's
    // present zoom and scroll.
    const RECT r = text.displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center());
    ASSERT_TRUE(guitest::SettleUntil([&] { return View()->selectedObject == &text; }));
    guitest::Settle(400);
    const UINT boxes[] = {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT};
    QLineEdit* x = Window().RibbonEdit(ID_FORMAT_X);
    QComboBox* font = Window().RibbonCombo(ID_SELECT_FONT);
    QComboBox* size = Window().RibbonCombo(ID_SELECT_FONT_SIZE);
    ASSERT_TRUE(x && font && size);
    ASSERT_FALSE(x->text().isEmpty()) << "the clicked text's place shows";
    ASSERT_FALSE(font->currentText().isEmpty()) << "the clicked text's font shows";

    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    // An empty list of form windows is the sign that the close went through; the ribbon then gets
    // time to refresh before its boxes are read.
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    guitest::Settle(400);
    // The position boxes are looked up again by id after the close, while font and size are still
    // the widgets found before it.
    for (const UINT id : boxes) {
        QLineEdit* box = Window().RibbonEdit(id);
        ASSERT_TRUE(box) << id;
        EXPECT_TRUE(box->text().isEmpty()) << id << ": " << box->text().toStdString();
    }
    EXPECT_TRUE(font->currentText().isEmpty()) << font->currentText().toStdString();
    EXPECT_TRUE(size->currentText().isEmpty()) << size->currentText().toStdString();
}

}  // namespace
