// Create PDF from the ribbon writes what the Welcome Menu's Create PDF writes.

#include <QMdiArea>

#include "GuiTestSupport.h"
#include "gui/MainWindow.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/FormWindows.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace {

using guitest::CommandScenarioTest;

// Converted to an OS path so that it compares directly with the paths the test builds.
std::filesystem::path LastPdf(CMainFrame& frame)
{
    return platform::ToOsPath(frame.m_Workspace.LastPDFPath);
}

// The answerer's texts only accumulate, so this is a running total: the waits below expect 1 after
// the Welcome Menu's run, then 2 and 3.
int WrittenCount(const guitest::MessageBoxAnswers& answers)
{
    return static_cast<int>(answers.Texts().filter("written successfully").size());
}

TEST_F(CommandScenarioTest, RibbonCreatePdfWritesTheWelcomeMenusPdfUnderTheTypedName)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WelcomeMenuButton("BusinessCards.hvj", "Create PDF"));
    // The menu must be back as well, since round 1 opens the job from it.
    ASSERT_TRUE(guitest::WaitLong([&] { return WrittenCount(answers) == 1 && WelcomeMenu() != nullptr; }))
        << answers.Texts().join("\n").toStdString();
    const std::filesystem::path welcomePdf = Root() / "welcome.pdf";
    // Copied aside because the last path moves on with later runs, while both rounds compare
    // against this first PDF.
    std::filesystem::copy_file(LastPdf(Frame()), welcomePdf);
    // Ten cards a sheet.
    EXPECT_EQ(guitest::PdfPageCount(welcomePdf), recordCount_ / 10);

    // Freshly opened, and opened again from the application menu after its window was closed.
    for (int round = 1; round <= 2; ++round) {
        if (round == 1) {
            ASSERT_TRUE(WelcomeMenuButton("BusinessCards.hvj", "Open"));
        } else {
            // Set before the menu click, which is what brings the dialog up.
            guitest::AnswerFileDialog(ExampleJob());
            ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
        }
        ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
        // A name of the user's own, in another folder than the proposed one.
        const std::filesystem::path typed = Root() / ("ribbon-" + std::to_string(round) + ".pdf");
        guitest::AnswerFileDialog(typed);
        ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
        // Round 1 waits for the second success message, round 2 for the third.
        ASSERT_TRUE(guitest::WaitLong([&] { return WrittenCount(answers) == round + 1; }))
            << answers.Texts().join("\n").toStdString();
        // Shows that the typed name, not the proposed one, was used.
        EXPECT_EQ(LastPdf(Frame()), typed);
        EXPECT_EQ(guitest::PdfPageCount(typed), recordCount_ / 10);
        EXPECT_EQ(guitest::PdfFirstPageText(typed), guitest::PdfFirstPageText(welcomePdf));
        ASSERT_TRUE(ChooseFromApplicationMenu("Close")) << "round " << round;
        // The old window must be gone, or the next round's wait for a design view would be met by
        // the closed job's view.
        ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }));
    }
}

}  // namespace
