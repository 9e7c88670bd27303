// View PDF follows Create PDF: greyed while the form has no PDF, ready once
// a run has written one, wherever the user saved it.

#include <QAbstractButton>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"

namespace {

using guitest::CommandScenarioTest;

TEST_F(CommandScenarioTest, ViewPdfIsReadyOnceCreatePdfWroteThePdf)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WelcomeMenuButton("BusinessCards.hvj", "Open"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    QAbstractButton* view = Window().RibbonButton(ID_VIEW_CURRENT_PDF);
    ASSERT_TRUE(view);
    guitest::Settle(100);
    EXPECT_FALSE(view->isEnabled()) << "no PDF written yet";

    guitest::AnswerFileDialog(Root() / "cards.pdf");
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
        << answers.Texts().join("\n").toStdString();
    ASSERT_TRUE(std::filesystem::exists(Root() / "cards.pdf"));
    EXPECT_TRUE(guitest::SettleUntil([&] { return view->isEnabled(); }));
}

}  // namespace
