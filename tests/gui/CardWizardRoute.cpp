/*
 * Plays a user's way through the template wizard, from the Welcome Menu to the open form. Both
 * routes start a timer before they click "Template"; a tick looks at the window on top, tells the
 * page by the controls it holds, and answers it. Most steps return at once, so that a later tick
 * sees what the step changed. What the user saw is gathered in a WizardRun, which the ticks share
 * with the route by reference. The route itself waits for a form window with the wizard gone, then
 * stops the timer.
 */
#include "CardWizardRoute.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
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

// Must be the full text of one row of the template list, since the list is searched with an exact
// match.
constexpr const char* kCardWizardTemplate = "Business card 3.5 x 2 in, 10 per Letter sheet";
// The user looks at the wizard this often and takes a step once it has
// settled from the last one: nothing of the program's would run within the
// time a step used to wait.
constexpr int kCardWizardLookMs = 10;
constexpr int kCardWizardStepMs = 200;

// The wizard's sheet the user answers now; nullptr while another window stands over it.
QWidget* CardWizardSheet()
{
    // Also nullptr before the wizard opens and after it has closed; the final wait of both routes
    // relies on the latter.
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->objectName() == QStringLiteral("sheet") ? modal : nullptr;
}

// Gives nullptr when no visible control has the id. The routes use that as their test for which
// page is shown.
QWidget* CardWizardChild(QWidget& sheet, unsigned id)
{
    // Pages share control ids: the one the page shown holds.
    for (QWidget* child : sheet.findChildren<QWidget*>(ControlName(id)))
        if (child->isVisible())
            return child;
    return nullptr;
}

QString CardWizardLabel(QWidget& sheet, unsigned id)
{
    // An id that is not on the page, or is no label, gives an empty text and no failure.
    auto* label = qobject_cast<QLabel*>(CardWizardChild(sheet, id));
    return label ? label->text() : QString();
}

}  // namespace

// The empty type leaves the wizard's template type as it stands. The box is clicked just to tick
// it: with `twoSided` false it stays as the page offers it.
WizardRun CardWizardScenarioTest::RunCardWizard(bool twoSided, const std::filesystem::path& dataFile)
{
    constexpr unsigned kTwoSided = 4202;
    return RunTemplateWizard(
        QString(), QString::fromUtf8(kCardWizardTemplate),
        [twoSided](QWidget& sheet) {
            if (auto* box = qobject_cast<QAbstractButton*>(CardWizardChild(sheet, kTwoSided));
                box && twoSided && !box->isChecked())
                box->click();
        },
        dataFile);
}

