// The frame's rulers in the Qt host along a real design view's edges: they
// paint their scale, and follow the view's zoom and scroll. The screenshot
// is written beside the build.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "gui/RulerWidget.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/FixtureForm.h"
#include "view/ViewCommandIds.h"
#include "workspace/SettingsSection.h"

namespace {

class QtRulers : public ::testing::Test {
protected:
    QtRulers() : session_(host_, platform::ClockMode::Steady)
    {
        root_ = std::filesystem::temp_directory_path() / ("torvanis-gui-rulers-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "user" / "Forms");
        std::filesystem::create_directories(root_ / "user" / "Images");
        std::ofstream(root_ / "user" / "Labels.tpl") << "x";
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::setenv(name, (root_ / name).c_str(), 1);
        app_.Profile().SetFolder(platform::FromOsPath((root_ / "settings").string()));
        app_.Profile().SetRegistryKey(kCompanyName);
        app_.Profile().WriteProfileString(g_SettingsSection, u"User Folder",
                                          platform::FromOsPath((root_ / "user").string()));
    }
    ~QtRulers() override
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root_);
    }

    // Pixels of the ruler that are not the band's face colour.
    static int Marked(const QImage& image)
    {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const QColor faceColour(GetRValue(face), GetGValue(face), GetBValue(face));
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != faceColour;
        return count;
    }

    std::filesystem::path root_;
    gui::QtUiHost host_;
    platform::UiSession session_;
    CDravikApp app_;
};

