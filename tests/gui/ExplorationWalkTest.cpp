// A seeded random walk through the window from three starts: the example
// job, a new blank job and a two-sided job from the template wizard. The
// walk ends with a last Save and ends clean: nothing thrown, no window that
// cannot be answered, every file it saved reads back, after each save the
// forms the window holds are what their files hold, every file it never
// saved unchanged byte for byte, and the main window still closes.
//
// CI walks a few hundred steps on the fixed seeds below. A longer walk:
//   TORVANIS_WALK_MINUTES=30 gui_tests --gtest_filter='ExplorationWalk*'
// (minutes for each walk), TORVANIS_WALK_STEPS=N for N steps, and
// TORVANIS_WALK_SEED=S to replay one seed (filter to one case, e.g.
// ExplorationWalk/*/ExampleJobSeed2); TORVANIS_WALK_CHECK_FORMS=1 compares
// the unmarked forms with their files after every step, not only a save's.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <QElapsedTimer>
#include <QTest>

#include "CardWizardRoute.h"
#include "ExplorationWalk.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CDravikApp.h"
#include "gui/DesignViewWidget.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "model/ProgramEnd.h"
#include "platform/printer/PagePrinter.h"
#include "platform/ui/Messages.h"
#include "wizard/CIdentifyProject.h"
#include "xserver/XDisplay.h"

namespace {

constexpr int kExplorationWalkSteps = 150;

struct ExplorationWalkCase {
    const char* start;
    unsigned seed;
};

// The seeds CI walks: a few hundred steps from each start.
constexpr ExplorationWalkCase kExplorationWalkCases[] = {
    {"ExampleJob", 1}, {"ExampleJob", 2}, {"ExampleJob", 3}, {"NewBlankJob", 1},
    {"NewBlankJob", 2}, {"TwoSidedJob", 1}, {"TwoSidedJob", 2}, {"TwoSidedJob", 3},
};

// A printer that takes no job: a walk prints nothing on a real queue.
class ExplorationWalkPrinter final : public platform::PagePrinter {
public:
    std::unique_ptr<platform::PrintedDocument> StartDocument(const platform::PrintPaper&, const std::string&) override
    {
        return nullptr;
    }
};

// While it lives, the program runs in the test's own folders: a relative name
// typed into a field lands under them, and a viewer it starts is a stand-in.
class ExplorationWalkSandbox {
public:
    explicit ExplorationWalkSandbox(const std::filesystem::path& root)
        : oldFolder_(std::filesystem::current_path()), oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        const std::filesystem::path bin = root / "walk-bin";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(root / "walk-work");
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
        std::filesystem::current_path(root / "walk-work");
    }
    ~ExplorationWalkSandbox()
    {
        std::error_code ignored;
        std::filesystem::current_path(oldFolder_, ignored);
        ::setenv("PATH", oldPath_.c_str(), 1);
    }

private:
    std::filesystem::path oldFolder_;
    std::string oldPath_;
};

int ExplorationWalkSetting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