// The checks in a tick run in the order type, template, page callback, then Next or Finish. The
// type comes first so that the template is looked up once the wanted type is set.
WizardRun CardWizardScenarioTest::RunTemplateWizard(const QString& type, const QString& templateName,
                                                    const std::function<void(QWidget& sheet)>& onTemplatePage,
                                                    const std::filesystem::path& dataFile)
{
    constexpr unsigned kTemplateType = 3839;
    constexpr unsigned kTemplateList = 3840;
    constexpr unsigned kPaperLabel = 1120;
    constexpr unsigned kPageLabel = 1121;
    WizardRun run;
    bool templatePageAnswered = false;
    // One step of the user's a tick, on whichever page the wizard shows.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        QWidget* sheet = CardWizardSheet();
        if (!sheet || !ProgramIdleFor(kCardWizardStepMs))
            return;
        // A page is looked at by many ticks but noted when its title differs from the last one
        // noted. Ticks on A, A, B, A give the pages A, B, A.
        if (run.pages.isEmpty() || run.pages.back() != sheet->windowTitle())
            run.pages << sheet->windowTitle();
        // The comparison is exact although ChooseOnPage matches the start of a row. `type`
        // therefore has to be the whole row text, or this step would be taken again on each tick.
        if (auto* types = qobject_cast<QComboBox*>(CardWizardChild(*sheet, kTemplateType));
            types && !type.isEmpty() && types->currentText() != type) {
            ChooseOnPage(*sheet, kTemplateType, type);
            return;
        }
        if (auto* list = qobject_cast<QListWidget*>(CardWizardChild(*sheet, kTemplateList))) {
            const QList<QListWidgetItem*> found = list->findItems(templateName, Qt::MatchExactly);
            // ASSERT returns from the lambda, so a failure ends this tick and not the route.
            ASSERT_EQ(found.size(), 1) << templateName.toStdString() << " is not offered";
            if (list->currentItem() != found.front()) {
                // The item's rectangle is in the viewport's coordinates, so the click goes to the
                // viewport and not to the list.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(found.front()).center());
                return;
            }
        }
        if (CardWizardChild(*sheet, kPageLabel) && !templatePageAnswered) {
            // Set before the callback so that the page is answered once. The return leaves the
            // labels to be read on a later tick, when the callback's choices have taken effect.
            templatePageAnswered = true;
            if (onTemplatePage)
                onTemplatePage(*sheet);
            return;
        }
        if (CardWizardChild(*sheet, kPageLabel)) {
            run.paper = CardWizardLabel(*sheet, kPaperLabel);
            run.page = CardWizardLabel(*sheet, kPageLabel);
            // Finish goes on to the job's data file, when the template reads one.
            if (!dataFile.empty())
                AnswerFileDialog(dataFile);
        }
        // "Next >" wins over "Finish" where both are enabled. With neither enabled the tick does
        // nothing and a later one tries again.
        for (const char* caption : {"Next >", "Finish"}) {
            QAbstractButton* button = ButtonByCaption(*sheet, caption);
            if (button && button->isEnabled()) {
                button->click();
                return;
            }
        }
    });
    user.start(kCardWizardLookMs);
    // The timer already runs here, so the pages are answered even if the click does not return
    // while the wizard is open. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
    EXPECT_TRUE(WaitLong([&] { return !Frame().m_FormWindows.empty() && CardWizardSheet() == nullptr; }))
        << ShownWindows().toStdString();
    user.stop();
    return run;
}

void ChooseOnPage(QWidget& page, unsigned id, const QString& text)
{
    auto* list = qobject_cast<QComboBox*>(CardWizardChild(page, id));
    ASSERT_TRUE(list && list->isEnabled()) << id;
    // Where several rows start with `text`, the first one found is taken.
    const int row = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(row, 0) << text.toStdString();
    list->setFocus();
    list->setCurrentIndex(row);
    // Qt sends activated() for a user's choice but not for setCurrentIndex(), so it is sent here
    // by hand.
    Q_EMIT list->activated(row);
    Settle();
}

void TypeOnPage(QWidget& page, unsigned id, const QString& text)
{
    QWidget* control = CardWizardChild(page, id);
    auto* edit = qobject_cast<QLineEdit*>(control);
    // A list that takes typing has its edit inside.
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->isEditable())
        edit = list->lineEdit();
    ASSERT_TRUE(edit && edit->isEnabled()) << id;
    edit->setFocus();
    // The typed text replaces what is selected. An empty `text` types nothing and leaves the old
    // content.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Tab moves the focus on, so the page sees the edit left as after a user's typing.
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
}

