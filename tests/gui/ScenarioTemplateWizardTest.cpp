// The template wizard from the Welcome Menu makes a job from the example's
// card templates and data file, with no error on the way.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "dataui/CDelimitedDataWnd.h"
#include "job/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace {

using guitest::CommandScenarioTest;

constexpr const char* kBusinessCard = "Business card 3.5 x 2 in, 10 per Letter sheet";

// The wizard's sheet the user answers now; nullptr while another window stands over it.
QWidget* ActiveSheet()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->objectName() == QStringLiteral("sheet") ? modal : nullptr;
}

QWidget* ShownChild(QWidget& sheet, unsigned id)
{
    auto* child = sheet.findChild<QWidget*>(guitest::ControlName(id));
    return child && child->isVisible() ? child : nullptr;
}

QString LabelText(QWidget& sheet, unsigned id)
{
    auto* label = qobject_cast<QLabel*>(ShownChild(sheet, id));
    return label ? label->text() : QString();
}

TEST_F(CommandScenarioTest, TemplateWizardMakesAJobFromTheExamplesCardTemplate)
{
    constexpr unsigned kTemplateList = 3840;
    constexpr unsigned kPaperLabel = 1120;
    constexpr unsigned kPageLabel = 1121;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(guitest::SettleUntil([&] { return WelcomeMenu() != nullptr; }));

    // One step of the user's a tick, on whichever page the wizard shows.
    QStringList pages;
    QString paper, page;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        QWidget* sheet = ActiveSheet();
        if (!sheet)
            return;
        if (pages.isEmpty() || pages.back() != sheet->windowTitle())
            pages << sheet->windowTitle();
        if (auto* list = qobject_cast<QListWidget*>(ShownChild(*sheet, kTemplateList))) {
            const QList<QListWidgetItem*> found = list->findItems(kBusinessCard, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << "the example's card templates are not offered";
            if (list->currentItem() != found.front()) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
                return;
            }
        }
        if (ShownChild(*sheet, kPageLabel)) {
            paper = LabelText(*sheet, kPaperLabel);
            page = LabelText(*sheet, kPageLabel);
            // Finish goes on to the job's data file.
            guitest::AnswerFileDialog(UserFolder() / "Data" / "BusinessCards.csv");
        }
        for (const char* caption : {"Next >", "Finish"}) {
            QAbstractButton* button = ButtonByCaption(*sheet, caption);
            if (button && button->isEnabled()) {
                button->click();
                return;
            }
        }
    });
    user.start(200);
    ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
    ASSERT_TRUE(guitest::WaitLong([&] { return !Frame().m_FormWindows.empty() && ActiveSheet() == nullptr; }))
        << guitest::ShownWindows().toStdString();
    user.stop();

    EXPECT_EQ(pages, QStringList({"Template Input", "Data Input"}));
    EXPECT_EQ(paper, "8.5 x 11");
    EXPECT_EQ(page, "3.5 x 2");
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
}

}  // namespace
