#pragma once

// The repaint checks of the scenario tests: what the view shows after a
// step equals a full redraw of the form, and the user's clicks and drags
// on the design view as the mouse sends them.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioFixture.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"

namespace guitest {

constexpr UINT kZoom100 = 33533;

class RepaintScenarioTest : public ScenarioTest {
protected:
    // The shown pixels equal a full redraw, and differ from `before` when
    // the step changed the card.
    void ExpectSettled(const char* step, const QImage& before, bool changes = true)
    {
        SCOPED_TRACE(step);
        Settle(60);
        const QImage shown = GrabView();
        gui::DesignViewWidget* widget = ViewWidget();
        ASSERT_TRUE(widget);
        const QImage redrawn = widget->grab().toImage().copy(QRect(QPoint(), shown.size())).convertToFormat(shown.format());
        if (shown != redrawn) {
            shown.save(QStringLiteral(TORVANIS_BUILD_DIR "/scenario-stale-%1.png").arg(step));
            redrawn.save(QStringLiteral(TORVANIS_BUILD_DIR "/scenario-redrawn-%1.png").arg(step));
        }
        EXPECT_TRUE(shown == redrawn) << "stale pixels after " << step;
        if (changes)
            EXPECT_FALSE(shown == before) << step << " did not reach the screen";
    }
    QPoint Centre(const RECT& dots)
    {
        return ViewPixels(*View(), dots.left, dots.top, dots.right, dots.bottom).center();
    }
    void Command(UINT id)
    {
        CMainFrame& frame = Frame();
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, id, 0); });
    }
    void Click(const QPoint& at)
    {
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
        Settle();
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
            Settle(10);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        Settle();
    }
};

}  // namespace guitest
