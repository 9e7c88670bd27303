// File, Exit and Ctrl+Q end the program with the example job open: changed
// pages are offered once in "Verify Saving Pages", where Close keeps the
// program running with the change still there.

#include <QAbstractButton>
#include <QApplication>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"

namespace {

struct ExitCase {
    const char* name;
    bool byKey;          // Ctrl+Q, else File, Exit
    bool changed;        // the user moved everything a step first
    const char* answer;  // the button of "Verify Saving Pages"; nullptr: it must not show
    bool ends;
};

void PrintTo(const ExitCase& exitCase, std::ostream* out) { *out << exitCase.name; }

const ExitCase kExitCases[] = {
    {"MenuWithoutChanges", false, false, nullptr, true},
    {"KeyWithoutChanges", true, false, nullptr, true},
    {"MenuDiscard", false, true, "Discard", true},
    {"KeySave", true, true, "Save", true},
    {"MenuClose", false, true, "Close", false},
};

class ExitScenarioTest : public guitest::CommandScenarioTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    ExitScenarioTest() { recordCount_ = 10; }

    // Exit by the case's route, pressing `answer` in "Verify Saving Pages" (counted in `asked`).
    void Exit(const char* answer, int& asked)
    {
        // Without an answer the question must not come: a dialog left open keeps the frame.
        if (answer)
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD), [answer, &asked](QWidget& dialog) {
                ++asked;
                if (QAbstractButton* button = ButtonByCaption(dialog, answer))
                    button->click();
            });
        if (GetParam().byKey)
            PressKey(Qt::Key_Q, Qt::ControlModifier);
        else
            ASSERT_TRUE(ChooseFromApplicationMenu("Exit"));
        guitest::Settle(300);
    }
};

TEST_P(ExitScenarioTest, ExitEndsTheProgramAskingOnceAboutChangedPages)
{
    // No reopen check: the scenario ends the program itself, its answers deciding what is saved.
    const ExitCase& exitCase = GetParam();
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    int ended = 0;
    Window().SetProgramEnd([&ended] { ++ended; });
    const std::filesystem::path page = UserFolder() / "Forms" / "BusinessCard.dtd";
    const auto before = std::filesystem::last_write_time(page);
    if (exitCase.changed) {
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Right);
        ASSERT_TRUE(Document()->IsModified());
    }

    int asked = 0;
    Exit(exitCase.answer, asked);
    EXPECT_EQ(asked, exitCase.answer ? 1 : 0) << guitest::ShownWindows().toStdString();
    EXPECT_EQ(Frame().IsWindow(), !exitCase.ends);
    EXPECT_EQ(Window().isVisible(), !exitCase.ends);
    EXPECT_EQ(ended, exitCase.ends ? 1 : 0);
    const bool saved = exitCase.answer && std::string(exitCase.answer) == "Save";
    EXPECT_EQ(std::filesystem::last_write_time(page) != before, saved);
    if (exitCase.ends)
        return;

    // Nothing was lost: the change is still there, and the next Exit asks again.
    ASSERT_TRUE(Document());
    EXPECT_TRUE(Document()->IsModified());
    asked = 0;
    Exit("Discard", asked);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Frame().IsWindow());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(std::filesystem::last_write_time(page), before);
}

INSTANTIATE_TEST_SUITE_P(Routes, ExitScenarioTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
