/*
 * Answers modal windows and pop-up menus from a repeating timer, which still fires inside the
 * nested event loops such windows run. Each tick looks for an open menu first, then for the active
 * modal window, and counts how long it has stood; when an answer is due, one is picked according
 * to the kind of window. Choosing and acting are split: the tick logs the choice, and the click or
 * key press is posted to run after it. Tick and answer counts live on the windows as dynamic
 * properties, while the random generator and the decline flag are shared by all answers.
 */
#include "WalkAnswers.h"

#include <array>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "WalkLog.h"

namespace guitest {
namespace {

// The waits in Due are counted in these ticks, so changing this rescales them: 3 ticks are 75 ms,
// 12 ticks 300 ms.
constexpr int kWalkAnswerTickMs = 25;
// Answers a window takes before it is only declined, and before it counts as stuck.
constexpr int kWalkAnswersBeforeDeclining = 12;
// Compared with "greater than": answers 1 to 12 are random, 13 to 60 decline, and the 61st marks
// the window as stuck.
constexpr int kWalkAnswersBeforeStuck = 60;

// The array size must grow with the list, since a slot without a text would hold a null pointer.
// The texts are UTF-8. They mix plain numbers with a negative, a fraction and one too large for a
// signed 64-bit integer.
const std::array<const char*, 17> kWalkValues = {
    "", "0", "1", "-1", "2.5", "72", "99999", "abc", "Walk text", "x y z", "..", "#,##0", "<NAME>",
    "\xc3\x84\xc3\x96\xc3\x9c \xc3\xa9", "1e9", "12345678901234567890", "%s %d"};

// Drops the mnemonic marks from a copy of the text, so "&OK" compares equal to "OK".
QString WalkCaption(const QAbstractButton& button)
{
    return button.text().remove(QLatin1Char('&'));
}

// How plainly a button declines: 2 for an answer that writes nothing and
// lets the step go on (No, Discard), 1 for one that stops it (Cancel, Close),
// 0 for none. At the end of a walk a close must go through, so No beats Cancel.
int WalkDeclineRank(const QString& caption)
{
    for (const char* word : {"No", "Discard", "Don't Save"})
        if (caption.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return 2;
    for (const char* word : {"Cancel", "Close"})
        if (caption.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}

bool WalkDeclines(const QString& caption) { return WalkDeclineRank(caption) > 0; }

// The button that declines most plainly; nullptr when none declines.
QAbstractButton* WalkDecliningButton(const QList<QAbstractButton*>& buttons)
{
    // Only a strictly higher rank replaces the choice, so the first of equals wins. With Yes,
    // Cancel and No the ranks are 0, 1 and 2, and No is chosen.
    QAbstractButton* chosen = nullptr;
    int best = 0;
    for (QAbstractButton* button : buttons)
        if (const int rank = WalkDeclineRank(WalkCaption(*button)); rank > best) {
            best = rank;
            chosen = button;
        }
    return chosen;
}

// A substring test in any case: "Save As..." and a text about "unsaved" changes both match.
bool WalkReadsAsSave(const QString& text)
{
    return text.contains(QLatin1String("save"), Qt::CaseInsensitive);
}

// Keeps a log entry on one line: a text of 200 characters becomes its first 90 and three dots.
QString WalkShort(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.size() > 90 ? text.left(90) + QStringLiteral("...") : text;
}

// Pushes the button or presses a key once the tick that chose it is over:
// what it starts may run a nested loop of its own, which the timer answers.
void WalkLater(QWidget& target, std::function<void()> act)
{
    // The target is the timer's context object, so the call is dropped if the target is destroyed
    // first. Calls posted in one tick run in the order they were posted.
    QTimer::singleShot(0, &target, std::move(act));
}

void WalkPress(QWidget& target, Qt::Key key)
{
    // The window may have closed between the choice and this call, so it is looked at again before
    // the key is sent.
    QPointer<QWidget> guarded(&target);
    WalkLater(target, [guarded, key] {
        if (guarded && guarded->isVisible())
            QTest::keyClick(guarded, key);
    });
}

void WalkClick(QAbstractButton& button)
{
    QPointer<QAbstractButton> guarded(&button);
    WalkLater(button, [guarded] {
        if (guarded && guarded->isVisible() && guarded->isEnabled())
            QTest::mouseClick(guarded, Qt::LeftButton, {}, QPoint(std::min(8, guarded->width() / 2), guarded->height() / 2));
    });
}

// The patterns of a file dialog's chosen filter ("Design (*.dtd *.DTD)").
QStringList WalkPatterns(const QFileDialog& dialog)
{
    // For "Design (*.dtd *.DTD)" the part after the last parenthesis is "*.dtd *.DTD)"; the
    // closing one is chopped and the split gives "*.dtd" and "*.DTD".
    QString filter = dialog.selectedNameFilter();
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open >= 0)
        filter = filter.mid(open + 1).chopped(filter.endsWith(QLatin1Char(')')) ? 1 : 0);
    QStringList patterns = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The callers take the first pattern without asking, so the list must not be empty.
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return patterns;
}

}  // namespace

void WalkType(QWidget& widget, const QString& text)
{
    // Any key may make the program destroy the widget, so it is checked before each character and
    // again between press and release.
    QPointer<QWidget> guarded(&widget);
    for (const QChar c : text) {
        if (!guarded)
            return;
        // Printable ASCII has keys that QTest can press; anything else is sent as an event that
        // carries only its text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(guarded, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(guarded, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        if (guarded)
            QApplication::sendEvent(guarded, &release);
    }
}

WalkAnswers::WalkAnswers(WalkLog& log, std::filesystem::path userFolder, unsigned seed)
    : log_(log), userFolder_(std::move(userFolder)), random_(seed), poll_(std::make_unique<QTimer>())
{
    // The lambda holds this object's address. That holds good because the timer is owned here and
    // is destroyed with the object; the posted answers capture no such pointer and may outlive it.
    QObject::connect(poll_.get(), &QTimer::timeout, [this] { Tick(); });
    poll_->start(kWalkAnswerTickMs);
}

// Defined here because the header only declares QTimer, and the unique_ptr needs the full type to
// delete it.
WalkAnswers::~WalkAnswers() = default;

// Gives an index from 0 to count - 1. A count of 0 also gives 0, so callers must make sure their
// list has an entry before they index it.
int WalkAnswers::Pick(int count)
{
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_);
}

// Every call advances the shared generator. Where it stands behind && or || it may be skipped, so
// reordering such a condition changes all later choices for the same seed.
bool WalkAnswers::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(random_);
}

