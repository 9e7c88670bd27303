// The ribbon's font gallery in the Qt host: the installed families with the
// standard PostScript families placed among them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QComboBox>

#include "GuiTestSupport.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "platform/files/Path.h"
#include "platform/ui/UiSession.h"
#include "workspace/SettingsSection.h"

namespace {

TEST(QtRibbonFontGallery, ShowsTheInstalledAndStandardFamilies)
{
    // The process number in the folder name keeps test processes that run at the same time out of
    // each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("torvanis-gui-fonts-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left; a missing folder is
    // no error here.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "user" / "Forms");
    std::ofstream(root / "user" / "Labels.tpl") << "x";
    // Set before the host and the application exist, so that whatever they look up through these
    // variables lies in the temporary tree. The last argument, 1, replaces values already set;
    // HOME, for example, becomes the HOME entry under root.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        ::setenv(name, (root / name).c_str(), 1);
    gui::QtUiHost host;
    platform::UiSession session(host, platform::ClockMode::Steady);
    {
        CDravikApp app;
        app.Profile().SetFolder(platform::FromOsPath((root / "settings").string()));
        app.Profile().SetRegistryKey(kCompanyName);
        // The user folder has to be in the profile before the frame is built and loaded.
        app.Profile().WriteProfileString(g_SettingsSection, u"User Folder",
                                         platform::FromOsPath((root / "user").string()));
        CMainFrame frame(app);
        ASSERT_TRUE(frame.LoadFrame(127));
        gui::MainWindow window(frame, host);
        window.show();
        guitest::Settle();
        QComboBox* gallery = window.RibbonCombo(ID_SELECT_FONT);
        ASSERT_TRUE(gallery);
        // findText gives -1 for a missing entry, so any index from 0 up means that the family is
        // listed.
        EXPECT_GE(gallery->findText("Helvetica"), 0);
        EXPECT_GE(gallery->findText("Liberation Serif"), 0);
        EXPECT_EQ(gallery->currentText(), "Helvetica");
        // Drops the global pointer while the frame still exists; the frame is destroyed at the end
        // of this block, before the folder is removed.
        SetMainFrame(nullptr);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