class ExplorationWalkTest : public guitest::CardWizardScenarioTest,
                            public ::testing::WithParamInterface<ExplorationWalkCase> {
protected:
    ExplorationWalkTest() { recordCount_ = 40; }

    // On the X server the window manager maps and activates the window in
    // its own time: the walk's input waits until the window is there to take it.
    bool ShownOnTheDisplay()
    {
        if (!guitest::OnXDisplay())
            return true;
        Window().activateWindow();
        return QTest::qWaitForWindowExposed(&Window(), 60000) && QTest::qWaitForWindowActive(&Window(), 60000)
               && guitest::WaitLong([&] { return ViewWidget()->isVisible() && !ViewWidget()->visibleRegion().isEmpty(); });
    }

    bool Start(const std::string& start)
    {
        if (!StartWithPdfModule())
            return false;
        guitest::MessageBoxAnswers answers;
        if (start == "ExampleJob") {
            if (!WelcomeMenuButton(QStringLiteral("BusinessCards.hvj"), QStringLiteral("Open"))) {
                startFault_ = "the Welcome Menu's Open was not pressed";
                return false;
            }
            if (!guitest::WaitLong([&] { return ViewWidget() != nullptr; })) {
                startFault_ = "no view after Open";
                return false;
            }
            if (!ShownOnTheDisplay()) {
                startFault_ = "the window was not shown and active on the display";
                return false;
            }
            return true;
        }
        if (start == "NewBlankJob") {
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
                guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kWidth), "3.5");
                guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kHeight), "2");
                guitest::ClickOn(dialog, guitest::ControlName(IDOK));
            });
            return PressRibbon(ID_CREATE_NEW_JOB) && guitest::SettleUntil([&] { return ViewWidget() != nullptr; });
        }
        if (!WaitForWelcomeMenu())
            return false;
        RunCardWizard(true, UserFolder() / "Data" / "BusinessCards.csv");
        return ViewWidget() != nullptr;
    }

    std::string startFault_;
};

TEST_P(ExplorationWalkTest, EndsClean)
{
    const ExplorationWalkCase& walkCase = GetParam();
    const unsigned seed = static_cast<unsigned>(ExplorationWalkSetting("TORVANIS_WALK_SEED", static_cast<int>(walkCase.seed)));
    const int minutes = ExplorationWalkSetting("TORVANIS_WALK_MINUTES", 0);
    const int steps = ExplorationWalkSetting("TORVANIS_WALK_STEPS", minutes > 0 ? 0 : kExplorationWalkSteps);
    ExplorationWalkSandbox sandbox(Root());
    ASSERT_TRUE(Start(walkCase.start)) << startFault_ << guitest::ShownWindows().toStdString();
    ExplorationWalkPrinter printer;
    platform::PagePrinter* const realPrinter = App().m_Printer;
    App().m_Printer = &printer;

    guitest::ExplorationWalk walk(Window(), Host(), UserFolder(), walkCase.start, seed);
    // A fatal message ends the program: the walk's steps go to the test's
    // output before it ends, the message box that ended it last.
    struct EndShowsWalk {
        ProgramEndHandler previous;
        ~EndShowsWalk() { SetProgramEndHandler(std::move(previous)); }
    } const endShowsWalk{SetProgramEndHandler([&walk](int highest) {
        std::cerr << "The program ended after a message of severity " << highest << "; the walk:\n"
                  << walk.Log() << std::endl;
        std::abort();
    })};
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; (steps == 0 || step < steps) && (minutes == 0 || clock.elapsed() < minutes * 60000LL); ++step)
        if (!walk.Step())
            break;
    walk.SaveAtEnd();
    EXPECT_TRUE(walk.Faults().empty()) << walk.Log();
    ASSERT_TRUE(walk.DeclineOpenWindows()) << "modal UI stays open at the end\n" << walk.Log();

    // The user closes the program, answering No or Discard to its questions.
    Window().close();
    EXPECT_TRUE(guitest::SettleUntil([&] { return !Window().isVisible(); }))
        << "the main window does not close" << guitest::ShownWindows().toStdString() << "\n" << walk.Log();
    const guitest::FolderSnapshot after = guitest::TakeSnapshot(UserFolder());
    for (const auto& [name, hash] : walk.Before()) {
        if (walk.Saved().count(name) || guitest::ExplorationWalk::ProgramWritesItself(name))
            continue;
        const auto found = after.find(name);
        EXPECT_TRUE(found != after.end() && found->second == hash)
            << name << " was never saved, but is " << (found == after.end() ? "gone" : "changed") << "\n"
            << walk.Log();
    }
    App().m_Printer = realPrinter;
}

INSTANTIATE_TEST_SUITE_P(ExplorationWalk, ExplorationWalkTest, ::testing::ValuesIn(kExplorationWalkCases),
                         [](const ::testing::TestParamInfo<ExplorationWalkCase>& info) {
                             return std::string(info.param.start) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
