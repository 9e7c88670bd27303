/*
 * Carries out guide steps as simulated mouse and key input, paced by a timer that also ticks
 * inside the nested event loops of modal windows. FollowSteps holds the state: it starts a step
 * when the program is settled, hands it to GuideAct through a zero timer, and moves on once input
 * was given and the program is settled again. GuideAct finds the control by its caption or place
 * and reports in words why it could not act, which FollowSteps treats as "not yet" until its
 * patience runs out. The helpers search visible widgets only.
 */
#include "GuideUser.h"

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "gui/DesignViewWidget.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "gui/RibbonLayout.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace guitest {
namespace {

// The user waits this long for the program to settle before the next step,
// and this long for the window a step acts on.
constexpr int kGuideUserSettleMs = 150;
constexpr int kGuideUserPatienceMs = 20000;

// Makes captions comparable with the guide's words: "&File name:" becomes "File name". Trimming
// comes before the colon check, so trailing blanks do not hide the colon.
QString GuideUserPlain(QString caption)
{
    caption.remove('&');
    caption = caption.trimmed();
    if (caption.endsWith(':'))
        caption.chop(1);
    return caption;
}

bool GuideUserShown(const QWidget* w)
{
    return w && w->isVisible();
}

// The control the caption `caption` stands beside: a label, check box or
// option button of that text, then the nearest input to its right on its
// row, else the nearest below it.
QWidget* GuideUserBesideCaption(QWidget& window, const QString& caption)
{
    // Labels are collected before checkable buttons, so a label wins over a box of the same text.
    // An anchor with no input near it gives way to the next one.
    std::vector<QWidget*> anchors;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (GuideUserShown(label) && GuideUserPlain(label->text()).compare(caption, Qt::CaseInsensitive) == 0)
            anchors.push_back(label);
    for (QAbstractButton* box : window.findChildren<QAbstractButton*>())
        if (box->isCheckable() && GuideUserShown(box)
            && GuideUserPlain(box->text()).compare(caption, Qt::CaseInsensitive) == 0)
            anchors.push_back(box);
    for (QWidget* label : anchors) {
        const QRect at(label->mapTo(&window, QPoint(0, 0)), label->size());
        QWidget* best = nullptr;
        // Doubles as "not beside this caption": an input that is neither to the right nor below
        // keeps this distance, and the strict comparison below then never picks it.
        int bestDistance = 1 << 30;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!GuideUserShown(w) || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                                        || qobject_cast<QListWidget*>(w) || qobject_cast<QTreeWidget*>(w)))
                continue;
            // The line edit inside an editable combo box is passed over so that the combo box
            // itself is found; the "type" step fetches the line edit from it.
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
            int distance = 1 << 30;
            // An input on the row must span the caption's middle height; one below must start
            // within 40 pixels of its left edge and pays 1000 extra. With a caption at x 10 to 89,
            // y 20 to 35, a field on its row starting at x 100 scores 11, while one below starting
            // at y 40 scores 1005, so the field on the row wins.
            if (r.top() <= at.center().y() && r.bottom() >= at.center().y() && r.left() >= at.left() + at.width() / 2)
                distance = r.left() - at.right();
            else if (r.top() >= at.top() + at.height() / 2 && std::abs(r.left() - at.left()) < 40)
                distance = 1000 + r.top() - at.bottom();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = w;
            }
        }
        if (best)
            return best;
    }
    return nullptr;
}

// Returns the first visible match even if it is disabled; callers check that themselves. Check
// boxes and option buttons count too, which the "tick" step relies on.
QAbstractButton* GuideUserButton(QWidget& window, const QString& caption)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (GuideUserShown(b) && GuideUserPlain(b->text()).compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// The visible list of `window` named by `caption`, else its only visible one.
QWidget* GuideUserList(QWidget& window, const QString& caption)
{
    if (!caption.isEmpty())
        return GuideUserBesideCaption(window, caption);
    for (QWidget* w : window.findChildren<QWidget*>())
        if (GuideUserShown(w) && (qobject_cast<QListWidget*>(w) || qobject_cast<QTreeWidget*>(w)))
            return w;
    return nullptr;
}

// A message box is the answerer's, not a step's (the guide names none): the
// user reads it and waits until it has gone, for a step ends only when the
// program is settled, and what the next step does must not go under it.
bool GuideUserBoxShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
            return true;
    return false;
}

