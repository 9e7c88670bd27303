// The main window's title names the open job beside the form shown, and
// the form alone once the job is closed and a lone form is open.

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"

namespace {

using guitest::CommandScenarioTest;

TEST_F(CommandScenarioTest, TheTitleNamesTheOpenJobAndItsForm)
{
    recordCount_ = 3;
    guitest::MessageBoxAnswers answers([](const QString&) { return QStringLiteral("No"); });
    ASSERT_TRUE(StartWithExampleJob());
    guitest::Settle(400);
    const QString title = Window().windowTitle();
    EXPECT_TRUE(title.startsWith("BusinessCards.hvj - BusinessCard.dtd - ")) << title.toStdString();
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    guitest::Settle(400);
    EXPECT_FALSE(Window().windowTitle().contains("BusinessCards")) << Window().windowTitle().toStdString();
}

}  // namespace
