// Every change the user makes to the example card reaches the screen: what
// the view shows afterwards is what a full redraw of the form shows.

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioFixture.h"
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
#include "GuiBuildFile.h"

namespace {

using guitest::ScenarioTest;

constexpr UINT kZoom100 = 33533;

class ScenarioRepaint : public ScenarioTest {
protected:
    // The shown pixels equal a full redraw, and differ from `before` when
    // the step changed the card.
    void ExpectSettled(const char* step, const QImage& before, bool changes = true)
    {
        SCOPED_TRACE(step);
        guitest::Settle(60);
        const QImage shown = GrabView();
        gui::DesignViewWidget* widget = ViewWidget();
        ASSERT_TRUE(widget);
        const QImage redrawn = widget->grab().toImage().copy(QRect(QPoint(), shown.size())).convertToFormat(shown.format());
        if (shown != redrawn) {
            shown.save(guitest::BuildFile(QStringLiteral("scenario-stale-%1.png").arg(step)));
            redrawn.save(guitest::BuildFile(QStringLiteral("scenario-redrawn-%1.png").arg(step)));
        }
        EXPECT_TRUE(shown == redrawn) << "stale pixels after " << step;
        if (changes)
            EXPECT_FALSE(shown == before) << step << " did not reach the screen";
    }
    QPoint Centre(const RECT& dots)
    {
        return guitest::ViewPixels(*View(), dots.left, dots.top, dots.right, dots.bottom).center();
    }
    void Command(UINT id)
    {
        CMainFrame& frame = Frame();
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, id, 0); });
    }
    void Click(const QPoint& at)
    {
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
        guitest::Settle();
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        gui::DesignViewWidget* widget = ViewWidget();
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i) {
            QMouseEvent move(QEvent::MouseMove, from + (to - from) * i / kSteps, widget->mapToGlobal(from + (to - from) * i / kSteps),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
            guitest::Settle(10);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        guitest::Settle();
    }
};

TEST_F(ScenarioRepaint, EveryChangeReachesTheScreenWithoutStalePixels)
{
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    Command(kZoom100);
    guitest::Settle(100);
    CDravikDoc& doc = *Document();
    CFormText& heading = *doc.Texts.GetHead();
    CFormBox& frameBox = *doc.Boxes.GetHead();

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

    // TODO(view): undo and redo after Bold reach a font record that Bold's
    // font compaction freed (use after free under the sanitizer); their
    // repaint is checked once that is mended.

    // The frame box: a handle dragged, then a fill colour.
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
}

}  // namespace
