// The template wizard from the Welcome Menu on a label template: its preview
// shows the sheet of labels, the identify page says that its orientation
// turns each label, and the front form keeps the name as the user typed it.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "gui/DialogCanvas.h"
#include "wizard/CImportTemplateChoose.h"
#include "wizard/CImportTemplateIdentify.h"
#include "wizard/CImportTemplatePreview.h"

namespace {

using guitest::ControlName;
using S = CImportTemplatePageSimple;
using C = CImportTemplateChoose;

QWidget* TemplateIdentifyChild(QWidget& sheet, unsigned id)
{
    for (QWidget* child : sheet.findChildren<QWidget*>(ControlName(id)))
        if (child->isVisible())
            return child;
    return nullptr;
}

// The preview window as the user sees it: its title and how many of its
// pixels are the light blue of an up; empty when it is not shown.
struct TemplateIdentifyPreview {
    QString title;
    int upPixels = 0;
};

TemplateIdentifyPreview TemplateIdentifyPreviewShown()
{
    TemplateIdentifyPreview seen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName() != QStringLiteral("dialog-%1").arg(CImportTemplatePreview::IDD))
            continue;
        auto* canvas = dynamic_cast<gui::DialogCanvas*>(
            window->findChild<QWidget*>(QStringLiteral("canvas-%1").arg(CImportTemplatePreview::IDD)));
        if (!canvas)
            continue;
        canvas->grab();
        guitest::Settle();
        seen.title = window->windowTitle();
        const QImage& picture = canvas->Picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xffffff) == 0xa6caf0)
                    ++seen.upPixels;
    }
    return seen;
}

using TemplateIdentifyScenario = guitest::CommandScenarioTest;

TEST_F(TemplateIdentifyScenario, ALabelTemplateShowsItsSheetSaysWhatTurnsAndKeepsTheTypedFormName)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    std::filesystem::create_directories(UserFolder() / "Data");
    std::filesystem::copy_file(std::filesystem::path(testpaths::SourceDir()) / "tests/gui/data/GuideAddresses.csv",
                               UserFolder() / "Data" / "Addresses.csv");
    TemplateIdentifyPreview beforeChoice, chosen;
    QStringList captions;
    QString frontAfterJobName;
    bool useJobNameOffered = false;
    int stage = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        if (!guitest::ProgramIdleFor(150) || !sheet || sheet->objectName() != "sheet")
            return;
        if (stage == 0) {
            beforeChoice = TemplateIdentifyPreviewShown();
            guitest::ChooseOnPage(*sheet, C::kType, "Labels");
            stage = 1;
        } else if (stage == 1) {
            auto* list = qobject_cast<QListWidget*>(TemplateIdentifyChild(*sheet, C::kList));
            ASSERT_TRUE(list);
            const QList<QListWidgetItem*> found = list->findItems("Address 2.625 x 1 in", Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            stage = 2;
        } else if (stage == 2) {
            chosen = TemplateIdentifyPreviewShown();
            ButtonByCaption(*sheet, "Next >")->click();
            stage = 3;
        } else if (stage == 3) {
            for (QLabel* label : sheet->findChildren<QLabel*>())
                if (label->isVisible())
                    captions << label->text();
            guitest::TypeOnPage(*sheet, S::kJobName, "Labels1252");
            frontAfterJobName = qobject_cast<QComboBox*>(TemplateIdentifyChild(*sheet, S::kFront))->currentText();
            useJobNameOffered = TemplateIdentifyChild(*sheet, S::kUseJobName) != nullptr;
            guitest::TypeOnPage(*sheet, S::kFront, "Labels1252.dtd");
            guitest::AnswerFileDialog(UserFolder() / "Data" / "Addresses.csv");
            ButtonByCaption(*sheet, "Finish")->click();
            stage = 4;
        } else {
            // The data file's import wizard, as it proposes.
            for (const char* caption : {"Next >", "Finish"})
                if (QAbstractButton* button = ButtonByCaption(*sheet, caption); button && button->isEnabled()) {
                    button->click();
                    return;
                }
        }
    });
    user.start(20);
    EXPECT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
    ASSERT_TRUE(guitest::WaitLong(
        [&] { return stage == 4 && !Frame().m_FormWindows.empty() && !QApplication::activeModalWidget(); }))
        << guitest::ShownWindows().toStdString();
    user.stop();

    // "Show Preview" is ticked: the window shows from the start, saying
    // that nothing is chosen, then the chosen sheet with its labels.
    EXPECT_EQ(beforeChoice.title, "Template Preview - Unselected");
    EXPECT_TRUE(chosen.title.startsWith("Template Preview - ")) << chosen.title.toStdString();
    EXPECT_NE(chosen.title, "Template Preview - Unselected");
    EXPECT_GT(chosen.upPixels, 1000) << "the labels are drawn";

    EXPECT_TRUE(captions.contains("Page orientation (one up):")) << captions.join("\n").toStdString();
    EXPECT_TRUE(captions.contains("the sheet turns with it")) << captions.join("\n").toStdString();
    // A typed job name offers its names for the forms and leaves them until taken.
    EXPECT_TRUE(useJobNameOffered);
    EXPECT_EQ(frontAfterJobName.toStdString(), "JOB0001.dtd");

    const CVplJob* job = Frame().m_Workspace.m_VplJob;
    ASSERT_NE(job, nullptr);
    QStringList forms;
    for (const JobSet& set : job->jobSets)
        for (const _form_record& form : set.forms)
            forms << QString::fromStdU16String(form.name);
    EXPECT_EQ(forms.join(", ").toStdString(), "Labels1252.dtd");
    EXPECT_TRUE(std::filesystem::exists(UserFolder() / "Forms" / "Labels1252.dtd"));
}

}  // namespace
