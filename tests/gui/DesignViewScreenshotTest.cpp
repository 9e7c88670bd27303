// The design view of the fixture form in the Qt host, at 100 % and 200 %
// zoom and scrolled; the screenshots are written beside the build.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QTest>
#include <QWheelEvent>

#include "GuiTestSupport.h"
#include "gui/DesignViewWidget.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/FixtureForm.h"
#include "view/ViewCommandIds.h"
#include "GuiBuildFile.h"

namespace {

// The frame's workspace is in place before the document and gone after it.
struct DesignViewFrame {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files. The Images folder has to exist before the fixture form is built, since its
    // picture path lies there.
    DesignViewFrame()
    {
        root = std::filesystem::temp_directory_path() / ("torvanis-gui-view-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        frame.m_Workspace.UserFolder = platform::FromOsPath(root.string() + "/");
        // The bit is added with OR, so the other options in this word keep their values.
        frame.m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowImages;
        SetMainFrame(&frame);
    }
    // The document and the view are declared after this frame in the fixture, so they are already
    // gone when the folder is removed.
    ~DesignViewFrame()
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    CMainFrame frame;
};

// The fixture has no widget: each test makes its own, which lets it choose size and zoom before
// the first showing. As a local of the test, the widget also goes before the view it refers to.
class DesignViewScreenshot : public ::testing::Test {
protected:
    DesignViewScreenshot() : session_(host_, platform::ClockMode::Steady)
    {
        fixture_form::BuildFixtureForm(doc_, platform::FromOsPath((frame_.root / "Images" / "picture.png").string()));
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
    }

    gui::QtUiHost host_;
    platform::UiSession session_;
    DesignViewFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
};

// The widget's pixel of a page dot at the view's zoom and scroll.
QPoint PixelOfDot(const gui::DesignViewWidget& widget, const CDravikView& view, int x, int y)
{
    // The page has 300 dots to the inch. On a 96 dpi screen at zoom 1, dot 62 lies 62 * 96 / 300 =
    // 19.84 pixels from the page corner, and at zoom 2 twice that. The horizontal resolution
    // serves both axes.
    const double scale = view.zoomScroll.GetZoomFactor() * widget.logicalDpiX() / 300.0;
    const POINT corner = view.zoomScroll.PageCornerPixels();
    return {static_cast<int>(corner.x - view.zoomScroll.GetScrollPosition().x + x * scale),
            static_cast<int>(corner.y - view.zoomScroll.GetScrollPosition().y + y * scale)};
}

TEST_F(DesignViewScreenshot, TheFixtureFormShowsAtOneAndTwoHundredPercentAndScrolls)
{
    gui::DesignViewWidget widget(view_, host_.Runner());
    widget.resize(400, 300);
    // Step 4 is 100 % and step 5, used further down, is 200 %. Setting it before the widget is
    // shown makes the first picture already have this zoom.
    view_.zoomScroll.SetZoomStep(4);
    widget.show();
    guitest::Settle();
    ASSERT_FALSE(widget.Picture().isNull());
    EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("design-view-100.png"))));
    // The box's blue frame at its top-left corner, white paper inside it.
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 62, 250)), QColor(30, 60, 200));
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 200, 300)), QColor(Qt::white));

    view_.zoomScroll.SetZoomStep(5);
    // The zoom was changed on the view and not through the widget, so a repaint is asked for
    // before the events run.
    widget.update();
    guitest::Settle();
    // The wheel without Ctrl leaves the view where it is; the scroll bars
    // move it.
    for (const auto& [delta, keys] : {std::pair{-240, Qt::NoModifier}, std::pair{-120, Qt::ShiftModifier}}) {
        // The pixel delta is left empty and the turn is given as an angle. One notch is 120, so
        // -240 is two notches down, and -120 with Shift is one.
        QWheelEvent wheel(QPointF(300, 200), widget.mapToGlobal(QPointF(300, 200)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &wheel);
    }
    guitest::Settle();
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, 0);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, 0);
    widget.VerticalBar()->setValue(96);
    widget.HorizontalBar()->setValue(48);
    guitest::Settle();
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, 96);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, 48);
    EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("design-view-200-scrolled.png"))));
    // The same dots are read again at other pixels, because the helper takes the scroll off. At 96
    // dpi and zoom 2, dot 200,300 is 128,192 from the page corner and 80,96 once scrolled by
    // 48,96.
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 62, 250)), QColor(30, 60, 200));
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 200, 300)), QColor(Qt::white));
}