QString WalkAnswers::RandomValue()
{
    return QString::fromUtf8(kWalkValues[static_cast<size_t>(Pick(static_cast<int>(kWalkValues.size())))]);
}

// Each call counts as one tick, so it must be asked once per tick and only for a visible window.
// The first answer falls on tick 3, the next ones on 15, 27 and so on, which gives a posted answer
// time to take effect.
bool WalkAnswers::Due(QWidget& window)
{
    const int ticks = window.property("walk-ticks").toInt() + 1;
    window.setProperty("walk-ticks", ticks);
    // The walk's own use of the application menu is no answer's business
    // unless the menu stays open.
    const QString name = window.objectName();
    // 80 leaves 8 when divided by 12, so the first answer falls on tick 80, about two seconds in,
    // and the next on 92.
    if (name == QLatin1String("application-menu-popup") || name == QLatin1String("recent-files"))
        return ticks >= 80 && ticks % 12 == 8;
    return ticks == 3 || (ticks > 3 && ticks % 12 == 3);
}

void WalkAnswers::Tick()
{
    // An open pop-up menu stands over every window: the innermost is answered.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu || !menu->isVisible())
            continue;
        // A menu whose active item has its submenu open is passed over, so the submenu is answered
        // and not its parent.
        const QAction* active = menu->activeAction();
        if (active && active->menu() && active->menu()->isVisible())
            continue;
        if (Due(*menu))
            AnswerMenu(*menu);
        // Returns even when no answer is due: windows beneath an open menu are neither answered
        // nor counted.
        return;
    }
    // Due stands last in the condition because asking it counts a tick.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !Due(*modal))
        return;
    // Stored before the answer is chosen, because the message box and window answers read it back
    // to decide whether to decline.
    const int answers = modal->property("walk-answers").toInt() + 1;
    modal->setProperty("walk-answers", answers);
    if (answers > kWalkAnswersBeforeStuck) {
        // Only the first stuck window is recorded and logged; later ones are still rejected below.
        if (stuck_.isEmpty()) {
            stuck_ = QStringLiteral("[%1] %2").arg(modal->objectName(), modal->windowTitle());
            log_.Add("  stuck: " + stuck_.toStdString() + " stays open through every answer");
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            WalkLater(*dialog, [dialog] { dialog->reject(); });
        return;
    }
    // Both classes derive from QDialog, so these special cases are tried before the general
    // answer.
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        AnswerMessageBox(*box);
    else if (auto* files = qobject_cast<QFileDialog*>(modal))
        AnswerFileDialog(*files);
    else
        AnswerWindow(*modal);
}

