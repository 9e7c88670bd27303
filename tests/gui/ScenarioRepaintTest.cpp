// Every change the user makes to the example card reaches the screen: what
// the view shows afterwards is what a full redraw of the form shows.

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioFixture.h"
#include "ScenarioRepaint.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormText.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::ScenarioTest;

using ScenarioRepaint = guitest::RepaintScenarioTest;

TEST_F(ScenarioRepaint, EveryChangeReachesTheScreenWithoutStalePixels)
{
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    Command(guitest::kZoom100);
    guitest::Settle(100);
    CDravikDoc& doc = *Document();
    CFormText& heading = *doc.ListOf<CFormText>().GetHead();

    QImage before = GrabView();
    const RECT headingAt = heading.displayRect;
    Click(Centre(headingAt));
    ExpectSettled("select", before);

    before = GrabView();
    Drag(Centre(headingAt), Centre(headingAt) + QPoint(20, 25));
    EXPECT_NE(heading.displayRect.top, headingAt.top);
    ExpectSettled("drag", before);

    before = GrabView();
    QLineEdit* x = Window().RibbonEdit(ID_FORMAT_X);
    ASSERT_TRUE(x && x->isEnabled());
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("0.4"));
    QTest::keyClick(x, Qt::Key_Return);
    ExpectSettled("position typed", before);

    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_BOLD));
    ExpectSettled("bold", before);

    // Undo takes Bold back (its font record was freed by Bold's font
    // compaction), redo gives the heading Bold's font again.
    const int16_t boldFont = heading.runs[0].fontNumber;
    before = GrabView();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    ExpectSettled("undo", before);
    CFormText& undone = *Document()->ListOf<CFormText>().GetHead();
    ASSERT_FALSE(undone.runs.IsEmpty());
    // The heading's font is a record the document holds, not the freed one.
    const font_record* font = Document()->FontTable.fontSlots[static_cast<size_t>(undone.runs[0].fontNumber)];
    ASSERT_TRUE(font);
    const auto& held = Document()->Fonts.instantiated;
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [font](const auto& record) { return record.get() == font; }));
    before = GrabView();
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    ExpectSettled("redo", before);
    EXPECT_EQ(Document()->ListOf<CFormText>().GetHead()->runs[0].fontNumber, boldFont);

    // The frame box: a handle dragged, then a fill colour. (Undo made the
    // card's objects afresh.)
    CFormBox& frameBox = *Document()->ListOf<CFormBox>().GetHead();
    const RECT boxAt = frameBox.displayRect;
    const QRect boxPixels = guitest::ViewPixels(*View(), boxAt.left, boxAt.top, boxAt.right, boxAt.bottom);
    Click(QPoint(boxPixels.left() + 1, boxPixels.center().y()));
    before = GrabView();
    Drag(boxPixels.bottomRight(), boxPixels.bottomRight() - QPoint(40, 30));
    EXPECT_NE(frameBox.displayRect.right, boxAt.right);
    ExpectSettled("handle resize", before);

    before = GrabView();
    Frame().SetRibbonColorButtonColor(ID_COLORFILL, RGB(0, 0, 200));
    Command(ID_COLORFILL);
    ExpectSettled("colour", before);

    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_SHOW_GRID));
    ExpectSettled("grid", before);
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