TEST_F(DesignViewScreenshot, AZoomedViewShowsItsScrollBarsAndTheyScrollIt)
{
    gui::DesignViewWidget widget(view_, host_.Runner());
    widget.resize(480, 360);
    view_.zoomScroll.SetScrollSizesFromPage(doc_);
    view_.zoomScroll.SetZoomStep(4);
    widget.show();
    guitest::Settle();
    // At 100 % the card fits: the page is centred and nothing scrolls.
    EXPECT_FALSE(widget.HorizontalBar()->isEnabled());
    EXPECT_FALSE(widget.VerticalBar()->isEnabled());
    // Measured at 100 % and used again at 300 % below, so the page step check also requires that
    // the canvas keeps its height when the bars come into use.
    const QSize canvas = widget.CanvasSize();
    EXPECT_EQ(view_.zoomScroll.PageCornerPixels().x, (canvas.width() - view_.zoomScroll.ZoomedPageSize(96).cx) / 2);

    // Here the zoom goes through the view's command handling and not through SetZoomStep, as a
    // menu choice would.
    view_.OnCmdMsg(ID_ZOOM_300, 0, nullptr);
    widget.update();
    guitest::Settle();
    const SIZE range = view_.zoomScroll.ScrollRange();
    // With an empty range the checks on maximum and position below would hold without any
    // scrolling, so the test stops here if there is none.
    ASSERT_GT(range.cx, 0);
    ASSERT_GT(range.cy, 0);
    EXPECT_EQ(widget.HorizontalBar()->maximum(), range.cx);
    EXPECT_EQ(widget.VerticalBar()->maximum(), range.cy);
    EXPECT_EQ(widget.VerticalBar()->pageStep(), canvas.height());

    // Dragging the bars scrolls the view; the page follows in the picture.
    widget.VerticalBar()->setValue(range.cy / 2);
    // The horizontal bar goes to its very end, which shows that the last position of the range can
    // be reached.
    widget.HorizontalBar()->setValue(range.cx);
    guitest::Settle();
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, range.cy / 2);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, range.cx);
    EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("design-view-300-scroll-bars.png"))));
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 1000, 400)), QColor(Qt::white));

    // A view scrolled by its own messages moves the bars.
    view_.SendMessage(0x0115, 6);  // to the top
    widget.update();
    guitest::Settle();
    EXPECT_EQ(widget.VerticalBar()->value(), 0);
}

TEST_F(DesignViewScreenshot, DesktopFilesMayBeDroppedButTheProgramsOwnObjectsMayNot)
{
    gui::DesignViewWidget widget(view_, host_.Runner());
    widget.resize(400, 300);
    widget.show();
    guitest::Settle();
    // Sends the drag-enter event straight to the widget and returns its accepted flag. Nothing is
    // dropped, so the file named in the data need not exist.
    const auto entered = [&widget](const QMimeData& mime) {
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&widget, &enter);
        return enter.isAccepted();
    };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/logo.png"))});
    EXPECT_TRUE(entered(files));
    // The same file as before with the program's own format added: that format alone turns the
    // answer from yes to no.
    QMimeData both;
    both.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/logo.png"))});
    both.setData(QStringLiteral("application/x-torvanis-objects"), QByteArray("x"));
    EXPECT_FALSE(entered(both));
    QMimeData text;
    text.setText(QStringLiteral("no files"));
    EXPECT_FALSE(entered(text));
}

}  // namespace
