#include "CardWizardRoute.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "gui/DialogWidget.h"

namespace guitest {
namespace {

constexpr const char* kCardWizardTemplate = "Business card 3.5 x 2 in, 10 per Letter sheet";

// The wizard's sheet the user answers now; nullptr while another window stands over it.
QWidget* CardWizardSheet()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->objectName() == QStringLiteral("sheet") ? modal : nullptr;
}

QWidget* CardWizardChild(QWidget& sheet, unsigned id)
{
    auto* child = sheet.findChild<QWidget*>(ControlName(id));
    return child && child->isVisible() ? child : nullptr;
}

QString CardWizardLabel(QWidget& sheet, unsigned id)
{
    auto* label = qobject_cast<QLabel*>(CardWizardChild(sheet, id));
    return label ? label->text() : QString();
}

}  // namespace

WizardRun CardWizardScenarioTest::RunCardWizard(bool twoSided, const std::filesystem::path& dataFile)
{
    constexpr unsigned kTemplateList = 3840;
    constexpr unsigned kPaperLabel = 1120;
    constexpr unsigned kPageLabel = 1121;
    constexpr unsigned kTwoSided = 4202;
    WizardRun run;
    // One step of the user's a tick, on whichever page the wizard shows.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        QWidget* sheet = CardWizardSheet();
        if (!sheet)
            return;
        if (run.pages.isEmpty() || run.pages.back() != sheet->windowTitle())
            run.pages << sheet->windowTitle();
        if (auto* list = qobject_cast<QListWidget*>(CardWizardChild(*sheet, kTemplateList))) {
            const QList<QListWidgetItem*> found = list->findItems(kCardWizardTemplate, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << "the example's card templates are not offered";
            if (list->currentItem() != found.front()) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(found.front()).center());
                return;
            }
        }
        if (auto* box = qobject_cast<QAbstractButton*>(CardWizardChild(*sheet, kTwoSided));
            box && twoSided && !box->isChecked()) {
            box->click();
            return;
        }
        if (CardWizardChild(*sheet, kPageLabel)) {
            run.paper = CardWizardLabel(*sheet, kPaperLabel);
            run.page = CardWizardLabel(*sheet, kPageLabel);
            // Finish goes on to the job's data file.
            AnswerFileDialog(dataFile);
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
    EXPECT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
    EXPECT_TRUE(WaitLong([&] { return !Frame().m_FormWindows.empty() && CardWizardSheet() == nullptr; }))
        << ShownWindows().toStdString();
    user.stop();
    return run;
}

}  // namespace guitest
