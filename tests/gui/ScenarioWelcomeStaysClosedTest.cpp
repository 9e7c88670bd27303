// The Welcome Menu stays closed over the document the user works on, until
// the user asks for it again.

#include <filesystem>

#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/SheetWidget.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// Long enough for the frame's deferred work to run twice.
constexpr int kTwoDeferredTicks = 3500;

TEST_F(CommandScenarioTest, TheWelcomeMenuStaysClosedOverAJobAfterInsertData)
{
    guitest::MessageBoxAnswers boxes;
    ASSERT_TRUE(StartWithExampleJob());
    guitest::Settle(kTwoDeferredTicks);
    EXPECT_EQ(WelcomeMenu(), nullptr) << "over the job it opened";

    // Data ▸ Insert Data with the job's own data file, through the import wizard.
    guitest::AnswerFileDialog(UserFolder() / "Data" / "BusinessCards.csv");
    bool wizard = false;
    guitest::WhenShown("sheet", [&](QWidget& w) {
        wizard = true;
        auto& sheet = static_cast<gui::SheetWidget&>(w);
        guitest::Settle();
        for (int page = 0; page < 8; ++page) {
            QWidget* next = guitest::Child(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
            if (!next || !next->isVisible() || !next->isEnabled())
                break;
            guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
            guitest::Settle();
        }
        guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZFINISH));
    });
    ASSERT_TRUE(PressRibbon(ID_IMPORT_DATA));
    ASSERT_TRUE(guitest::SettleUntil([&] { return wizard; }));
    guitest::Settle(kTwoDeferredTicks);
    EXPECT_EQ(WelcomeMenu(), nullptr) << "after Insert Data";
    ASSERT_NE(Document(), nullptr);

    // The user's click on its ribbon button brings it back over the job.
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    EXPECT_TRUE(WaitForWelcomeMenu());
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(CommandScenarioTest, TheWelcomeMenuStaysClosedOverAJobGivenOnTheCommandLine)
{
    guitest::MessageBoxAnswers boxes;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    guitest::Settle(kTwoDeferredTicks);
    EXPECT_EQ(WelcomeMenu(), nullptr);

    // One click on its ribbon button shows it over the job.
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    EXPECT_TRUE(WaitForWelcomeMenu());
    CloseProgram();
}

}  // namespace
