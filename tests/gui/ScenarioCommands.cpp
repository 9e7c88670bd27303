/*
 * Plays the user's part for scenario tests: it answers boxes and dialogs, clicks through menus and
 * reads finished PDFs with command-line tools. A MessageBoxAnswers polls the top-level widgets
 * from a timer, so it works only while events run, including inside a modal box's own loop. Its
 * instances share one list that decides which of them may click. File dialogs are answered through
 * a handler that has to be set before the action that opens the dialog. The fixture methods build
 * on these helpers and report an unreachable step by returning false, so that a test can assert on
 * it.
 */
#include "ScenarioCommands.h"

#include <cstdio>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "app/CStartupMenu.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"
#include "TestPaths.h"

namespace guitest {
namespace {

QString ButtonText(const QAbstractButton& button)
{
    // The ampersand marks the keyboard mnemonic: "&Yes" compares as "Yes".
    return button.text().remove(QLatin1Char('&'));
}

QAbstractButton* DefaultAnswer(QMessageBox& box)
{
    // The captions form the outer loop, so Yes wins over OK wherever the two stand in the box.
    for (const QString& caption : {QStringLiteral("Yes"), QStringLiteral("OK")}) {
        for (QAbstractButton* button : box.buttons()) {
            if (ButtonText(*button) == caption)
                return button;
        }
    }
    // Null only for a box without buttons; callers check for that before clicking.
    return box.buttons().isEmpty() ? nullptr : box.buttons().front();
}

// The answerers alive, newest last: only the newest clicks, so a check that
// answers boxes its own way is not raced by the scenario's answerer around it.
std::vector<const MessageBoxAnswers*>& LiveAnswerers()
{
    static std::vector<const MessageBoxAnswers*> live;
    return live;
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    // A pipe that cannot be opened leaves the output empty, and the exit status is not looked at.
    // Callers therefore see a failed command as missing text.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        ::pclose(pipe);
    }
    return output;
}

}  // namespace

// The object's address goes into the property names, so two answerers watching the same box keep
// separate counts and remembered texts on it.
MessageBoxAnswers::MessageBoxAnswers(std::function<QString(const QString&)> choose)
    : choose_(std::move(choose)), poll_(std::make_unique<QTimer>()),
      seenName_("scenario-seen-" + QByteArray::number(reinterpret_cast<quintptr>(this))),
      textName_("scenario-text-" + QByteArray::number(reinterpret_cast<quintptr>(this)))
{
    LiveAnswerers().push_back(this);
    QObject::connect(poll_.get(), &QTimer::timeout, [this] { AnswerShownBoxes(); });
    poll_->start(20);
    // TORVANIS_SCENARIO_TRACE=1 shows what is open while a scenario waits.
    if (qEnvironmentVariableIsSet("TORVANIS_SCENARIO_TRACE")) {
        // Owned by the poll timer, so the trace ends with the answerer whose members it prints.
        auto* trace = new QTimer(poll_.get());
        QObject::connect(trace, &QTimer::timeout, [this] {
            std::fprintf(stderr, "shown:%s\nanswered: %s\n", ShownWindows().toUtf8().constData(),
                         texts_.join(" | ").toUtf8().constData());
        });
        trace->start(3000);
    }
}

MessageBoxAnswers::~MessageBoxAnswers()
{
    // Removed by value, not popped, so the order in which answerers end does not matter. The
    // newest one left takes over the clicking.
    std::erase(LiveAnswerers(), this);
    // A box still open would stand over the next test's windows.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible())
            if (QAbstractButton* answer = DefaultAnswer(*box))
                answer->click();
    }
}

void MessageBoxAnswers::AnswerShownBoxes()
{
    // Boxes are found by type among the top-level widgets, so the program needs no hook for them.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        // Answered once it has stood a moment (its loop runs), and again
        // while it stays; a box shown again counts anew.
        // A box whose text changed is a new question.
        if (box->property(textName_.constData()).toString() != box->text())
            box->setProperty(seenName_.constData(), 0);
        const int seen = box->property(seenName_.constData()).toInt() + 1;
        box->setProperty(seenName_.constData(), seen);
        if (seen == 1) {
            box->setProperty(textName_.constData(), box->text());
            texts_ << box->text();
            titles_ << box->windowTitle();
            // Forgetting the text on closing makes the next showing differ from what is
            // remembered, which resets the count and records the text again, even if the wording
            // is the same. The property name is copied because the box may outlive this answerer.
            QObject::connect(box, &QDialog::finished, box,
                             [box, name = textName_] { box->setProperty(name.constData(), QString()); },
                             Qt::SingleShotConnection);
        }
        // The poll ticks every 20 ms: a box first seen at count 1 is clicked at 3, about 40 ms
        // later, then at 28 and 53, some 500 ms apart, while it stays open. Texts are recorded
        // above this line, so an older answerer still keeps them without clicking.
        if (seen % 25 != 3 || LiveAnswerers().back() != this)
            continue;
        const QString wanted = choose_ ? choose_(box->text()) : QString();
        QAbstractButton* answer = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (!wanted.isEmpty() && ButtonText(*button) == wanted)
                answer = button;
        }
        // A caption that no button carries falls back to the default answer, so a wrong name from
        // the chooser does not leave the box standing.
        if (!answer)
            answer = DefaultAnswer(*box);
        // The click waits for the event loop, so a handler that opens another box or deletes
        // widgets does not run inside this pass. With the button as context, the click is dropped
        // if the button goes first.
        if (answer)
            QTimer::singleShot(0, answer, [answer] { answer->click(); });
    }
}

