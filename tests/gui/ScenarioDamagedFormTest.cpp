// A user opens a damaged form (a box holding a measurement no writer
// stores) from the application menu, then a job naming it: each time the
// program says the file has a bad format, opens nothing and goes on; the
// example job opens afterwards as ever.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QMdiArea>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "gui/MainWindow.h"
#include "model/ProgramEnd.h"

namespace {

namespace fs = std::filesystem;
using guitest::CommandScenarioTest;

// A job like the example's whose form is `form`.
fs::path DamagedFormJob(const fs::path& exampleJob, const std::string& form)
{
    std::ifstream in(exampleJob);
    std::string job((std::istreambuf_iterator<char>(in)), {});
    const std::string one = "FORMS={BusinessCard.dtd,}";
    job.replace(job.find(one), one.size(), "FORMS={" + form + ",}");
    const fs::path path = exampleJob.parent_path() / "DamagedCards.hvj";
    std::ofstream(path) << job;
    return path;
}

TEST_F(CommandScenarioTest, ADamagedFormIsRefusedWithItsMessageAndTheWindowGoesOn)
{
    const fs::path damaged = UserFolder() / "Forms" / "Damaged.dtd";
    fs::copy_file(testpaths::TestDataDir() + "/files/PendingBoxPlace.dtd", damaged);
    const fs::path job = DamagedFormJob(ExampleJob(), "Damaged.dtd");
    // The program's end is recorded here, where it would end the test program.
    int ends = 0;
    const ProgramEndHandler previous = SetProgramEndHandler([&](int) { ++ends; });
    ASSERT_TRUE(StartProgram());
    guitest::MessageBoxAnswers boxes;

    const QString refusal = QString::fromStdString("File '" + damaged.string() + "' has bad file format");
    for (const fs::path& file : {damaged, job}) {
        SCOPED_TRACE(file.string());
        const qsizetype shownBefore = boxes.Texts().size();
        guitest::AnswerFileDialog(file);
        ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
        ASSERT_TRUE(guitest::SettleUntil([&] { return boxes.Texts().size() > shownBefore; }))
            << guitest::ShownWindows().toStdString();
        guitest::Settle(100);
        // A job reads its form for its records and for its window: each read says so.
        for (const QString& text : boxes.Texts().mid(shownBefore))
            EXPECT_EQ(text.toStdString(), refusal.toStdString());
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(Frame().m_FormWindows.empty());
        EXPECT_TRUE(Window().MdiArea().subWindowList().isEmpty());
        EXPECT_TRUE(Window().isVisible());
    }

    guitest::AnswerFileDialog(ExampleJob());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    ExpectExampleCardShown();
    EXPECT_EQ(ends, 0);
    // Nothing was written for the damaged file: no listing, no recovery copy.
    EXPECT_FALSE(fs::exists(UserFolder() / "DTD.ERR"));
    EXPECT_FALSE(fs::exists(UserFolder() / "Damaged.ERR"));
    EXPECT_FALSE(fs::exists(UserFolder() / "Forms" / "Damaged.recovered.dtd"));
    SetProgramEndHandler(previous);
}

}  // namespace
