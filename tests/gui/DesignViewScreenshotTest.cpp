// The design view of the fixture form in the Qt host, at 100 % and 200 %
// zoom and scrolled; the screenshots are written beside the build.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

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

namespace {

// The frame's workspace is in place before the document and gone after it.
struct DesignViewFrame {
    DesignViewFrame()
    {
        root = std::filesystem::temp_directory_path() / ("torvanis-gui-view-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        frame.m_Workspace.UserFolder = platform::FromOsPath(root.string() + "/");
        frame.m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowImages;
        SetMainFrame(&frame);
    }
    ~DesignViewFrame()
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    CMainFrame frame;
};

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
    const double scale = view.GetZoomFactor() * widget.logicalDpiX() / 300.0;
    return {static_cast<int>(CDravikView::kPageMarginPixels - view.GetScrollPosition().x + x * scale),
            static_cast<int>(CDravikView::kPageMarginPixels - view.GetScrollPosition().y + y * scale)};
}

TEST_F(DesignViewScreenshot, TheFixtureFormShowsAtOneAndTwoHundredPercentAndScrolls)
{
    gui::DesignViewWidget widget(view_, host_.Runner());
    widget.resize(640, 420);
    view_.SetZoomStep(4);
    widget.show();
    guitest::Settle();
    ASSERT_FALSE(widget.Picture().isNull());
    EXPECT_TRUE(widget.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/design-view-100.png")));
    // The box's blue frame at its top-left corner, white paper inside it.
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 62, 250)), QColor(30, 60, 200));
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 200, 300)), QColor(Qt::white));

    view_.SetZoomStep(5);
    widget.update();
    guitest::Settle();
    // Two wheel notches down and one across with Shift.
    for (const auto& [delta, keys] : {std::pair{-240, Qt::NoModifier}, std::pair{-120, Qt::ShiftModifier}}) {
        QWheelEvent wheel(QPointF(300, 200), widget.mapToGlobal(QPointF(300, 200)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &wheel);
    }
    guitest::Settle();
    EXPECT_EQ(view_.GetScrollPosition().y, 2 * CDravikView::kWheelStepPixels);
    EXPECT_EQ(view_.GetScrollPosition().x, CDravikView::kWheelStepPixels);
    EXPECT_TRUE(widget.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/design-view-200-scrolled.png")));
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 62, 250)), QColor(30, 60, 200));
    EXPECT_EQ(widget.Picture().pixelColor(PixelOfDot(widget, view_, 200, 300)), QColor(Qt::white));
}

}  // namespace
