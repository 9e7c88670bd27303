#pragma once

// A seeded random walk through the real main window: each step picks a kind
// of action by weight (a ribbon tab, a ribbon button, gallery, box or field,
// an item of the application menu, a context menu, a key, a click, double
// click or drag on the page or a pane, a button of a modeless window), then
// a target among what is shown and enabled now. What the program shows modal
// on the way is answered by WalkAnswers. After each step the user folder is
// compared with its picture: files that a step which saved wrote are read
// back with the program's readers; a file changed by a step that saved
// nothing is a fault. After a step that saved, each form the window holds
// unmodified is what its file holds (but for what its opening left out, as
// it stood when opened). After every step the open job, unless marked
// changed, is what its job file holds. The same seed takes the same steps.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QPoint>

#include "WalkAnswers.h"
#include "WalkFiles.h"
#include "WalkLog.h"

namespace gui {
class MainWindow;
class QtUiHost;
}  // namespace gui

class QWidget;
struct FormWindow;

namespace guitest {

class ExplorationWalk {
public:
    ExplorationWalk(gui::MainWindow& window, gui::QtUiHost& host, std::filesystem::path userFolder,
                    const std::string& name, unsigned seed);

    // One step; false once the walk found a fault (Faults()) and cannot go on.
    bool Step();
    // The last step: Save from the application menu (when it is offered),
    // then the checks of a step that saved; false once the walk found a fault.
    bool SaveAtEnd();
    // Every modal window answered Cancel, No or Escape until none stands open; false when one stays.
    bool DeclineOpenWindows();

    const std::vector<std::string>& Faults() const { return faults_; }
    std::string Log() const { return log_.Text(); }
    const std::string& LogPath() const { return log_.Path(); }
    WalkAnswers& Answers() { return answers_; }
    // The files of the user folder before the walk and those it saved.
    const FolderSnapshot& Before() const { return before_; }
    const std::set<std::string>& Saved() const { return saved_; }
    // Files the program writes by itself (run logs, PDFs, backups).
    static bool ProgramWritesItself(const std::string& relativePath);

private:
    enum class Action { RibbonTab, RibbonControl, ApplicationMenu, ContextMenu, Key, Mouse, Modeless };

    Action PickAction();
    void RibbonTab();
    void RibbonControl();
    void ApplicationMenu();
    void ContextMenu();
    void Key();
    void Mouse();
    // The same through the X server (the X tier): moves, rests, then the press.
    void XMoveAndRest(QWidget& target, QPoint at);
    void XMouse(QWidget& target, Qt::KeyboardModifiers modifiers, QPoint from, int kind, const std::string& where);
    void Modeless();
    // After a step: what the program threw, and what the step did to the files.
    void CheckAfterStep();
    // The forms the window holds now: how each newly opened one stands
    // against its design file.
    void NoteOpenedForms();
    // Each form open and not modified holds what its design file holds.
    void CheckSavedForms();
    // The job open in the window and not marked changed: written as the
    // program writes it, it is what its job file holds.
    void CheckOpenJob();
    // The panes a click may land on, the design view first.
    std::vector<QWidget*> Targets() const;
    QPoint RandomPoint(const QWidget& widget);
    int Pick(int count);
    bool Chance(double probability);
    void Fault(const std::string& text);
    // The top-level windows shown now, for a fault's text.
    static std::string ShownWindowsText();

    gui::MainWindow& window_;
    gui::QtUiHost& host_;
    std::filesystem::path userFolder_;
    WalkLog log_;
    std::mt19937 random_;
    WalkAnswers answers_;
    FolderSnapshot before_;
    FolderSnapshot now_;
    std::set<std::string> saved_;
    struct OpenedForm {
        std::filesystem::path file;
        // The window that showed it: a form opened again may come at the
        // same address in a new window.
        std::weak_ptr<const FormWindow> window;
        // How it differed from its file as opened (objects whose files are
        // missing left out, say); "" for none.
        std::string difference;
    };
    std::map<const void*, OpenedForm> openedForms_;
    std::vector<std::string> faults_;
    int step_ = 0;
};

}  // namespace guitest