// Asked both before a step starts and to decide that it has ended.
bool GuideUserSettled()
{
    return !GuideUserBoxShown() && ProgramIdleFor(kGuideUserSettleMs);
}

// The form, ribbon and tabs are out of reach while a modal window stands
// over them: a simulated click would reach them where a user's could not.
bool GuideUserUnderModal()
{
    return GuideUserShown(QApplication::activeModalWidget());
}

// "60,420" gives the point (60, 420); text without exactly two parts gives no point. A part that
// is not a number reads as 0.
std::optional<QPoint> GuideUserPoint(const QString& text)
{
    const QStringList xy = text.split(',');
    if (xy.size() != 2)
        return std::nullopt;
    return QPoint(xy[0].trimmed().toInt(), xy[1].trimmed().toInt());
}

}  // namespace

// A modal window goes before the Welcome Menu, since it blocks input to the windows under it.
// nullptr makes the step wait for a window to show.
QWidget* GuideScenarioTest::GuideTarget() const
{
    if (QWidget* modal = QApplication::activeModalWidget(); GuideUserShown(modal))
        return modal;
    if (QWidget* menu = WelcomeMenu(); GuideUserShown(menu))
        return menu;
    return nullptr;
}

// Has to run before the step that opens the dialog, as that step may not return until the dialog
// has closed. Without a data-folder the file is taken from Root(), otherwise from that folder
// under UserFolder().
void GuideScenarioTest::GuideArmFile(const GuideStep& step)
{
    const QString folder = step.Value("folder");
    const std::filesystem::path place = folder.isEmpty() ? Root() : UserFolder() / folder.toStdString();
    AnswerFileDialog(place / step.Value("value").toStdString());
}

// Takes "Tab > Button" or "Tab > Button > Menu item", as in "Format Text > Insert Barcode >
// QRCode". Tab and label must match exactly, including case, and if a label occurs twice on the
// tab the last one is used.
QString GuideScenarioTest::GuideRibbon(const GuideStep& step, bool& performed)
{
    const QStringList path = step.Value("on").split('>');
    if (path.size() < 2)
        return QStringLiteral("a ribbon step names its tab and button");
    const QString tab = path[0].trimmed(), caption = path[1].trimmed();
    const gui::RibbonElement* found = nullptr;
    for (const gui::RibbonCategory& category : gui::RibbonCategories())
        if (QString::fromUtf16(category.caption) == tab)
            for (const gui::RibbonGroup& group : category.groups)
                for (const gui::RibbonElement& element : group.elements)
                    if (QString::fromUtf16(element.label) == caption)
                        found = &element;
    if (!found)
        return QStringLiteral("the ribbon's %1 tab has no \"%2\"").arg(tab, caption);
    QAbstractButton* button = Window().RibbonButton(found->id);
    // A disabled button is reported, not pressed, so the step is tried again and can still succeed
    // once the program enables it.
    if (!button || !button->isEnabled())
        return QStringLiteral("\"%1\" is not offered").arg(caption);
    if (path.size() == 3) {
        // A split button's menu item.
        auto* tool = qobject_cast<QToolButton*>(button);
        if (!tool || !tool->menu() || !PressRibbon(ID_DRAWING_SELECT))
            return QStringLiteral("\"%1\" has no menu").arg(caption);
        QMenu& menu = *tool->menu();
        // popup() returns at once, unlike exec(), so the item can be clicked from here after the
        // menu has had time to show. If the item is missing or disabled the menu is hidden again,
        // so that a retry does not start with it open.
        menu.popup(tool->mapToGlobal(QPoint(0, tool->height())));
        Settle();
        QAction* action = MenuAction(menu, path[2].trimmed());
        if (!action || !action->isEnabled()) {
            menu.hide();
            return QStringLiteral("\"%1\" is not on the menu").arg(path[2].trimmed());
        }
        performed = true;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        return {};
    }
    performed = true;
    PressRibbon(found->id);
    return {};
}

