// The Welcome Menu shown by the Qt host over the main window, with the jobs
// of a temporary Forms folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "app/CDravikApp.h"
#include "app/CFileProperties.h"
#include "app/CMainFrame.h"
#include "app/CStartupMenu.h"
#include "app/DesignFileListCtrl.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "GuiBuildFile.h"

namespace {

// Drives the Welcome Menu from end to end against a scratch folder: three jobs with staggered file
// times are listed, filtered, copied and inspected through the row's context menu. The folder,
// environment and profile are set up before the frame creates the menu, so that the list is built
// from them. The menu is modeless, so the test polls the host for it and works on its widgets
// directly. Context menu and dialog steps are callbacks registered before the action that opens
// the window. The later counts depend on the filter typed earlier, so the steps cannot be
// reordered.
TEST(QtWelcomeMenu, ShowsTheJobsNewestFirstAndFiltersAsTheUserTypes)
{
    // The process id keeps parallel runs apart; the removal that follows clears what an earlier
    // process with the same id may have left.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("torvanis-gui-welcome-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "user" / "Forms");
    std::ofstream(root / "user" / "Labels.tpl") << "x";
    int age = 0;
    // The files get ages of 0, 30 and 60 hours in this order. By name Business Cards would come
    // first, so the expected rows can only come from the dates.
    for (const char* name : {"Wedding Invitations.hvj", "Business Cards.hvj", "Postcards Spring.hvj"}) {
        const std::filesystem::path path = root / "user" / "Forms" / name;
        // 1,100 bytes: a size whose Kb show three decimals.
        std::ofstream(path) << "FORMS={Card.dtd,}\n" << std::string(1100 - 18, '\n');
        // The temporary stream above is already closed here, so no later write can replace the
        // time set now.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(age));
        age += 30;
    }
    // Points the home and XDG folders into the scratch folder before the host and the application
    // are created.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        ::setenv(name, (root / name).c_str(), 1);

    gui::QtUiHost host;
    platform::UiSession session(host, platform::ClockMode::Steady);
    {
        CDravikApp app;
        app.Profile().SetFolder(platform::FromOsPath((root / "settings").string()));
        app.Profile().SetRegistryKey(kCompanyName);
        app.Profile().WriteProfileString(g_SettingsSection, u"User Folder",
                                         platform::FromOsPath((root / "user").string()));
        CMainFrame frame(app);
        ASSERT_TRUE(frame.LoadFrame(127));
        frame.ShowWindow(SW_SHOW);
        gui::MainWindow window(frame, host);
        window.show();
        frame.CreateWelcomeMenu();
        ASSERT_TRUE(frame.m_StartupMenu);
        // Creating the menu does not wait for its widget, so events are processed until the host
        // lists exactly one modeless dialog.
        ASSERT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().size() == 1u; }));
        gui::DialogWidget& menu = *host.ModelessDialogs().front();
        EXPECT_EQ(menu.windowTitle(), "Welcome Menu");
        auto* list = guitest::ChildAs<QTreeWidget>(menu, guitest::ControlName(CStartupMenu::kList));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "Wedding Invitations.hvj");
        EXPECT_EQ(list->topLevelItem(2)->text(0), "Postcards Spring.hvj");
        EXPECT_EQ(list->headerItem()->text(0), "Design Files");
        EXPECT_EQ(list->headerItem()->text(1), "Date Last Modified");

        // Kept as a test artefact, not compared.
        menu.grab().save(guitest::BuildFile(QStringLiteral("welcome-menu.png")));

        // "card" matches Business Cards and Postcards Spring, so the filter ignores case and finds
        // text inside a word; Wedding Invitations drops out.
        guitest::TypeInto(menu, guitest::ControlName(CStartupMenu::kFilter), "card");
        guitest::Settle();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "Business Cards.hvj");

        // A right click on a row offers the file commands; Copy adds the copy's row.
        bool copyEnabled = false;
        guitest::WhenShown("context-menu", [&](QWidget& w) {
            auto* copy = w.findChild<QAction*>(QStringLiteral("command-%1").arg(CListCtrlContextDesign::kCopy));
            ASSERT_TRUE(copy);
            // Read before triggering, because a disabled QAction ignores trigger().
            copyEnabled = copy->isEnabled();
            w.grab().save(guitest::BuildFile(QStringLiteral("welcome-menu-context.png")));
            copy->trigger();
        });
        // Emits the signal directly in place of a mouse event; visualItemRect gives viewport
        // coordinates.
        Q_EMIT list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(0)).center());
        guitest::Settle();
        EXPECT_TRUE(copyEnabled);
        // The filter is still on and the copy's name contains "card" too, so 2 rows become 3, with
        // the copy last.
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(2)->text(0), "Copy Business Cards.hvj");
        EXPECT_TRUE(std::filesystem::exists(root / "user" / "Forms" / "Copy Business Cards.hvj"));

        // Properties of a row show its file's size as the file-size texts write it.
        QString sizeText;
        guitest::WhenShown("context-menu", [&](QWidget& w) {
            auto* properties =
                w.findChild<QAction*>(QStringLiteral("command-%1").arg(CListCtrlContextDesign::kProperties));
            ASSERT_TRUE(properties);
            // Registered inside the menu callback, ahead of the trigger that opens the dialog.
            guitest::WhenShown("dialog-1057", [&](QWidget& dialog) {
                if (auto* size = guitest::ChildAs<QLabel>(dialog, guitest::ControlName(CFileProperties::kSizeId)))
                    sizeText = size->text();
                guitest::ClickOn(dialog, guitest::ControlName(IDOK));
            });
            properties->trigger();
        });
        Q_EMIT list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(0)).center());
        guitest::Settle();
        // 1100 / 1024 = 1.07421..., shown with three decimals as 1.074.
        EXPECT_EQ(sizeText, "1.074 Kb");

        // The menu goes before its frame; leaving the block then destroys the window, the frame
        // and the application in that order.
        frame.m_StartupMenu->DestroyWindow();
        guitest::Settle();
        frame.DestroyWindow();
    }
    SetMainFrame(nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