void WalkAnswers::AnswerMenu(QMenu& menu)
{
    QList<QAction*> actions;
    // The marks are removed first so that "E&xit" is recognised and left out as well.
    for (QAction* action : menu.actions()) {
        const QString text = action->text().remove(QLatin1Char('&'));
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !text.startsWith(QLatin1String("Exit")))
            actions << action;
    }
    if (declineAll_ || actions.isEmpty() || Chance(0.2)) {
        log_.Add("  menu: Escape");
        QPointer<QMenu> guarded(&menu);
        WalkLater(menu, [guarded] {
            if (guarded && guarded->isVisible())
                guarded->close();
        });
        return;
    }
    QAction* chosen = actions[Pick(static_cast<int>(actions.size()))];
    const QString text = chosen->text().remove(QLatin1Char('&'));
    log_.Add("  menu: " + text.toStdString());
    // Noted when the choice is made, before the posted click can start the save.
    if (WalkReadsAsSave(text))
        log_.NoteSave();
    // The menu and its action are guarded apart, since either may be gone by the time the click
    // runs.
    QPointer<QMenu> guarded(&menu);
    QPointer<QAction> action(chosen);
    WalkLater(menu, [guarded, action] {
        if (guarded && action && guarded->isVisible())
            QTest::mouseClick(guarded, Qt::LeftButton, {}, guarded->actionGeometry(action).center());
    });
}

void WalkAnswers::AnswerMessageBox(QMessageBox& box)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    QAbstractButton* chosen = nullptr;
    if (declineAll_ || box.property("walk-answers").toInt() > kWalkAnswersBeforeDeclining) {
        chosen = WalkDecliningButton(buttons);
        // A box with nothing but OK has no declining button, so its last button is pressed to get
        // it closed.
        if (!chosen && !buttons.isEmpty())
            chosen = buttons.back();
    } else if (box.escapeButton() && Chance(0.15)) {
        log_.Add("  box \"" + WalkShort(box.text()).toStdString() + "\": Escape");
        WalkPress(box, Qt::Key_Escape);
        return;
    } else if (!buttons.isEmpty()) {
        chosen = buttons[Pick(static_cast<int>(buttons.size()))];
    }
    if (!chosen)
        return;
    const QString caption = WalkCaption(*chosen);
    log_.Add("  box \"" + WalkShort(box.text()).toStdString() + "\": " + caption.toStdString());
    // With the text "Save changes?", Yes is noted because of the text, while No is not because it
    // declines.
    if (WalkReadsAsSave(caption) || (!WalkDeclines(caption) && WalkReadsAsSave(box.text())))
        log_.NoteSave();
    // The call is bound to the box, so the button needs a guard of its own.
    QPointer<QAbstractButton> guarded(chosen);
    WalkLater(box, [guarded] {
        if (guarded && guarded->isVisible())
            guarded->click();
    });
}

