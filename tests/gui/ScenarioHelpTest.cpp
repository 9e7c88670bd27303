// The Help command opens the user guide in the desktop's viewer: the one
// beside the program, else the one in the user folder.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QTimer>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "HelpViewerStandIn.h"
#include "app/FrameCommandIds.h"
#include "platform/ui/HelpContentsDialog.h"
#include "platform/ui/Messages.h"

namespace {


std::string HelpFileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// While it lives, the list of help topics is closed whenever it shows (the
// Help command shows it only when it finds no guide).
class HelpTopicsCloser {
public:
    HelpTopicsCloser()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()
                    && w->objectName() == QStringLiteral("dialog-%1").arg(platform::HelpContentsDialog::kTemplateId)) {
                    ++shown_;
                    guitest::ClickOn(*w, guitest::ControlName(IDCANCEL));
                }
        });
        poll_.start(50);
    }
    int Shown() const { return shown_; }

private:
    QTimer poll_;
    int shown_ = 0;
};

using HelpScenarioTest = guitest::CommandScenarioTest;

TEST_F(HelpScenarioTest, HelpOpensTheUserGuideBesideTheProgramElseInTheUserFolder)
{
    guitest::HelpViewerStandIn viewer(Root());
    HelpTopicsCloser topics;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartProgram());
    guitest::Settle(100);

    // The test program has no guide beside it: the user folder's is opened.
    const std::filesystem::path userGuide = UserFolder() / "Help" / "UserGuide.html";
    EXPECT_TRUE(Frame().RouteCommand(ID_HELP_FINDER));
    ASSERT_TRUE(guitest::SettleUntil([&] { return !viewer.Opened().empty(); })) << guitest::ShownWindows().toStdString();
    EXPECT_EQ(viewer.Opened(), userGuide);
    const std::string guide = HelpFileText(viewer.Opened());
    for (const char* heading : {"The Welcome Menu", "Labels from a spreadsheet export", "Multiple-up sheets", "Data files",
                                "Create PDF"})
        EXPECT_NE(guide.find(heading), std::string::npos) << heading;

    // The program's own guide, installed beside the program by the build,
    // comes first.
    std::filesystem::remove(Root() / "opened.txt");
    Frame().m_Workspace.ProgramFileFolder = CString(std::filesystem::path(testpaths::BuildDir()).u16string()) + u"/";
    EXPECT_TRUE(Frame().RouteCommand(ID_DEFAULT_HELP));
    ASSERT_TRUE(guitest::SettleUntil([&] { return !viewer.Opened().empty(); }));
    EXPECT_EQ(viewer.Opened(), std::filesystem::path(testpaths::BuildDir()) / "Help" / "UserGuide.html");
    EXPECT_EQ(HelpFileText(viewer.Opened()), guide);
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(topics.Shown(), 0);
}

// On a desktop without a program for the guide the opener fails on its
// error stream: the user is told where the guide is.
TEST_F(HelpScenarioTest, HelpWithoutAViewerSaysWhereTheGuideIs)
{
    const std::filesystem::path bin = Root() / "failing-viewer-bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    struct RestorePath {
        std::string path;
        ~RestorePath() { ::setenv("PATH", path.c_str(), 1); }
    } const restore{oldPath};
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartProgram());
    guitest::Settle(100);
    const std::filesystem::path userGuide = UserFolder() / "Help" / "UserGuide.html";
    EXPECT_TRUE(Frame().RouteCommand(ID_HELP_FINDER));
    ASSERT_TRUE(guitest::WaitUntil([&] { return !answers.Texts().isEmpty(); }, 8000)) << "nothing shows";
    EXPECT_TRUE(answers.Texts().front().contains(QString::fromStdString(userGuide.string())))
        << answers.Texts().join("\n").toStdString();
}

}  // namespace