// Returns "" once the input was given, else the reason it was not. `performed` is set just before
// the input, not after it, because a click that opens a modal window returns only when that window
// closes, and FollowSteps reads the flag meanwhile. A refused step is called again from the top,
// so the control is looked up and checked before it is touched.
QString GuideScenarioTest::GuideAct(const GuideStep& step, bool& performed)
{
    const QString& action = step.action;
    if ((action == "ribbon" || action == "place" || action == "drag" || action == "tab") && GuideUserUnderModal())
        return QStringLiteral("a window stands over the form");
    if (action == "ribbon")
        return GuideRibbon(step, performed);
    if (action == "file") {
        performed = true;  // armed with the step before
        return {};
    }
    if (action == "place" || action == "drag") {
        const std::optional<QPoint> from = GuideUserPoint(step.Value(action == "place" ? "at" : "from"));
        if (!from || !View() || !ViewWidget())
            return QStringLiteral("no form to click on");
        // ViewPixels takes a rectangle, so the point goes in as one a single unit wide and high,
        // and its top left corner is the pixel to click.
        const QPoint at = ViewPixels(*View(), from->x(), from->y(), from->x() + 1, from->y() + 1).topLeft();
        performed = true;
        if (action == "place") {
            QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
            return {};
        }
        const std::optional<QPoint> to = GuideUserPoint(step.Value("to"));
        if (!to)
            return QStringLiteral("a drag names where it ends");
        const QPoint end = ViewPixels(*View(), to->x(), to->y(), to->x() + 1, to->y() + 1).topLeft();
        QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, at);
        // The drag moves in quarters, with events run after each, so the view sees a moving mouse
        // and not one jump. From x 100 to x 180 it passes 120, 140 and 160 and ends on 180.
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(ViewWidget(), at + (end - at) * i / 4);
            Settle(20);
        }
        QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, end);
        return {};
    }
    if (action == "keys" || action == "key") {
        // The keys go to the window the user looks at, which the last
        // modal window gave back when it closed.
        if (!QApplication::activeModalWidget() && QApplication::activeWindow() != &Window()) {
            Window().activateWindow();
            QApplication::setActiveWindow(&Window());
            SettleUntil([&] { return QApplication::activeWindow() == &Window(); });
        }
        // Asked only after the main window is active again, since activation can change which
        // widget has the focus. "keys" types at that widget's cursor and selects nothing first,
        // unlike "type".
        QWidget* focus = QApplication::focusWidget();
        if (action == "keys") {
            if (!focus)
                return QStringLiteral("nothing takes typing");
            performed = true;
            QTest::keyClicks(focus, step.Value("value"));
            return {};
        }
        const QKeySequence sequence(step.Value("value"));
        if (sequence.isEmpty())
            return QStringLiteral("no key \"%1\"").arg(step.Value("value"));
        // Only the first combination of the sequence is used. One with a modifier, such as
        // "Ctrl+S", goes through PressKey, as does any key while nothing has the focus; a plain
        // "Escape" goes straight to the focused widget.
        const QKeyCombination combination = sequence[0];
        performed = true;
        if (combination.keyboardModifiers() != Qt::NoModifier || !focus)
            PressKey(combination.key(), combination.keyboardModifiers());
        else
            QTest::keyClick(focus, combination.key());
        return {};
    }
    if (action == "tab") {
        // The form's tab above the design view.
        auto* tabs = Window().MdiArea().findChild<QTabBar*>();
        // Without a tab bar the loop does not run and the step reports a missing tab. Matching the
        // end of the text allows for anything that stands before the form's name on the tab.
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->tabText(i).endsWith(step.Value("value"), Qt::CaseInsensitive)) {
                performed = true;
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return {};
            }
        return QStringLiteral("no form tab \"%1\"").arg(step.Value("value"));
    }
    // The steps from here on act on the modal window or the Welcome Menu, never on the form.
    QWidget* window = GuideTarget();
    if (!window)
        return QStringLiteral("no window to act on");
    const QString control = step.Value("control");
    const QString value = step.Value("value");
    if (action == "click") {
        QAbstractButton* button = GuideUserButton(*window, step.Value("on"));
        if (!button || !button->isEnabled())
            return QStringLiteral("no button \"%1\" in \"%2\"").arg(step.Value("on"), window->windowTitle());
        performed = true;
        // The click may close the window, so neither `button` nor `window` is used after it.
        QTest::mouseClick(button, Qt::LeftButton);
        return {};
    }
    if (action == "tick") {
        QAbstractButton* box = GuideUserButton(*window, control);
        if (!box || !box->isEnabled())
            return QStringLiteral("no box \"%1\"").arg(control);
        performed = true;
        // Clicks only if the state has to change; any value but "off" means ticked. An unticked
        // box with no value is clicked, one with "off" is left alone, and both count as performed.
        // The click lands near the left edge, at the box and not in the middle of a wide control.
        if (box->isChecked() != (value != "off"))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        return {};
    }
    if (action == "choose") {
        // A list without a caption of its own is the one that offers the value.
        QComboBox* list = nullptr;
        if (control.isEmpty()) {
            for (QComboBox* offer : window->findChildren<QComboBox*>())
                if (GuideUserShown(offer) && offer->findText(value, Qt::MatchStartsWith) >= 0 && !list)
                    list = offer;
        } else {
            list = qobject_cast<QComboBox*>(GuideUserBesideCaption(*window, control));
        }
        if (!list || !list->isEnabled())
            return QStringLiteral("no list \"%1\"").arg(control);
        // The guide may give just the start of an entry; case is ignored and the first such entry
        // is taken.
        const int row = list->findText(value, Qt::MatchStartsWith);
        if (row < 0)
            return QStringLiteral("\"%1\" offers no \"%2\"").arg(control, value);
        performed = true;
        list->setFocus();
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so it is emitted by hand for handlers that listen to it. It goes out even
        // if the row was already the current one.
        list->setCurrentIndex(row);
        Q_EMIT list->activated(row);
        return {};
    }
    if (action == "type") {
        QWidget* box = GuideUserBesideCaption(*window, control);
        auto* edit = qobject_cast<QLineEdit*>(box);
        // For a combo box the first cast gave nullptr; only an editable one has a line edit to
        // type into.
        if (auto* list = qobject_cast<QComboBox*>(box); list && list->isEditable())
            edit = list->lineEdit();
        if (!edit || !edit->isEnabled())
            return QStringLiteral("no box \"%1\"").arg(control);
        performed = true;
        // Selecting everything makes the typing replace the old text. Tab then moves the focus on,
        // which lets the line edit report that editing is finished.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Tab);
        return {};
    }
    if (action == "pick") {
        // `viewport` stays null when the list is missing, is of neither kind or has no matching
        // row, and that one check covers all three. In a tree only top-level items are searched.
        QWidget* list = GuideUserList(*window, control);
        QRect row;
        QWidget* viewport = nullptr;
        if (auto* items = qobject_cast<QListWidget*>(list)) {
            const QList<QListWidgetItem*> rows = items->findItems(value, Qt::MatchStartsWith);
            if (!rows.isEmpty()) {
                // Scrolling comes first because visualItemRect depends on the scroll position. Its
                // result is in viewport coordinates, so the click has to go to the viewport and
                // not to the list.
                items->scrollToItem(rows[0]);
                row = items->visualItemRect(rows[0]);
                viewport = items->viewport();
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
            const QList<QTreeWidgetItem*> rows = tree->findItems(value, Qt::MatchStartsWith);
            if (!rows.isEmpty()) {
                tree->scrollToItem(rows[0]);
                row = tree->visualItemRect(rows[0]);
                viewport = tree->viewport();
            }
        }
        if (!viewport)
            return QStringLiteral("no row \"%1\" in \"%2\"").arg(value, window->windowTitle());
        performed = true;
        QTest::mouseClick(viewport, Qt::LeftButton, {}, row.center());
        return {};
    }
    if (action == "through") {
        // Next > while the wizard offers it, then Finish.
        for (int page = 0; page < 12; ++page) {
            // The button is looked up anew on each page, as its state or the button itself may
            // have changed. `performed` stays false until Finish, so the step cannot be taken as
            // ended between pages while Settle runs events. At most 12 pages are turned in one
            // attempt, and a retry carries on from the page reached.
            QAbstractButton* next = GuideUserButton(*window, QStringLiteral("Next >"));
            if (!next || !next->isEnabled())
                break;
            QTest::mouseClick(next, Qt::LeftButton);
            Settle(kGuideUserSettleMs);
        }
        QAbstractButton* finish = GuideUserButton(*window, QStringLiteral("Finish"));
        if (!finish || !finish->isEnabled())
            return QStringLiteral("no Finish in \"%1\"").arg(window->windowTitle());
        performed = true;
        QTest::mouseClick(finish, Qt::LeftButton);
        return {};
    }
    // An unknown action is retried like any other refusal, so it is reported only after the
    // patience has run out.
    return QStringLiteral("no step \"%1\"").arg(action);
}

