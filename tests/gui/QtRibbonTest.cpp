// The ribbon in the Qt host: the font gallery shows the installed families
// with the standard PostScript families placed among them; the position and
// size boxes show what the frame's edit boxes hold and hand typed values back
// before their command goes.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "GuiTestSupport.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "platform/files/Path.h"
#include "platform/ui/UiSession.h"
#include "view/ViewCommandIds.h"
#include "workspace/SettingsSection.h"

namespace {

// Runs `check` on a shown main window of a frame whose folders lie in a
// fresh temporary tree.
void WithMainWindow(const std::function<void(CMainFrame&, gui::MainWindow&)>& check)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("torvanis-gui-ribbon-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "user" / "Forms");
    std::ofstream(root / "user" / "Labels.tpl") << "x";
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
        gui::MainWindow window(frame, host);
        window.show();
        guitest::Settle();
        check(frame, window);
        SetMainFrame(nullptr);
    }
    std::filesystem::remove_all(root);
}

TEST(QtRibbon, FontGalleryShowsTheInstalledAndStandardFamilies)
{
    WithMainWindow([](CMainFrame&, gui::MainWindow& window) {
        QComboBox* gallery = window.RibbonCombo(ID_SELECT_FONT);
        ASSERT_TRUE(gallery);
        EXPECT_GE(gallery->findText("Helvetica"), 0);
        EXPECT_GE(gallery->findText("Liberation Serif"), 0);
        EXPECT_EQ(gallery->currentText(), "Helvetica");
        // A family's name shows whole in the box and in its list.
        const int name = gallery->fontMetrics().horizontalAdvance(QStringLiteral("Liberation Serif"));
        EXPECT_GT(gallery->lineEdit()->width(), name);
        EXPECT_GT(gallery->view()->minimumWidth(), name);
    });
}

TEST(QtRibbon, PositionAndSizeBoxesShowTheFramesTextsAndSendTypedValues)
{
    WithMainWindow([](CMainFrame& frame, gui::MainWindow& window) {
        for (const UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT}) {
            SCOPED_TRACE(id);
            QLineEdit* edit = window.RibbonEdit(id);
            ASSERT_TRUE(edit);
            RibbonEditBox* model = frame.m_Ribbon.FindEdit(id);
            ASSERT_TRUE(model);
            model->text = u"1.250";
            window.Refresh();
            EXPECT_EQ(edit->text(), QStringLiteral("1.250"));
            edit->setText(QStringLiteral("2"));
            edit->setModified(true);  // as the user's typing does
            Q_EMIT edit->editingFinished();
            EXPECT_EQ(model->text, u"2");
        }
    });
}

}  // namespace
