// A job opened while another is open: the Welcome Menu and the recent files
// offer to close the open job, and the chosen one opens in its place.

#include <QMdiArea>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "gui/MainWindow.h"
#include "workspace/Workspace.h"

namespace {

using guitest::CommandScenarioTest;

TEST_F(CommandScenarioTest, ASecondJobOpensInPlaceOfTheOpenOneWhenTheUserAgrees)
{
    recordCount_ = 20;
    QStringList asked;
    guitest::MessageBoxAnswers answers([&](const QString& text) {
        if (text.contains(QStringLiteral("Close it and open")))
            asked << text;
        // The first question is declined, every later one taken.
        return text.contains(QStringLiteral("Close it and open")) && asked.size() == 1 ? QStringLiteral("No")
                                                                                       : QString();
    });
    std::filesystem::copy_file(ExampleJob(), ExampleJob().parent_path() / "CardsCopy.hvj");
    ASSERT_TRUE(StartWithExampleJob());
    const auto openJob = [&] {
        const CVplJob* job = Frame().m_Workspace.m_VplJob;
        return job ? QString::fromStdU16String(job->name) : QString();
    };
    ASSERT_EQ(openJob(), QStringLiteral("BusinessCards"));

    // From the Welcome Menu: declined, the open job stays; agreed, the other opens.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
        ASSERT_TRUE(WelcomeMenuButton(QStringLiteral("CardsCopy.hvj"), QStringLiteral("Open")));
        ASSERT_TRUE(guitest::SettleUntil([&] { return asked.size() == round; })) << answers.Texts().join("\n").toStdString();
        guitest::Settle(200);
        EXPECT_EQ(openJob(), round == 1 ? QStringLiteral("BusinessCards") : QStringLiteral("CardsCopy"));
        ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
        EXPECT_EQ(Frame().m_FormWindows.size(), 1u);
    }
    EXPECT_TRUE(asked.first().contains(QStringLiteral("'BusinessCards'"))) << asked.first().toStdString();

    // From the recent files of the application menu.
    ASSERT_TRUE(ChooseFromApplicationMenu(QStringLiteral("2 BusinessCards.hvj"), QStringLiteral("Recent Files")));
    ASSERT_TRUE(guitest::SettleUntil([&] { return openJob() == QStringLiteral("BusinessCards") && ViewWidget() != nullptr; }));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(Frame().m_FormWindows.size(), 1u);
    EXPECT_FALSE(answers.Texts().join("\n").contains(QStringLiteral("already open"))) << answers.Texts().join("\n").toStdString();
}

}  // namespace