QString GuideScenarioTest::FollowGuide(const QString& chapter)
{
    const std::vector<GuideStep> steps = ReadGuideSteps(ShippedUserGuide(), chapter);
    // Without this check a mistyped chapter would pass, since FollowSteps reports success for an
    // empty list.
    if (steps.empty())
        return QStringLiteral("the guide has no steps for \"%1\"").arg(chapter);
    return FollowSteps(steps);
}

// `index` is the current step and `acting` says it has been started; `performed` is set by
// GuideAct once input goes out. The timer callbacks refer to these locals, and `user` is declared
// after them, so it is destroyed first and takes any pending call with it.
QString GuideScenarioTest::FollowSteps(const std::vector<GuideStep>& steps)
{
    size_t index = 0;
    bool acting = false;
    bool performed = false;
    QString failure;
    // One past the last index, meaning that no file step has been armed yet.
    size_t armed = steps.size();
    QElapsedTimer waited;
    // Restarted only when a step ends, so all attempts at one step share a single patience.
    waited.start();
    QTimer user;
    const auto fail = [&](const QString& why) {
        // Counted from 1 for the reader. The three texts go in with one arg() call, so a "%1"
        // inside a step's words is not taken for a placeholder.
        failure = QStringLiteral("step %1 \"%2\": %3\n%4").arg(index + 1).arg(steps[index].words, why, ShownWindows());
    };
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        // The modal windows the steps opened hold the test's own wait: a
        // failed step closes each as it shows.
        if (!failure.isEmpty())
            CloseOpenUi();
        if (index >= steps.size() || !failure.isEmpty())
            return;
        if (acting) {
            // GuideAct may still be on the stack here: a step that opened a dialog ends once the
            // dialog is up and the program idle, and the next step then works in that dialog.
            if (performed && GuideUserSettled()) {
                ++index;
                acting = false;
                waited.restart();
            } else if (waited.elapsed() > kGuideUserPatienceMs) {
                fail(QStringLiteral("it did not end"));
            }
            return;
        }
        if (!GuideUserSettled())
            return;
        acting = true;
        performed = false;
        // Copies, because `index` may have moved on before GuideAct returns from a dialog that
        // later steps closed.
        const GuideStep step = steps[index];
        const size_t at = index;
        // A step may open a modal window: it runs on its own, and the user
        // looks on at the window it opened.
        QTimer::singleShot(0, &user, [&, step, at] {
            // The dialog's answer must be ready before this step opens it. `armed` keeps a retry
            // of the same step from arming the answer a second time.
            if (at + 1 < steps.size() && steps[at + 1].action == "file" && armed != at + 1) {
                armed = at + 1;
                GuideArmFile(steps[at + 1]);
            }
            const QString why = GuideAct(step, performed);
            // If `index` has moved on, this step was already counted as done while its dialog was
            // open, and its late return must not disturb the step now running.
            if (why.isEmpty() || index != at)
                return;
            if (waited.elapsed() > kGuideUserPatienceMs)
                fail(why);
            else
                acting = false;  // the window it needs has not shown yet: again at the next look
        });
    });
    user.start(10);
    // Runs the events that drive the timer, until every step is done or one has failed.
    WaitLong([&] { return index >= steps.size() || !failure.isEmpty(); });
    // Stopped before settling, so that no further look is taken at the steps while the last events
    // run.
    user.stop();
    Settle(kGuideUserSettleMs);
    // Neither finished nor failed means that the wait itself ran out first.
    if (failure.isEmpty() && index < steps.size())
        return QStringLiteral("step %1 \"%2\" was not done in time").arg(index + 1).arg(steps[index].words);
    return failure;
}

}  // namespace guitest