// Works like RunTemplateWizard, with more pages to answer and two ways to end: a form opens, or
// `cancelled` is set and the wizard closes.
WizardRun CardWizardScenarioTest::RunCustomTemplateWizard(const QString& type, const QString& name,
                                                          const std::function<bool(QWidget& sheet)>& onSizePage,
                                                          const std::filesystem::path& dataFile,
                                                          const QString& listed)
{
    constexpr unsigned kTemplateType = 3839;
    constexpr unsigned kTemplateList = 3840;
    constexpr unsigned kTemplateName = 4038;
    constexpr unsigned kPageFormat = 3847;
    constexpr unsigned kRows = 3815;
    constexpr unsigned kNamesDialog = 30191;
    constexpr unsigned kTwoSided = 4202;
    WizardRun run;
    bool sizeAnswered = false;
    bool cancelled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        if (!ProgramIdleFor(kCardWizardStepMs))
            return;
        QWidget* modal = QApplication::activeModalWidget();
        // Looked for before the sheet: while this dialog is on top, CardWizardSheet() gives
        // nullptr and the tick would end there.
        if (modal && modal->isVisible() && modal->objectName() == QStringLiteral("dialog-%1").arg(kNamesDialog)) {
            // The names as offered; a two-sided template makes a back form.
            user.stop();
            // run.twoSided was set on the size page, earlier in the same run.
            if (auto* box = qobject_cast<QAbstractButton*>(CardWizardChild(*modal, kTwoSided));
                box && box->isEnabled() && !box->isChecked() && run.twoSided)
                box->click();
            if (!dataFile.empty())
                AnswerFileDialog(dataFile);
            ClickButton(*modal, QStringLiteral("OK"));
            user.start(kCardWizardLookMs);
            return;
        }
        QWidget* sheet = CardWizardSheet();
        if (!sheet)
            return;
        if (run.pages.isEmpty() || run.pages.back() != sheet->windowTitle())
            run.pages << sheet->windowTitle();
        if (auto* types = qobject_cast<QComboBox*>(CardWizardChild(*sheet, kTemplateType));
            types && !type.isEmpty() && types->currentText() != type) {
            ChooseOnPage(*sheet, kTemplateType, type);
            return;
        }
        if (auto* list = qobject_cast<QListWidget*>(CardWizardChild(*sheet, kTemplateList))) {
            const QString wanted = listed.isEmpty() ? QStringLiteral("<New Custom Template>") : listed;
            const QList<QListWidgetItem*> found = list->findItems(wanted, Qt::MatchExactly);
            if (found.size() != 1) {
                QStringList offered;
                for (int i = 0; i < list->count(); ++i)
                    offered << list->item(i)->text();
                // The wizard is cancelled before FAIL, which returns from the tick. With
                // `cancelled` set, the wait below ends once the sheet is gone.
                user.stop();
                cancelled = true;
                ClickButton(*sheet, QStringLiteral("Cancel"));
                FAIL() << wanted.toStdString() << " is not offered: " << offered.join(" | ").toStdString();
            }
            if (list->currentItem() != found.front()) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(found.front()).center());
                return;
            }
        }
        // The page may make the typed name unique; a listed template keeps
        // its own (the box would filter the list by it).
        if (auto* edit = qobject_cast<QLineEdit*>(CardWizardChild(*sheet, kTemplateName));
            edit && edit->text().isEmpty() && listed.isEmpty()) {
            // Typed while the box is empty, so a name the page has altered is not typed over.
            // `name` must not be empty here, or the step would repeat.
            TypeOnPage(*sheet, kTemplateName, name);
            return;
        }
        if (CardWizardChild(*sheet, kPageFormat) && !sizeAnswered) {
            sizeAnswered = true;
            // No tick may step the wizard while the callback works on the page, even if it runs an
            // event loop.
            user.stop();
            const bool goOn = onSizePage(*sheet);
            // Read after the callback, which may have changed it. Row 0 means one-sided; any other
            // row counts as two-sided.
            if (auto* format = qobject_cast<QComboBox*>(CardWizardChild(*sheet, kPageFormat)))
                run.twoSided = format->currentIndex() != 0;
            if (!goOn) {
                cancelled = true;
                ClickButton(*sheet, QStringLiteral("Cancel"));
                return;
            }
            // There is no return here: the same tick goes on to press Next.
            user.start(kCardWizardLookMs);
        }
        // This page is left by Finish alone. While Finish is disabled the tick returns and waits.
        if (CardWizardChild(*sheet, kRows)) {
            if (QAbstractButton* finish = ButtonByCaption(*sheet, QStringLiteral("Finish")); finish && finish->isEnabled())
                finish->click();
            return;
        }
        // The data file's wizard follows.
        for (const char* caption : {"Next >", "Finish"}) {
            QAbstractButton* button = ButtonByCaption(*sheet, caption);
            if (button && button->isEnabled()) {
                button->click();
                return;
            }
        }
    });
    user.start(kCardWizardLookMs);
    EXPECT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
    // A cancelled run opens no form, so the flag stands in for one.
    EXPECT_TRUE(WaitLong([&] {
        return (cancelled || !Frame().m_FormWindows.empty()) && CardWizardSheet() == nullptr;
    })) << ShownWindows().toStdString();
    user.stop();
    return run;
}

}  // namespace guitest