TEST_F(QtRulers, RulersPaintBesideTheViewAndFollowZoomAndScroll)
{
    CMainFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    frame.m_Workspace.m_Preferences.OptionWords[0] |= Preferences_record::kShowRuler;
    frame.m_Workspace.m_Preferences.OptionWords[0] &= ~(0xFu << 16);  // inches
    frame.m_Workspace.m_Preferences.OptionWords[1] &= ~0x3u;          // top and left
    CChildFrame child;
    ASSERT_EQ(child.OnCreate(&frame, 1), 0);
    child.SetWindowText(u"Card.dtd");
    CDravikDoc doc;
    fixture_form::BuildFixtureForm(doc, platform::FromOsPath((root_ / "user" / "Images" / "picture.png").string()));
    CDravikView view;
    ASSERT_TRUE(view.Create(&child, 59648));
    view.SetDocument(&doc);
    child.SetActiveView(&view);
    frame.m_MdiTabs.push_back(&child);
    frame.MDIActivate(&child);
    view.zoomScroll.SetZoomStep(4);
    frame.ShowRulers(false);
    frame.RouteCommand(ID_RULER_VERTICAL_LEFT);
    frame.RouteCommand(ID_RULER_HORIZONTAL_TOP);
    ASSERT_TRUE(frame.m_HorizontalRuler.visible);

    gui::MainWindow window(frame, host_);
    window.resize(900, 700);
    window.show();
    guitest::Settle();
    window.Refresh();
    guitest::Settle();

    gui::RulerWidget* across = window.Ruler(frame.m_HorizontalRuler.id);
    gui::RulerWidget* down = window.Ruler(frame.m_VerticalRuler.id);
    ASSERT_TRUE(across && down);
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(down->isVisible());
    gui::DesignViewWidget* design = nullptr;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (auto* widget = dynamic_cast<gui::DesignViewWidget*>(child))
            design = widget;
    ASSERT_TRUE(design);
    // Above the view and at its left, in the form window, each as long as the view.
    const QRect viewArea(design->mapTo(&window, QPoint()), design->size());
    const QRect acrossArea(across->mapTo(&window, QPoint()), across->size());
    const QRect downArea(down->mapTo(&window, QPoint()), down->size());
    EXPECT_EQ(acrossArea.bottom() + 1, viewArea.top());
    EXPECT_EQ(acrossArea.left(), viewArea.left());
    EXPECT_EQ(acrossArea.width(), viewArea.width());
    EXPECT_EQ(downArea.right() + 1, viewArea.left());
    EXPECT_EQ(downArea.top(), viewArea.top());
    EXPECT_EQ(downArea.height(), viewArea.height());
    EXPECT_EQ(across->height(), frame.m_HorizontalRulerBar.CalcFixedLayout(2));
    const QImage at100 = across->grab().toImage();
    EXPECT_GT(Marked(at100), 200);  // the printable part, the ticks and the numbers
    const double major100 = frame.m_HorizontalRulerBar.Scale().major;
    EXPECT_NEAR(major100, across->logicalDpiX(), 1e-6);  // an inch at 100 %

    view.OnCmdMsg(ID_ZOOM_200, 0, nullptr);
    design->update();
    EXPECT_TRUE(guitest::SettleUntil([&] {
        window.Refresh();
        return std::abs(frame.m_HorizontalRulerBar.Scale().major - 2 * major100) < 1e-6;
    })) << frame.m_HorizontalRulerBar.Scale().major;
    const QImage at200 = across->grab().toImage();
    EXPECT_NE(at100, at200);

    // The page is as wide as the window at 300 %: both rulers move with a scroll.
    view.OnCmdMsg(ID_ZOOM_300, 0, nullptr);
    design->update();
    EXPECT_TRUE(guitest::SettleUntil([&] {
        window.Refresh();
        return std::abs(frame.m_HorizontalRulerBar.Scale().major - 3 * major100) < 1e-6;
    }));
    // The scroll ranges follow the zoom when the view paints.
    EXPECT_TRUE(guitest::SettleUntil([&] {
        return design->HorizontalBar()->maximum() >= 120 && design->VerticalBar()->maximum() >= 80;
    }));
    const QImage acrossBefore = across->grab().toImage();
    const QImage downBefore = down->grab().toImage();
    design->HorizontalBar()->setValue(120);
    design->VerticalBar()->setValue(80);
    guitest::Settle();
    ASSERT_EQ(view.zoomScroll.GetScrollPosition().x, 120);
    ASSERT_EQ(view.zoomScroll.GetScrollPosition().y, 80);
    // The view settles its scroll bars when it paints; the rulers follow at a
    // later refresh, however long the paint takes on a busy machine.
    EXPECT_TRUE(guitest::SettleUntil([&] {
        window.Refresh();
        return frame.m_HorizontalRulerBar.ScrollPosition() == view.zoomScroll.GetScrollPosition().x
            && frame.m_VerticalRulerBar.ScrollPosition() == view.zoomScroll.GetScrollPosition().y;
    }));
    guitest::Settle();
    EXPECT_NE(acrossBefore, across->grab().toImage());
    EXPECT_NE(downBefore, down->grab().toImage());
    EXPECT_EQ(frame.m_HorizontalRulerBar.ScrollPosition(), view.zoomScroll.GetScrollPosition().x);
    EXPECT_EQ(frame.m_VerticalRulerBar.ScrollPosition(), view.zoomScroll.GetScrollPosition().y);
    // Along the view's edges the scales need no shift.
    EXPECT_EQ(frame.m_HorizontalRulerBar.ViewOffset(), 0);
    EXPECT_EQ(frame.m_VerticalRulerBar.ViewOffset(), 0);
    const QString shot = guitest::BuildFile(QStringLiteral("main-window-rulers.png"));
    EXPECT_TRUE(window.grab().save(shot)) << shot.toStdString();

    // The side command moves the horizontal ruler under the view.
    frame.RouteCommand(ID_RULER_HORIZONTAL_BOTTOM);
    window.Refresh();
    guitest::Settle();
    EXPECT_EQ(across->mapTo(&window, QPoint()).y(), design->mapTo(&window, QPoint(0, design->height())).y());
    EXPECT_EQ(across->mapTo(&window, QPoint()).x(), design->mapTo(&window, QPoint()).x());

    frame.m_MdiTabs.clear();
    window.close();
}

}  // namespace
