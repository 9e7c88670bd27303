// The main window's framework services: the windows dialog brings the chosen
// form window to the front, and the pane layout outlives the window.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDockWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QTabBar>
#include <QMdiSubWindow>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CMainFrameSettingsPanes.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "platform/files/Path.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowsDialog.h"
#include "workspace/SettingsSection.h"
#include "GuiBuildFile.h"

namespace {

// Gives each test an application whose settings and user folder lie in a scratch folder. Member
// order matters: session_ is built on host_, so host_ must be declared before it, and app_,
// declared last, is destroyed first.
class QtFrameWindows : public ::testing::Test {
protected:
    QtFrameWindows() : session_(host_, platform::ClockMode::Steady)
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("torvanis-gui-windows-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "user" / "Forms");
        std::ofstream(root_ / "user" / "Labels.tpl") << "x";
        // Points the home and XDG folders into the scratch folder, one subfolder per variable, so
        // that lookups through them do not reach the real user's files. The values stay set for
        // the rest of the process.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::setenv(name, (root_ / name).c_str(), 1);
        // The profile gets its folder and key before the first value is written to it.
        app_.Profile().SetFolder(platform::FromOsPath((root_ / "settings").string()));
        app_.Profile().SetRegistryKey(kCompanyName);
        app_.Profile().WriteProfileString(
            g_SettingsSection, u"User Folder", platform::FromOsPath((root_ / "user").string()));
    }
    ~QtFrameWindows() override
    {
        // The frames are locals of the tests and no longer exist when this runs, so the global
        // pointer must not keep one.
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    gui::QtUiHost host_;
    platform::UiSession session_;
    CDravikApp app_;
};

TEST_F(QtFrameWindows, WindowsDialogBringsTheChosenFormWindowToTheFront)
{
    CMainFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    frame.ShowWindow(SW_SHOW);
    // Declared after the frame, so the views and child frames are destroyed before the frame they
    // belong to.
    CChildFrame children[2];
    CView views[2];
    const char16_t* titles[] = {u"card.dtd", u"back.dtd"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(children[i].OnCreate(&frame, 1 + i), 0);
        children[i].SetWindowText(titles[i]);
        ASSERT_TRUE(views[i].Create(&children[i], 59648));
        children[i].SetActiveView(&views[i]);
        frame.m_MdiTabs.push_back(&children[i]);
    }
    // "back.dtd" is made active before the Qt window is built, which must then open with it in
    // front. Choosing "card.dtd" later is therefore a real change.
    frame.MDIActivate(&children[1]);
    gui::MainWindow window(frame, host_);
    window.show();
    guitest::Settle();
    ASSERT_TRUE(window.MdiArea().currentSubWindow());
    EXPECT_EQ(window.MdiArea().currentSubWindow()->windowTitle(), "back.dtd");

    int listed = 0;
    // Must be registered before the button is clicked, since the click opens the dialog modally.
    // If the list is not found, the dialog is cancelled so that the modal loop still ends.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(platform::WindowsDialog::kTemplateId), [&](QWidget& w) {
        auto* list = guitest::ChildAs<QListWidget>(w, guitest::ControlName(platform::WindowsDialog::kListId));
        if (!list) {
            guitest::ClickOn(w, guitest::ControlName(IDCANCEL));
            return;
        }
        listed = list->count();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        guitest::Settle();
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("windows-dialog.png")));
        guitest::ClickOn(w, guitest::ControlName(platform::WindowsDialog::kActivateId));
    });
    QAbstractButton* button = window.RibbonButton(ID_WINDOW_MANAGER);
    ASSERT_TRUE(button);
    button->click();
    guitest::Settle();
    EXPECT_EQ(listed, 2);
    // Checked on both sides: the frame's active child and the Qt area's current window have to
    // agree.
    EXPECT_EQ(frame.MDIGetActive(), &children[0]);
    ASSERT_TRUE(window.MdiArea().currentSubWindow());
    EXPECT_EQ(window.MdiArea().currentSubWindow()->windowTitle(), "card.dtd");

    // A tab the user picks is reported to the frame with its index.
    auto* tabs = window.MdiArea().findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    // The tab is found by its text, so the test does not depend on the order of the Qt tabs.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == "back.dtd")
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    guitest::Settle();
    EXPECT_EQ(frame.MDIGetActive(), &children[1]);
    // The index is the position in m_MdiTabs, where "back.dtd" was added second, hence 1.
    EXPECT_EQ(frame.m_CurrentTab, 1);

    // The list holds plain pointers to the local child frames, which go away before the frame
    // does.
    frame.m_MdiTabs.clear();
    window.close();
}

TEST_F(QtFrameWindows, PaneLayoutIsKeptOnCloseAndPutBackAtTheNextStart)
{
    {
        // The first start has its own block, so its window and frame are destroyed before the
        // second start. Only app_ with its profile carries over.
        CMainFrame frame(app_);
        ASSERT_TRUE(frame.LoadFrame(127));
        frame.ShowWindow(SW_SHOW);
        frame.m_DataPane.visible = true;
        gui::MainWindow window(frame, host_);
        window.show();
        guitest::Settle();
        QDockWidget* data = window.Pane(frame.m_DataPane.id);
        ASSERT_TRUE(data);
        data->setFloating(true);
        data->setGeometry(120, 90, 321, 234);
        guitest::Settle();
        window.close();
        EXPECT_FALSE(frame.IsWindow());
    }
    const auto saved = app_.Profile().GetProfileBinary(kPaneLayoutSection, u"Layout");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->empty());

    CMainFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    frame.ShowWindow(SW_SHOW);
    // Visibility is set by the test again, so what the saved layout has to restore is the floating
    // state and the size of 321 by 234. The position is not compared.
    frame.m_DataPane.visible = true;
    gui::MainWindow window(frame, host_);
    window.show();
    guitest::Settle();
    QDockWidget* data = window.Pane(frame.m_DataPane.id);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isFloating());
    EXPECT_EQ(data->size(), QSize(321, 234));
    window.close();
}

}  // namespace
