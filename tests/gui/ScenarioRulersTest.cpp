// The rulers of the example job's form window as a user meets them: along
// the view's top and left edges, their printable band where the view's page
// is at every zoom and scroll, and Fit to window fitting the page.

#include <utility>

#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioFixture.h"
#include "app/CMainFrame.h"
#include "app/CRulerBar.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/RulerWidget.h"
#include "platform/gdi/SystemColors.h"
#include "view/CDravikView.h"

namespace {

using guitest::ScenarioTest;

// The first and last pixel of the ruler's white (printable) band along the
// middle of the horizontal ruler; {-1, -1} when none shows.
std::pair<int, int> PrintableBand(const QImage& ruler)
{
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    const QColor band(GetRValue(white), GetGValue(white), GetBValue(white));
    const int y = ruler.height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < ruler.width(); ++x) {
        if (ruler.pixelColor(x, y) != band)
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    return {first, last};
}

class ScenarioRulers : public ScenarioTest {
protected:
    // A zoom chosen from the view's context menu (opened outside the page).
    void ChooseZoom(const QString& item)
    {
        bool chosen = false;
        guitest::WhenShown("context-menu", [&](QWidget& widget) {
            auto& menu = static_cast<QMenu&>(widget);
            QAction* action = guitest::MenuAction(menu, item);
            if (action && action->isEnabled()) {
                action->trigger();
                chosen = true;
            }
            menu.close();
        });
        QTest::mouseClick(ViewWidget(), Qt::RightButton, {}, QPoint(2, 2));
        guitest::Settle();
        ASSERT_TRUE(chosen) << item.toStdString();
        guitest::Settle(100);
    }

    // The horizontal ruler's printable band lies over the view's printable
    // part of the page (each edge that shows in the ruler, within a pixel).
    void ExpectBandOverThePage(const char* when)
    {
        SCOPED_TRACE(when);
        guitest::Settle(100);
        Window().Refresh();
        guitest::Settle();
        CDravikView& view = *View();
        gui::RulerWidget* across = Window().Ruler(Frame().m_HorizontalRuler.id);
        ASSERT_TRUE(across && across->isVisible());
        gui::DesignViewWidget& design = *ViewWidget();
        // The ruler begins where the view begins and is as long.
        EXPECT_EQ(across->mapToGlobal(QPoint()).x(), design.mapToGlobal(QPoint()).x());
        EXPECT_EQ(across->mapToGlobal(QPoint(0, across->height())).y(), design.mapToGlobal(QPoint()).y());
        EXPECT_EQ(across->width(), design.width());

        const RulerViewState state = RulerStateOfView(&view, true, 0);
        const int right = state.marginDots.right < state.pageDots.cx ? state.marginDots.right : 0;
        const QRect printable =
            guitest::ViewPixels(view, state.marginDots.left, 0, state.pageDots.cx - right, state.pageDots.cy);
        const auto [first, last] = PrintableBand(across->grab().toImage());
        ASSERT_GE(first, 0) << "no printable band";
        bool compared = false;
        if (printable.left() > 0) {
            EXPECT_NEAR(first, printable.left(), 1);
            compared = true;
        }
        if (printable.right() < design.CanvasSize().width() - 1) {
            EXPECT_NEAR(last, printable.right(), 1);
            compared = true;
        }
        EXPECT_TRUE(compared) << "neither edge of the page shows";
    }

    // The whole page shows and fills the view's width or height.
    void ExpectPageFitted(const char* when)
    {
        SCOPED_TRACE(when);
        CDravikView& view = *View();
        EXPECT_EQ(view.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
        const SIZE dots = RulerStateOfView(&view, true, 0).pageDots;
        const QRect page = guitest::ViewPixels(view, 0, 0, dots.cx, dots.cy);
        const QSize canvas = ViewWidget()->CanvasSize();
        EXPECT_TRUE(QRect(QPoint(), canvas).contains(page)) << page.x() << "," << page.y() << " " << page.width()
                                                             << "x" << page.height() << " in " << canvas.width()
                                                             << "x" << canvas.height();
        EXPECT_GE(std::max(page.width() * 100 / canvas.width(), page.height() * 100 / canvas.height()), 90);
    }
};

TEST_F(ScenarioRulers, TheRulersLieAlongTheViewAndFollowItsZoomAndScroll)
{
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    // The form opens fitted to the window; the rulers the user shows stand
    // along the view, the vertical one at its left edge, clear of the view's
    // scroll bar.
    guitest::Settle(100);
    ExpectPageFitted("opened");
    ASSERT_FALSE(Frame().m_HorizontalRuler.visible);
    ASSERT_TRUE(PressRibbon(ID_SHOW_RULERS));
    ASSERT_TRUE(guitest::SettleUntil([&] {
        gui::RulerWidget* across = Window().Ruler(Frame().m_HorizontalRuler.id);
        return across && across->isVisible();
    }));
    gui::RulerWidget& down = *Window().Ruler(Frame().m_VerticalRuler.id);
    ASSERT_TRUE(down.isVisible());
    EXPECT_EQ(down.mapToGlobal(QPoint(down.width(), 0)), ViewWidget()->mapToGlobal(QPoint()));
    EXPECT_EQ(down.height(), ViewWidget()->height());
    ExpectBandOverThePage("opened");

    ChooseZoom("300%");
    EXPECT_EQ(View()->zoomScroll.GetZoomPercent(), 300);
    QScrollBar& bar = *ViewWidget()->HorizontalBar();
    bar.setValue(0);
    ExpectBandOverThePage("at 300%");
    // Scrolled to the right: the band moves left with the page.
    const auto band = [&] { return PrintableBand(Window().Ruler(Frame().m_HorizontalRuler.id)->grab().toImage()); };
    const int before = band().first;
    const int shift = before / 2;
    ASSERT_GT(shift, 2);
    bar.setValue(shift);
    ExpectBandOverThePage("scrolled");
    EXPECT_NEAR(band().first, before - shift, 1);

    ChooseZoom("Fit to window\tF8");
    ExpectPageFitted("fitted again");
    ExpectBandOverThePage("fitted again");
    // The fit holds when the window changes size.
    Window().resize(Window().width() - 200, Window().height() - 120);
    guitest::Settle(200);
    ExpectPageFitted("window made smaller");
    ExpectBandOverThePage("window made smaller");
}

}  // namespace