void WalkAnswers::AnswerFileDialog(QFileDialog& dialog)
{
    const bool saving = dialog.acceptMode() == QFileDialog::AcceptSave;
    const bool folders = dialog.fileMode() == QFileDialog::Directory;
    QString answer;
    // Leaving the answer empty means Cancel: when declining, in four of ten other cases, and when
    // there is no file to open.
    if (!declineAll_ && !Chance(0.4)) {
        QStringList existing;
        // Starts with the user folder itself, so there is a folder to pick even when it has no
        // subfolders.
        QStringList subfolders{QString::fromStdString(userFolder_.string())};
        const QStringList patterns = WalkPatterns(dialog);
        std::error_code error;
        // The error code keeps an unreadable or missing folder from throwing; the search just ends
        // with what it has found.
        for (auto it = std::filesystem::recursive_directory_iterator(userFolder_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const QString path = QString::fromStdString(it->path().string());
            if (it->is_directory(error))
                subfolders << path;
            else if (QDir::match(patterns, QString::fromStdString(it->path().filename().string())))
                existing << path;
        }
        // Directory order is unspecified; sorting lets the same seed pick the same entry from the
        // same files.
        existing.sort();
        subfolders.sort();
        if (folders) {
            // A save takes a new name in seven of ten cases, or whenever no file matches;
            // otherwise it falls through to an existing file and so tries an overwrite.
            answer = subfolders[Pick(static_cast<int>(subfolders.size()))];
        } else if (saving && (existing.isEmpty() || Chance(0.7))) {
            // "*.dtd" gives ".dtd", making names such as walk1.dtd. From "*.*" comes ".*", which
            // still holds a wildcard and is cleared.
            QString extension = patterns.front().mid(patterns.front().lastIndexOf(QLatin1Char('.')));
            if (extension.contains(QLatin1Char('*')))
                extension.clear();
            answer = QString::fromStdString((userFolder_ / "Forms").string())
                     + QStringLiteral("/walk%1%2").arg(++saveNames_).arg(extension);
        } else if (!existing.isEmpty()) {
            answer = existing[Pick(static_cast<int>(existing.size()))];
        }
    }
    // The name of the line edit in Qt's own file dialog. A dialog without it cannot be typed into
    // and is cancelled.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (answer.isEmpty() || !name) {
        log_.Add("  file dialog \"" + dialog.windowTitle().toStdString() + "\": Cancel");
        QPointer<QFileDialog> guarded(&dialog);
        WalkLater(dialog, [guarded] {
            if (guarded && guarded->isVisible())
                guarded->reject();
        });
        return;
    }
    log_.Add("  file dialog \"" + dialog.windowTitle().toStdString() + "\": " + answer.toStdString());
    if (saving)
        log_.NoteSave();
    QPointer<QLineEdit> guarded(name);
    WalkLater(dialog, [guarded, answer] {
        if (!guarded || !guarded->isVisible())
            return;
        guarded->setText(answer);
        QTest::keyClick(guarded, Qt::Key_Return);
    });
    // A save dialog that refuses the name stays: it is cancelled next time.
}

void WalkAnswers::FillFields(QWidget& window)
{
    QList<QWidget*> fields;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // The window test leaves out children that live in another top-level window, such as a
        // dialog parented to this one.
        if (!child->isVisible() || !child->isEnabled() || child->window() != &window)
            continue;
        auto* edit = qobject_cast<QLineEdit*>(child);
        // The line edit inside a spin box is skipped because the spin box itself is listed.
        if ((edit && !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            || qobject_cast<QAbstractSpinBox*>(child) || qobject_cast<QCheckBox*>(child)
            || qobject_cast<QRadioButton*>(child) || qobject_cast<QComboBox*>(child)
            || qobject_cast<QAbstractItemView*>(child))
            fields << child;
    }
    if (fields.isEmpty())
        return;
    // One to three picks; the same field may come up twice.
    const int count = 1 + Pick(3);
    for (int i = 0; i < count; ++i) {
        QWidget* field = fields[Pick(static_cast<int>(fields.size()))];
        // Value, direction and row are drawn for every field, whatever its kind, so each pick uses
        // the generator in the same way.
        const QString value = RandomValue();
        const bool down = Chance(0.5);
        const int row = Pick(8);
        QPointer<QWidget> guarded(field);
        const std::string name = field->objectName().toStdString();
        if (qobject_cast<QCheckBox*>(field) || qobject_cast<QRadioButton*>(field)) {
            log_.Add("  click " + name);
            // Clicks near the left edge, where the indicator is, since a wide check box may not
            // react to the empty space after its label.
            WalkLater(*field, [guarded] {
                if (guarded && guarded->isVisible() && guarded->isEnabled())
                    QTest::mouseClick(guarded, Qt::LeftButton, {},
                                      QPoint(std::min(8, guarded->width() / 2), guarded->height() / 2));
            });
        } else if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->isEditable()) {
            log_.Add(std::string("  ") + (down ? "down" : "up") + " in " + name);
            WalkLater(*field, [guarded, down] {
                if (guarded && guarded->isVisible() && guarded->isEnabled())
                    QTest::keyClick(guarded, down ? Qt::Key_Down : Qt::Key_Up);
            });
        } else if (qobject_cast<QAbstractItemView*>(field)) {
            log_.Add("  row " + std::to_string(row) + " of " + name);
            WalkLater(*field, [guarded, row] {
                // The model is read only now, as an earlier answer may have changed its rows.
                auto* view = qobject_cast<QAbstractItemView*>(guarded.data());
                if (!view || !view->isVisible() || !view->model() || view->model()->rowCount() == 0)
                    return;
                // Row 7 in a list of three becomes row 1; the log shows the number drawn, not the
                // row clicked. Item views take mouse events on their viewport, so the click goes
                // there.
                const QModelIndex index = view->model()->index(row % view->model()->rowCount(), 0);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            });
        } else {
            log_.Add("  type \"" + value.toStdString() + "\" into " + name);
            WalkLater(*field, [guarded, value] {
                if (!guarded || !guarded->isVisible() || !guarded->isEnabled())
                    return;
                QWidget* target = guarded;
                // An editable combo box is typed into through its line edit; spin boxes and plain
                // line edits take the keys themselves.
                if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
                    target = combo->lineEdit();
                target->setFocus(Qt::TabFocusReason);
                // Selects the old content so that typing replaces it.
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                WalkType(*target, value);
            });
        }
    }
}

