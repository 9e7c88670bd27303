// The ribbon's Welcome Menu button after the job it opened was closed.

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "gui/DialogWidget.h"

namespace {

using guitest::CommandScenarioTest;

// How the job came to be open before the user closed it.
enum class OpenedBy { WelcomeMenu, WelcomeMenuThenShownAgain, ApplicationMenu };

class WelcomeButtonScenarioTest : public CommandScenarioTest, public ::testing::WithParamInterface<OpenedBy> {};

// Each route must end with the job open and the menu gone, so the steps after the switch can be
// the same for all three.
TEST_P(WelcomeButtonScenarioTest, AfterCloseOnePressShowsTheMenu)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    switch (GetParam()) {
    case OpenedBy::WelcomeMenu:
        ASSERT_TRUE(WelcomeMenuButton("BusinessCards.hvj", "Open"));
        break;
    // The menu is closed by hand over the open job, where the first route leaves it to go away by
    // itself.
    case OpenedBy::WelcomeMenuThenShownAgain:
        ASSERT_TRUE(WelcomeMenuButton("BusinessCards.hvj", "Open"));
        ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
        ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
        ASSERT_TRUE(WaitForWelcomeMenu());
        ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Close")));
        break;
    case OpenedBy::ApplicationMenu:
        ASSERT_TRUE(WaitForWelcomeMenu());
        ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Close")));
        // The answer is set up before "Open..." brings up the file dialog.
        guitest::AnswerFileDialog(ExampleJob());
        ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
        break;
    }
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && WelcomeMenu() == nullptr; }));
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    // Leaves time for a menu that would come up by itself, so the null check below shows that the
    // press alone brings it.
    guitest::Settle(300);
    ASSERT_EQ(WelcomeMenu(), nullptr);
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    EXPECT_TRUE(WaitForWelcomeMenu())
        << guitest::ShownWindows().toStdString();
}

// Makes three tests, numbered in the order given here: the one ending in /0 opens the job from the
// Welcome Menu, /2 from the application menu.
INSTANTIATE_TEST_SUITE_P(Routes, WelcomeButtonScenarioTest,
                         ::testing::Values(OpenedBy::WelcomeMenu, OpenedBy::WelcomeMenuThenShownAgain,
                                           OpenedBy::ApplicationMenu));

}  // namespace
