// The table of mouse sessions played with QTest mouse events on the Qt
// host's design-view widget: each leaves the form the same session leaves
// when the view gets its messages headless. A drag shows its rubber band
// on the widget mid-way; the screenshots are written beside the build.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/MouseSessionTable.h"
#include "GuiBuildFile.h"

namespace {

using mouse_sessions::Act;
using mouse_sessions::Session;

// The frame's workspace is in place before the documents and gone after them.
struct SessionTestFrame {
    SessionTestFrame() { SetMainFrame(&frame); }
    ~SessionTestFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// A form and its design view, in a widget or on its own.
struct SessionForm {
    SessionForm()
    {
        // The view gets its window before its document.
        EXPECT_TRUE(view.Create(nullptr, 59648));
        view.SetDocument(&doc);
    }
    // Declared before the view, so the document outlives the view that points to it.
    CDravikDoc doc;
    CDravikView view;
};

// A form shown in the design-view widget, zoomed so that a pixel is a dot.
class ShownForm {
public:
    // The widget is shown and settled before PrepareView, which needs its resolution; the second
    // settle lets the repaint finish, so that Picture() shows the prepared form.
    explicit ShownForm(gui::QtUiHost& host) : host_(host)
    {
        widget_ = std::make_unique<gui::DesignViewWidget>(form_.view, host.Runner());
        widget_->resize(1120, 680);
        widget_->show();
        guitest::Settle();
        mouse_sessions::PrepareView(form_.doc, form_.view, widget_->logicalDpiX());
        widget_->update();
        guitest::Settle();
    }

    CDravikDoc& Doc() { return form_.doc; }
    CDravikView& View() { return form_.view; }
    gui::DesignViewWidget& Widget() { return *widget_; }

    // The widget pixel of a page dot, as the view maps it for the widget.
    QPoint Pixel(POINT dots) const
    {
        // The view's mapping is set up on a recording context of the canvas's size, so a dot is
        // turned into a pixel by the view's own code and not by a copy of its arithmetic.
        const QSize canvas = widget_->CanvasSize();
        CDC dc(std::make_shared<platform::RecordingSurface>(platform::DeviceCaps{
            widget_->logicalDpiX(), widget_->logicalDpiY(), canvas.width(), canvas.height()}));
        form_.view.OnPrepareDC(dc);
        dc.LPtoDP(&dots);
        return {dots.x, dots.y};
    }

    // Sends one step to the widget as a user's event. The step's point is in page dots and is
    // turned into a pixel first.
    void Play(const mouse_sessions::Step& step)
    {
        QWidget* w = widget_.get();
        const Qt::KeyboardModifiers keys = Modifiers(step.keys);
        const QPoint at = Pixel(step.at);
        switch (step.act) {
        case Act::Press: QTest::mousePress(w, Qt::LeftButton, keys, at); break;
        case Act::Release: QTest::mouseRelease(w, Qt::LeftButton, keys, at); break;
        case Act::DoubleClick: QTest::mouseDClick(w, Qt::LeftButton, keys, at); break;
        case Act::Move: {
            // QTest's moves carry no keys; a drag holds them.
            QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, keys);
            QApplication::sendEvent(w, &move);
            break;
        }
        case Act::Delete:
            // Deleting is no mouse event, so it calls the table's helper directly, inside the
            // host's runner.
            host_.Runner()([this] { mouse_sessions::DeleteSelection(form_.doc, form_.view); });
            break;
        }
    }

    // Plays a whole session: the setup's objects first, then the tool, then the steps in order.
    // The form is read after the events have settled.
    mouse_sessions::Outcome Play(const Session& session)
    {
        mouse_sessions::AddSetup(form_.doc, session.setup);
        mouse_sessions::ArmSessionTool(form_.view, session.tool);
        for (const mouse_sessions::Step& step : session.steps)
            Play(step);
        guitest::Settle();
        // Lets go of any key the session held, so that the next one starts with none down.
        mouse_sessions::HoldKeys(0);
        return mouse_sessions::FormOutcome(form_.doc);
    }

private:
    // Turns the table's key bits into Qt's modifiers; bits other than Shift and Control are
    // ignored.
    static Qt::KeyboardModifiers Modifiers(unsigned keys)
    {
        Qt::KeyboardModifiers modifiers;
        if (keys & mouse_sessions::kShift)
            modifiers |= Qt::ShiftModifier;
        if (keys & mouse_sessions::kControl)
            modifiers |= Qt::ControlModifier;
        return modifiers;
    }

