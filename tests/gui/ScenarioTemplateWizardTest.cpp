// The template wizard from the Welcome Menu makes a job from the example's
// card templates and data file, with no error on the way; a two-sided
// project gets its back form too.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "GuiTestSupport.h"
#include "CardWizardRoute.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "gui/DialogWidget.h"
#include "dataui/CDelimitedDataWnd.h"
#include "data/CVplJob.h"
#include "data/JobTreeDataCommandLine.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace {

using guitest::CommandScenarioTest;

using TemplateWizardScenarioTest = guitest::CardWizardScenarioTest;
using guitest::WizardRun;

TEST_F(TemplateWizardScenarioTest, TemplateWizardMakesAJobFromTheExamplesCardTemplate)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    const WizardRun run = RunCardWizard(false, UserFolder() / "Data" / "BusinessCards.csv");

    EXPECT_EQ(run.pages, QStringList({"Template Input", "Data Input"}));
    EXPECT_EQ(run.paper, "8.5 x 11");
    EXPECT_EQ(run.page, "3.5 x 2");
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
    // The job: ten cards on the sheet, over the example's data.
    const CVplJob* job = Frame().m_Workspace.m_VplJob;
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->columns * job->rows, 10);
    size_t forms = 0;
    for (const JobSet& set : job->jobSets)
        forms += set.forms.size();
    EXPECT_EQ(forms, 1u);
    // The job keeps its data file's name in lower case; the file is found in any case.
    EXPECT_EQ(QString::fromStdString(std::filesystem::path(platform::ToOsPath(job->dataFileName)).filename().string())
                  .toLower(),
              "businesscards.csv");
    CDravikDoc* form = Document();
    ASSERT_NE(form, nullptr);
    EXPECT_GE(form->FindDataFieldIndexA("NAME"), 0);
    // The data pane shows the first record.
    const std::vector<QString> first = RecordFields(1);
    ASSERT_EQ(Frame().m_DataWnd.m_values.size(), 3u);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(QString::fromStdU16String(Frame().m_DataWnd.m_values[i]), first[i]) << "field " << i;
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(TemplateWizardScenarioTest, TwoSidedProjectMakesAJobOfFrontAndBackForms)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    // Twenty cards: two sheets, each with its back.
    const std::filesystem::path data = UserFolder() / "Data" / "TwentyCards.csv";
    {
        std::ifstream all(UserFolder() / "Data" / "BusinessCards.csv");
        std::ofstream twenty(data);
        std::string line;
        for (int i = 0; i <= 20 && std::getline(all, line); ++i)
            twenty << line << '\n';
    }
    RunCardWizard(true, data);
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    const CVplJob* job = Frame().m_Workspace.m_VplJob;
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->IsDuplex());
    const std::filesystem::path forms = UserFolder() / "Forms";
    const std::string front = platform::ToOsPath(job->name) + ".dtd";
    const std::string back = platform::ToOsPath(job->name) + "_back.dtd";
    EXPECT_TRUE(std::filesystem::exists(forms / front));
    EXPECT_TRUE(std::filesystem::exists(forms / back));
    // The job window lists the front and, after it, the back its condition names.
    QStringList listed;
    for (const JobTreeDataCommandLine& entry : Frame().m_Workspace.m_JobWindow.tree)
        listed << QString::fromStdU16String(entry.Name());
    EXPECT_TRUE(listed.contains(QString::fromStdString(front), Qt::CaseInsensitive)) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains(QString::fromStdString(back), Qt::CaseInsensitive)) << listed.join(", ").toStdString();

    // Create PDF prints each sheet's back after it.
    const std::filesystem::path pdf = Root() / "two-sided.pdf";
    guitest::AnswerFileDialog(pdf);
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
        << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(guitest::PdfPageCount(pdf), 4);
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