void WalkAnswers::AnswerWindow(QWidget& window)
{
    const bool decline = declineAll_ || window.property("walk-answers").toInt() > kWalkAnswersBeforeDeclining;
    const std::string title =
        "  [" + window.objectName().toStdString() + "] \"" + window.windowTitle().toStdString() + "\": ";
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QString caption = WalkCaption(*button);
        // Only push buttons count here; check boxes and radio buttons belong to FillFields.
        if (qobject_cast<QPushButton*>(button) && button->isVisible() && button->isEnabled()
            && button->window() == &window && !caption.isEmpty() && !caption.startsWith(QLatin1String("Exit")))
            buttons << button;
    }
    QAbstractButton* chosen = nullptr;
    if (decline) {
        chosen = WalkDecliningButton(buttons);
        if (!chosen) {
            log_.Add(title + "Escape");
            WalkPress(window, Qt::Key_Escape);
            return;
        }
    } else {
        // Filling posts its actions before the button or key below is posted, so the values are
        // entered before the window is answered.
        if (Chance(0.6))
            FillFields(window);
        // One roll splits the answers: below 0.2 Escape, from there to 0.3 Enter, and the
        // remaining seven in ten a button. A window without buttons gets Escape.
        const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
        if (roll < 0.2 || buttons.isEmpty()) {
            log_.Add(title + "Escape");
            WalkPress(window, Qt::Key_Escape);
            return;
        }
        if (roll < 0.3) {
            log_.Add(title + "Enter");
            log_.NoteSave();  // the default button may save
            WalkPress(window, Qt::Key_Return);
            return;
        }
        // Half the time the dialog's own answers, else any of its buttons.
        QList<QAbstractButton*> answers;
        for (QAbstractButton* button : buttons)
            for (const char* caption : {"OK", "Cancel", "Close", "Finish", "Next >", "< Back", "Yes", "No"})
                if (WalkCaption(*button) == QLatin1String(caption))
                    answers << button;
        // Both lists outlive the reference, so nothing is copied. At least one button is certain
        // here, because an empty list already returned with Escape.
        const QList<QAbstractButton*>& from = !answers.isEmpty() && Chance(0.5) ? answers : buttons;
        chosen = from[Pick(static_cast<int>(from.size()))];
    }
    const QString caption = WalkCaption(*chosen);
    log_.Add(title + caption.toStdString());
    // An OK may write what the dialog sets, and so may a default button
    // captioned "Close" (the file properties keep a changed description).
    const auto* push = qobject_cast<QPushButton*>(chosen);
    if (!WalkDeclines(caption) || (push && push->isDefault()))
        log_.NoteSave();
    WalkClick(*chosen);
}

}  // namespace guitest