    gui::QtUiHost& host_;
    // Declared before the widget, so the widget is destroyed first, while its view still exists.
    SessionForm form_;
    std::unique_ptr<gui::DesignViewWidget> widget_;  // made once the view has its window
};

class DesignViewSessions : public ::testing::Test {
protected:
    DesignViewSessions() : session_(host_, platform::ClockMode::Steady) {}
    // Releases held keys even when a test ends early.
    ~DesignViewSessions() override { mouse_sessions::HoldKeys(0); }

    gui::QtUiHost host_;
    platform::UiSession session_;
    SessionTestFrame frame_;
};

// Plays each session twice on fresh forms, once by messages to a view without a widget and once by
// events on the widget, and compares the two outcomes.
TEST_F(DesignViewSessions, EverySessionLeavesTheFormItLeavesHeadless)
{
    for (const Session& session : mouse_sessions::Table()) {
        SCOPED_TRACE(session.name);
        SessionForm headless;
        CDC dc;
        // The headless view is prepared for its own context's resolution, the shown one for its
        // widget's. The sessions give their points in page dots, so they fit both.
        mouse_sessions::PrepareView(headless.doc, headless.view, dc.GetDeviceCaps(LOGPIXELSX));
        // A window that shows the whole page: presses hit only what is visible.
        headless.view.MoveWindow(CRect(0, 0, 2000, 2000));
        const mouse_sessions::Outcome expected = mouse_sessions::PlayHeadless(headless.doc, headless.view, session);

        ShownForm shown(host_);
        const mouse_sessions::Outcome outcome = shown.Play(session);
        // The outcomes are compared as text, so a failure shows what differs.
        EXPECT_EQ(mouse_sessions::Describe(outcome), mouse_sessions::Describe(expected));
        // Every session must end with the mouse let go.
        EXPECT_FALSE(shown.View().mouseTracking.mouseCaptured);
    }
}

TEST_F(DesignViewSessions, ADragShowsItsRubberBandAndTheNextMoveTakesTheOldOneAway)
{
    using mouse_sessions::Move;
    ShownForm shown(host_);
    shown.View().tools.ArmTool(KindBox);
    // The page before any band. QImage shares its pixels until one copy is written to, so this one
    // keeps the old picture while the widget paints on.
    const QImage page = shown.Widget().Picture();
    // Tells whether the pixel at a page dot differs from the empty page, whatever colour the band
    // has.
    const auto changed = [&](const QImage& now, int x, int y) {
        const QPoint p = shown.Pixel({x, y});
        return now.pixelColor(p) != page.pixelColor(p);
    };
    const auto screenshot = [&](const char* name) {
        guitest::Settle();
        EXPECT_TRUE(shown.Widget().grab().save(guitest::BuildFile(QString::fromLatin1(name))));
        return shown.Widget().Picture();
    };

    static const mouse_sessions::Session boxSession{"RubberBand", mouse_sessions::Setup::Empty, KindBox, {}, {}};
    // OpenSeam names what the view still lacks for this session; the test is then skipped and not
    // failed.
    if (const char* seam = mouse_sessions::OpenSeam(shown.Doc(), shown.View(), boxSession))
        GTEST_SKIP() << "the band follows the pointer once the view has " << seam;
    shown.Play(mouse_sessions::Press(100, 100));
    shown.Play(Move(300, 250));
    const QImage first = screenshot("design-view-rubber-band-1.png");
    // The band runs from (100, 100) to (300, 250). The points are the middles of three edges and,
    // at (200, 175), the inside, which must stay as the page was.
    EXPECT_TRUE(changed(first, 200, 100)) << "top edge";
    EXPECT_TRUE(changed(first, 100, 175)) << "left edge";
    EXPECT_TRUE(changed(first, 300, 175)) << "right edge";
    EXPECT_FALSE(changed(first, 200, 175)) << "inside";

    shown.Play(Move(400, 300));
    const QImage second = screenshot("design-view-rubber-band-2.png");
    // The band now reaches (400, 300), so the old right edge at x = 300 and the old bottom edge at
    // y = 250 lie inside it. They must look like the empty page again.
    EXPECT_FALSE(changed(second, 300, 175)) << "the first band's right edge is taken away";
    EXPECT_FALSE(changed(second, 200, 250)) << "and its bottom edge";
    EXPECT_TRUE(changed(second, 400, 200)) << "the second band's right edge";
    EXPECT_TRUE(changed(second, 250, 300)) << "and its bottom edge";

    shown.Play(mouse_sessions::Release(400, 300));
    ASSERT_EQ(shown.Doc().ListOf<CFormBox>().GetCount(), 1);
    const QImage drawn = screenshot("design-view-rubber-band-released.png");
    // (250, 300) is on the finished box's bottom edge; (250, 200) is inside, where nothing is
    // painted.
    EXPECT_TRUE(changed(drawn, 250, 300)) << "the box is drawn where its band was";
    EXPECT_FALSE(changed(drawn, 250, 200));
}

// Draws a band straight onto the shown picture through the view's client context, and checks that
// a second drawing removes it and that a repaint clears just the part it covers.
TEST_F(DesignViewSessions, TheViewsClientContextDrawsOnTheShownPictureUntilTheViewRepaintsThere)
{
    ShownForm shown(host_);
    const QImage page = shown.Widget().Picture();
    const auto changed = [&](int x, int y) {
        const QPoint p = shown.Pixel({x, y});
        return shown.Widget().Picture().pixelColor(p) != page.pixelColor(p);
    };
    // A band drawn between two mouse messages, as the trackers draw it.
    const auto band = [&] {
        // The context is closed at the end of this call, before the mouse move below is sent.
        host_.Runner()([&] {
            const std::unique_ptr<CDC> dc = shown.View().OpenClientDC();
            shown.View().rubberBands.DrawRubberBandRect(*dc, shown.Doc(), RECT{100, 100, 300, 250});
        });
        // A point well away from the band, with no button down, so the move itself starts no drag.
        const QPoint hover = shown.Pixel({900, 500});
        QMouseEvent move(QEvent::MouseMove, hover, shown.Widget().mapToGlobal(hover), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&shown.Widget(), &move);
        guitest::Settle();
    };

    band();
    EXPECT_TRUE(changed(200, 100));
    EXPECT_TRUE(changed(300, 175));
    EXPECT_FALSE(changed(200, 175));
    // The same rectangle again: drawing a band over itself restores the pixels beneath.
    band();
    EXPECT_FALSE(changed(200, 100)) << "drawn twice, the band is gone";
    EXPECT_FALSE(changed(300, 175));

    // Where the view repaints, its band goes; elsewhere it stays.
    band();
    host_.Runner()([&] {
        // InvalidateRect takes pixels, so the corners are converted from dots. The area from (250,
        // 50) to (350, 300) covers the band's right edge at x = 300 but not the left one at x =
        // 100.
        const QPoint from = shown.Pixel({250, 50});
        const QPoint to = shown.Pixel({350, 300});
        RECT right{from.x(), from.y(), to.x(), to.y()};
        shown.View().InvalidateRect(&right, true);
    });
    const QPoint hover = shown.Pixel({900, 500});
    QMouseEvent move(QEvent::MouseMove, hover, shown.Widget().mapToGlobal(hover), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&shown.Widget(), &move);
    guitest::Settle();
    // The first point lies in the repainted area and has lost the band; the second lies outside it
    // and still shows the band.
    EXPECT_FALSE(changed(300, 175)) << "repainted";
    EXPECT_TRUE(changed(100, 175)) << "kept";
}

}  // namespace
