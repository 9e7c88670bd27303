#pragma once

// The walk's answers to what the program shows modal: while it lives, every
// message box, dialog, property sheet, file dialog and pop-up menu that
// stands open is answered at random as a user might (values typed into its
// fields, then OK, Cancel, another button or Escape; a file inside the user
// folder or Cancel; a menu item or Escape). Modal UI runs nested event
// loops, so the answers come from a timer; each is logged, and one that
// reads as a save is noted. A window that stays open through many answers
// is answered Cancel or Escape only.

#include <filesystem>
#include <memory>
#include <random>

#include <QPointer>
#include <QString>

class QFileDialog;
class QMenu;
class QMessageBox;
class QTimer;
class QWidget;

namespace guitest {

class WalkLog;

// Types `text` into `widget` key by key; characters without a key of their
// own come as the text of a key event, as an input method gives them.
void WalkType(QWidget& widget, const QString& text);

class WalkAnswers {
public:
    WalkAnswers(WalkLog& log, std::filesystem::path userFolder, unsigned seed);
    ~WalkAnswers();
    WalkAnswers(const WalkAnswers&) = delete;
    WalkAnswers& operator=(const WalkAnswers&) = delete;

    // From now on every window is answered Cancel, No, Discard or Escape.
    void DeclineAll() { declineAll_ = true; }
    // A window that took this many answers and still stood open.
    const QString& Stuck() const { return stuck_; }

    // A value a user might type into a field.
    QString RandomValue();
    // Random values in a few of the window's fields.
    void FillFields(QWidget& window);

private:
    void Tick();
    // True when it is time to answer the window again (it has stood a moment).
    bool Due(QWidget& window);
    void AnswerMenu(QMenu& menu);
    void AnswerMessageBox(QMessageBox& box);
    void AnswerFileDialog(QFileDialog& dialog);
    void AnswerWindow(QWidget& window);
    int Pick(int count);
    bool Chance(double probability);

    WalkLog& log_;
    std::filesystem::path userFolder_;
    std::mt19937 random_;
    std::unique_ptr<QTimer> poll_;
    bool declineAll_ = false;
    int saveNames_ = 0;
    QString stuck_;
};

}  // namespace guitest