void AnswerFileDialog(const std::filesystem::path& path)
{
    const QString text = QString::fromStdString(path.string());
    // The text is captured by value because this function returns before the dialog shows. The
    // cast below relies on the object name belonging to a QFileDialog.
    WhenShown(QStringLiteral("file-dialog"), [text](QWidget& widget) {
        auto& dialog = static_cast<QFileDialog&>(widget);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            // Rejecting ends the dialog's loop, so the test fails with a message and does not
            // hang.
            ADD_FAILURE() << "the file dialog has no name field";
            dialog.reject();
            return;
        }
        name->setText(text);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

QString ShownWindows()
{
    // Entries start with a line break, so the list can directly follow a label; it is empty when
    // nothing is shown.
    QString list;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            list += QStringLiteral("\n[%1] %2").arg(widget->objectName(), widget->windowTitle());
    }
    return list;
}

bool WaitLong(const std::function<bool()>& condition)
{
    // Asked again every few milliseconds, not after a fixed wait: a run that
    // ends early lets the scenario go on at once.
    return WaitUntil(condition, 180000);
}

// Searches depth first: an item's own text is tried before its sub-menu's items, and the first
// match wins. Null when there is none.
QAction* MenuAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text().remove(QLatin1Char('&')) == text)
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = MenuAction(*sub, text))
                return found;
    }
    return nullptr;
}

int PdfPageCount(const std::filesystem::path& pdf)
{
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    // Skips the six characters of "Pages:"; atoi passes over the blanks, so "Pages:   20" gives
    // 20.
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

QString PdfFirstPageText(const std::filesystem::path& pdf)
{
    // Both page limits are 1, and the lone dash sends the text to standard output, where
    // RunCommand collects it.
    return QString::fromStdString(RunCommand("pdftotext -f 1 -l 1 '" + pdf.string() + "' - 2>/dev/null"));
}

bool CommandScenarioTest::WelcomeMenuButton(const QString& name, const QString& button)
{
    if (!WaitForWelcomeMenu())
        return false;
    gui::DialogWidget& menu = *WelcomeMenu();
    auto* list = menu.findChild<QTreeWidget*>(ControlName(CStartupMenu::kList));
    if (!list)
        return false;
    QTreeWidgetItem* row = nullptr;
    // The rows are searched anew while events run, so a list that fills late is still found. The
    // first row with the name is kept.
    SettleUntil([&] {
        for (int i = 0; i < list->topLevelItemCount() && !row; ++i)
            if (list->topLevelItem(i)->text(0) == name)
                row = list->topLevelItem(i);
        return row != nullptr;
    });
    if (!row)
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    // The button comes on with the chosen row, on a busy machine some refreshes later.
    QAbstractButton* chosen = ButtonByCaption(menu, button);
    if (!chosen || !SettleUntil([chosen] { return chosen->isEnabled(); }))
        return false;
    return ClickButton(menu, button);
}

namespace {

// Shows `menu` (as its button or parent item would) and clicks `action`.
bool ClickMenuItem(QMenu& menu, QAction* action)
{
    if (!action)
        return false;
    if (!menu.isVisible()) {
        menu.popup(QPoint(10, 10));
        // The menu has to be laid out before an item's rectangle can be clicked.
        Settle();
    }
    if (!action->isEnabled() || !action->isVisible()) {
        // Hidden again, since an open popup would catch the test's next clicks.
        menu.hide();
        return false;
    }
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    Settle();
    return true;
}

// Unlike MenuAction this stays out of sub-menus: ClickMenuItem needs an item that lies in the very
// menu it clicks.
QAction* OwnAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text().remove(QLatin1Char('&')) == text)
            return action;
    return nullptr;
}

}  // namespace

void CommandScenarioTest::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    Window().activateWindow();
    QApplication::setActiveWindow(&Window());
    // A window that stays inactive is recorded as a failure, but the key is still sent.
    if (!SettleUntil([&] { return QApplication::activeWindow() == &Window(); }))
        ADD_FAILURE() << "the main window is not active";
    TypeKey(key, modifiers);
    // A key a shortcut took leaves the application's modifier state held;
    // the user's hand has left the modifier keys.
    if (modifiers != Qt::NoModifier && ViewWidget()) {
        QTest::keyRelease(ViewWidget(), Qt::Key_Control, Qt::NoModifier);
        Settle();
    }
}

bool CommandScenarioTest::ChooseFromApplicationMenu(const QString& text, const QString& subMenu)
{
    QMenu& menu = Window().ApplicationMenu();
    menu.popup(QPoint(10, 10));
    // The menu is opened before its items are looked up, so changes made as it shows are already
    // in place.
    Settle();
    QMenu* target = &menu;
    if (!subMenu.isEmpty()) {
        QAction* item = OwnAction(menu, subMenu);
        target = item ? item->menu() : nullptr;
        // The parent is closed first; ClickMenuItem then pops the sub-menu up on its own.
        menu.hide();
        if (!target)
            return false;
    }
    return ClickMenuItem(*target, OwnAction(*target, text));
}

bool CommandScenarioTest::StartWithPdfModule()
{
    if (!StartProgram())
        return false;
    // Set after the start, because the path lives in the running frame's workspace.
    Frame().m_Workspace.PDFLibraryPath = platform::FromOsPath(testpaths::PdfModulePath());
    return true;
}

bool CommandScenarioTest::StartWithExampleJob()
{
    // The steps run in order and stop at the first that fails; a design view shows that the job's
    // window has opened.
    return StartWithPdfModule() && WelcomeMenuButton(QStringLiteral("BusinessCards.hvj"), QStringLiteral("Open"))
           && SettleUntil([&] { return ViewWidget() != nullptr; });
}

}  // namespace guitest
