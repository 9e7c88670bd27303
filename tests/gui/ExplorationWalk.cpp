/*
 * Drives the main window with random input, one action to a step, and checks the program after
 * each one. Step draws an action by weight, lets its events run and hands over to CheckAfterStep,
 * which compares the user folder with the snapshot of the step before and the open forms and job
 * with their files. An action that may save marks the log beforehand, and the check uses that mark
 * to tell an expected file change from a fault. Once a fault is listed, Step and SaveAtEnd refuse
 * to go on.
 */
#include "ExplorationWalk.h"

#include <array>
#include <cstdlib>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "xserver/XDisplay.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "files/JobChangedForms.h"
#include "files/JobOpening.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "gui/RulerWidget.h"
#include "model/CDravikDoc.h"
#include "model/ProjectFolders.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace guitest {
namespace {

struct WalkKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Each entry is equally likely. The last two give no fixed key: Key replaces their A with one of
// the 26 letters, while the Ctrl+A entry stays as it is.
const std::array<WalkKey, 27> kWalkKeys = {{
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},   {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},   {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},       {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},           {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"}, {Qt::Key_Down, Qt::ControlModifier, "Ctrl+Down"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},         {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},   {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},   {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},   {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
    {Qt::Key_N, Qt::ControlModifier, "Ctrl+N"},   {Qt::Key_O, Qt::ControlModifier, "Ctrl+O"},
    {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},   {Qt::Key_F8, Qt::NoModifier, "F8"},
    {Qt::Key_F10, Qt::NoModifier, "F10"},         {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},     {Qt::Key_A, Qt::NoModifier, "letter"},
    {Qt::Key_A, Qt::ShiftModifier, "capital"},
}};

// Weights of the kinds of action, in the order of ExplorationWalk::Action.
constexpr std::array<int, 7> kWalkActionWeights = {4, 24, 6, 8, 26, 26, 6};

// An open menu is a popup and not a modal widget to Qt, so the top-level windows are searched for
// one as well. Steps wait on this before they begin and after they act.
bool WalkModalOpen()
{
    if (QApplication::activeModalWidget())
        return true;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(widget) && widget->isVisible())
            return true;
    return false;
}

// Matches the word anywhere in a caption, so Save As counts too. A caption that matches without
// saving anything only makes the check of that step more lenient about changed files.
bool WalkSaves(const QString& text)
{
    return text.contains(QLatin1String("save"), Qt::CaseInsensitive);
}

// The object name if the widget has one, otherwise its class name, so that a log line is never
// left without a target.
std::string WalkName(const QWidget& widget)
{
    const QString text = widget.objectName().isEmpty() ? QString::fromUtf8(widget.metaObject()->className())
                                                       : widget.objectName();
    return text.toStdString();
}

// Where Save writes the form: its document path with the design file's
// extension, in the Forms folder unless rooted (the document's own path
// names its job's file in a job).
// Shown and in the front tab: the tabs behind it stay "visible" to Qt,
// but no click or key of the user's reaches them.
bool WalkReachable(gui::MainWindow& window, QWidget& widget)
{
    if (!widget.isVisible())
        return false;
    QMdiSubWindow* front = window.MdiArea().activeSubWindow();
    // Climbs to the nearest enclosing tab and compares it with the front one. A widget outside the
    // tabs, such as a ribbon control, meets none on the way up and counts as reachable once it is
    // visible.
    for (QWidget* up = &widget; up; up = up->parentWidget())
        if (auto* tab = qobject_cast<QMdiSubWindow*>(up))
            return tab == front;
    return true;
}

// Returns an empty path for a document that has none yet, which the callers take to mean that
// there is no file to compare. A relative path "a.job" becomes "a.dtd" in the Forms folder.
std::filesystem::path WalkDesignFile(const CDravikDoc& doc)
{
    if (doc.DocumentPath.empty())
        return {};
    std::filesystem::path file = platform::ToOsPath(doc.DocumentPath);
    file.replace_extension(".dtd");
    return file.is_absolute() ? file : platform::ToOsPath(GetFormsFolder(doc, false)) / file;
}

}  // namespace

// The parameter userFolder is moved from at once, so the later initialisers read the member. The
// answers get seed + 1, which gives them a random sequence of their own that is still repeatable
// from the one seed.
ExplorationWalk::ExplorationWalk(gui::MainWindow& window, gui::QtUiHost& host, std::filesystem::path userFolder,
                                 const std::string& name, unsigned seed)
    : window_(window), host_(host), userFolder_(std::move(userFolder)), log_(name, seed), random_(seed),
      answers_(log_, userFolder_, seed + 1), before_(TakeSnapshot(userFolder_)), now_(before_)
{
    // Differences that forms already open have from their files are recorded before the first
    // step, so they are not blamed on a later save.
    NoteOpenedForms();
}

// Returns 0 to count - 1, since the distribution includes both ends. For a count of 1 or less it
// returns 0 without drawing a number, so a caller that uses the result as an index must rule out
// an empty list first.
int ExplorationWalk::Pick(int count)
{
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_);
}

bool ExplorationWalk::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(random_);
}

// Besides the log line, the fault goes on the list that ends the walk. The step number in front
// tells where to look when the same seed is run again.
void ExplorationWalk::Fault(const std::string& text)
{
    log_.Add("FAULT: " + text);
    faults_.push_back("step " + std::to_string(step_) + ": " + text);
}

bool ExplorationWalk::ProgramWritesItself(const std::string& relativePath)
{
    const std::filesystem::path path(relativePath);
    std::string extension = path.extension().string();
    // Lower case makes ".PDF" count like ".pdf". The cast to unsigned char is needed because
    // tolower is undefined for negative character values.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Created PDFs and their run logs, the backup a save keeps of the file it
    // replaces, and the page caches of pictures drawn or imported again.
    return extension == ".pdf" || extension == ".log" || extension == ".bak" || extension == ".cmp";
}

ExplorationWalk::Action ExplorationWalk::PickAction()
{
    // The weights add up to 100, so they read as percentages: a key or a mouse action comes up 26
    // times in 100 each, a ribbon tab 4 times.
    std::discrete_distribution<int> kinds(kWalkActionWeights.begin(), kWalkActionWeights.end());
    return static_cast<Action>(kinds(random_));
}

// Returns false when the walk must not go on, either because of an earlier fault or because this
// step found one.
bool ExplorationWalk::Step()
{
    // Acting and settling run the event loop, from which a step could be started again. The flag
    // turns such a nested call into a fault, and being static it is shared by all walks in the
    // process.
    static bool stepping = false;
    if (stepping) {
        Fault("a step began while another was running");
        return false;
    }
    if (!faults_.empty())
        return false;
    ++step_;
    if (!SettleUntil([] { return !WalkModalOpen(); })) {
        Fault("modal UI stays open between steps:" + ShownWindowsText());
        return false;
    }
    stepping = true;
    QElapsedTimer clock;
    clock.start();
    // Each action writes to the log before it acts and returns silently if it finds nothing to act
    // on. An unchanged line count afterwards therefore means that nothing was done.
    const size_t lines = log_.Lines();
    switch (PickAction()) {
    case Action::RibbonTab: RibbonTab(); break;
    case Action::RibbonControl: RibbonControl(); break;
    case Action::ApplicationMenu: ApplicationMenu(); break;
    case Action::ContextMenu: ContextMenu(); break;
    case Action::Key: Key(); break;
    case Action::Mouse: Mouse(); break;
    case Action::Modeless: Modeless(); break;
    }
    if (log_.Lines() == lines)
        log_.Add("step " + std::to_string(step_) + ": nothing of its kind to act on");
    Settle(20);
    // The result is left aside here: if a window is still open, the wait at the start of the next
    // step reports it.
    SettleUntil([] { return !WalkModalOpen(); });
    stepping = false;
    // A step of more than 60 seconds is noted in the log but is no fault.
    if (clock.elapsed() > 60000)
        log_.Add("  (the step took " + std::to_string(clock.elapsed() / 1000) + " s)");
    CheckAfterStep();
    return faults_.empty();
}

std::string ExplorationWalk::ShownWindowsText()
{
    std::string list;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            list += " [" + WalkName(*widget) + "] " + widget->windowTitle().toStdString();
    return list;
}

void ExplorationWalk::CheckAfterStep()
{
    // The host keeps an exception the program threw while events ran. It is thrown again here to
    // get at its text, and the second handler covers types that do not derive from std::exception.
    if (host_.HasPending()) {
        try {
            host_.RethrowPending();
        } catch (const std::exception& e) {
            Fault(std::string("the program threw: ") + e.what());
        } catch (...) {
            Fault("the program threw");
        }
    }
    if (!answers_.Stuck().isEmpty())
        Fault("a window stays open through every answer: " + answers_.Stuck().toStdString());
    // Taken before the forms and the job are compared and the files read back, so that those
    // checks have no part in what counts as this step's changes.
    const FolderSnapshot after = TakeSnapshot(userFolder_);
    const SnapshotChanges changes = CompareSnapshots(now_, after);
    // With Auto-Save turned on in the options, the program saves on its own clock.
    const Workspace* workspace = GetWorkspace();
    const bool autoSaving = workspace && workspace->m_Preferences.AutoSaveOn() && workspace->m_Preferences.AutoSaveMinutes > 0;
    // TakeSave stands first so that it is called even when auto-saving is on; the other way round
    // it would be skipped.
    const bool saved = log_.TakeSave() || autoSaving;
    // Moved on before any return below, so each step answers for its own changes and not for those
    // of earlier steps.
    now_ = after;
    // Has to come before CheckSavedForms: a form opened in this step gets its first difference
    // recorded here, and is then not reported for it.
    NoteOpenedForms();
    // TORVANIS_WALK_CHECK_FORMS=1 checks the forms after every step: a form
    // that loses its mark is found at the step that lost it.
    if (saved || std::getenv("TORVANIS_WALK_CHECK_FORMS"))
        CheckSavedForms();
    // Runs even when no file changed, because a job that lost its changed mark shows up only by
    // comparing memory with the file.
    CheckOpenJob();
    if (changes.Empty())
        return;
    // Logs the file and reads it back; an empty text from the reader means that it was read
    // without trouble.
    const auto readBack = [&](const std::string& name) {
        log_.Add("  wrote " + name);
        if (const std::string fault = ReadBackWrittenFile(userFolder_ / name, userFolder_); !fault.empty())
            Fault(name + " does not read back: " + fault);
    };
    // A new file is read back whether or not the step saved, and its mere appearance is no fault.
    // Changed and removed files are judged more strictly below.
    for (const std::string& name : changes.added)
        readBack(name);
    for (const std::string& name : changes.changed) {
        if (ProgramWritesItself(name))
            continue;
        // Reported without reading the file back, since the change itself is already the fault.
        if (!saved) {
            Fault(name + " changed, but the step saved nothing");
            continue;
        }
        saved_.insert(name);
        readBack(name);
    }
    for (const std::string& name : changes.removed) {
        log_.Add("  removed " + name);
        if (!saved && !ProgramWritesItself(name))
            Fault(name + " was removed, but the step saved nothing");
    }
}

// Builds the table anew from the open windows, so forms that were closed drop out. Forms already
// known keep the difference measured when they were first seen, and new ones are compared with
// their file now.
void ExplorationWalk::NoteOpenedForms()
{
    CMainFrame* frame = GetMainFrame();
    std::map<const void*, OpenedForm> forms;
    if (!frame) {
        openedForms_.clear();
        return;
    }
    for (const std::shared_ptr<FormWindow>& form : frame->m_FormWindows) {
        CDravikDoc* doc = form ? form->document.get() : nullptr;
        if (!doc)
            continue;
        const std::filesystem::path file = WalkDesignFile(*doc);
        // The table is keyed by the document's address, which a new document may get after an old
        // one is freed. The entry is therefore kept only if the file and the window are the same
        // as well.
        if (const auto known = openedForms_.find(doc); known != openedForms_.end() && known->second.file == file
                                                       && known->second.window.lock() == form) {
            forms.insert(*known);
            continue;
        }
        std::error_code error;
        // A form that is already modified, or has no file, is not compared and gets an empty
        // difference. Any difference found once it is saved then counts as new.
        const bool compared = !doc->IsModified() && !file.empty() && std::filesystem::is_regular_file(file, error);
        forms[doc] = {file, form, compared ? CompareWithDesignFile(*doc, file, userFolder_) : std::string()};
    }
    openedForms_ = std::move(forms);
}

// A form without the modified mark should hold what its design file holds. Modified forms are
// passed over, since they may rightly differ until they are saved.
void ExplorationWalk::CheckSavedForms()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    for (const std::shared_ptr<FormWindow>& form : frame->m_FormWindows) {
        CDravikDoc* doc = form ? form->document.get() : nullptr;
        if (!doc || doc->IsModified())
            continue;
        const std::filesystem::path file = WalkDesignFile(*doc);
        std::error_code error;
        if (file.empty() || !std::filesystem::is_regular_file(file, error))
            continue;
        const std::string difference = CompareWithDesignFile(*doc, file, userFolder_);
        OpenedForm& opened = openedForms_[doc];
        // A difference known since opening is tolerated, a new one is not. If a form opened with
        // difference A, finding A again is no fault and finding B is. Once none is found the
        // record is cleared, and from then on A would be a fault too.
        if (!difference.empty() && difference != opened.difference)
            Fault("the form " + file.filename().string() + " is saved, but its file holds other objects: " + difference);
        // Once written again, its file holds what the window holds.
        if (difference.empty())
            opened.difference.clear();
    }
}

// Compares the open job with its file as long as nothing marks the job as changed, and so finds
// changes that failed to set a mark.
void ExplorationWalk::CheckOpenJob()
{
    CMainFrame* frame = GetMainFrame();
    Workspace* workspace = GetWorkspace();
    // Outside a project no Save writes the job file: only Save As names one.
    if (!frame || !workspace || !workspace->m_ProjectOpen || !workspace->m_VplJob || workspace->m_VplJob->name.empty())
        return;
    const CVplJob& job = *workspace->m_VplJob;
    // The first open form that belongs to the job stands for it: its document is needed to ask
    // about changes and to find the job file. Without such a form there is nothing to compare.
    CDravikDoc* doc = nullptr;
    for (const std::shared_ptr<FormWindow>& form : frame->m_FormWindows)
        if (form && form->document && form->document->Job == &job && !doc)
            doc = form->document.get();
    if (!doc)
        return;
    const JobWindowState& jobWindow = workspace->m_JobWindow;
    // A change may be marked in the open forms or in the job window. The window's mark counts only
    // if the window shows this very job, as it may hold another one.
    if (JobChangedInOpenForms(*doc, *workspace) || (jobWindow.job == &job && jobWindow.jobChanged))
        return;
    const std::filesystem::path file = platform::ToOsPath(JobFilePath(*doc, job.name));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return;
    // With a user folder /a/user the scratch file lies in /a/walk-scratch, outside the folder
    // whose snapshots are compared, so it does not turn up as a file the program wrote.
    const std::filesystem::path scratch = userFolder_.parent_path() / "walk-scratch" / file.filename();
    if (const std::string difference = CompareWithJobFile(job, file, scratch); !difference.empty())
        Fault("the job " + file.filename().string() + " is not marked changed, but its file holds other settings: "
              + difference);
}

// Ends a walk that had no fault with one more save from the application menu, followed by the same
// checks as after a step. It counts as a step of its own in the log.
bool ExplorationWalk::SaveAtEnd()
{
    if (!faults_.empty())
        return false;
    ++step_;
    if (!SettleUntil([] { return !WalkModalOpen(); })) {
        Fault("modal UI stays open before the last save:" + ShownWindowsText());
        return false;
    }
    QMenu& menu = window_.ApplicationMenu();
    menu.popup(QPoint(10, 10));
    Settle();
    QAction* save = nullptr;
    // The ampersand marks the shortcut letter and is removed before comparing. The whole text must
    // match, so Save As is not taken for Save.
    for (QAction* action : menu.actions())
        if (action->isVisible() && action->text().remove(QLatin1Char('&')) == QLatin1String("Save"))
            save = action;
    // Noted whether or not Save is offered, so that CheckAfterStep compares the unmodified forms
    // with their files in both cases.
    log_.NoteSave();
    if (save && save->isEnabled()) {
        log_.Add("step " + std::to_string(step_) + ": application menu Save (the walk's end)");
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(save).center());
    } else {
        log_.Add("step " + std::to_string(step_) + ": the walk's end, Save not offered");
        // A menu left open would count as modal and make the wait below fail.
        menu.hide();
    }
    Settle(20);
    SettleUntil([] { return !WalkModalOpen(); });
    CheckAfterStep();
    return faults_.empty();
}

// Returns whether every modal window and menu has gone after the answers declined them.
bool ExplorationWalk::DeclineOpenWindows()
{
    answers_.DeclineAll();
    return SettleUntil([] { return !WalkModalOpen(); });
}

// Gathered anew for each action, because forms and panes open and close between steps. A widget
// listed several times is picked that much more often: with one page, two rulers and the tab bar,
// the page gets 4 picks in 7.
std::vector<QWidget*> ExplorationWalk::Targets() const
{
    std::vector<QWidget*> targets;
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        if (!WalkReachable(window_, *widget))
            continue;
        const QString name = widget->objectName();
        if (name == QLatin1String("design-view")) {
            // The page most of all.
            targets.insert(targets.end(), 4, widget);
        } else if (name == QLatin1String("data-pane") || dynamic_cast<gui::RulerWidget*>(widget)) {
            targets.push_back(widget);
        } else if (name == QLatin1String("job-tree")) {
            // An item view receives mouse input in its viewport, so a click sent to the view
            // itself would miss the rows.
            auto* view = qobject_cast<QAbstractItemView*>(widget);
            targets.push_back(view ? view->viewport() : widget);
        }
    }
    if (auto* tabs = window_.MdiArea().findChild<QTabBar*>(); tabs && tabs->isVisible())
        targets.push_back(tabs);
    return targets;
}

// A widget without width or height still gives the point 0,0. The braces fix the order of the two
// draws, x before y, so the same seed gives the same point.
QPoint ExplorationWalk::RandomPoint(const QWidget& widget)
{
    return {Pick(std::max(1, widget.width())), Pick(std::max(1, widget.height()))};
}

// Clicks the tab as a user would instead of setting the page. Without a ribbon it returns before
// logging, and Step then notes that there was nothing to act on.
void ExplorationWalk::RibbonTab()
{
    auto* ribbon = qobject_cast<QTabWidget*>(window_.menuWidget());
    if (!ribbon || ribbon->count() == 0)
        return;
    const int tab = Pick(ribbon->count());
    log_.Add("step " + std::to_string(step_) + ": ribbon tab " + ribbon->tabText(tab).toStdString());
    QTest::mouseClick(ribbon->tabBar(), Qt::LeftButton, {}, ribbon->tabBar()->tabRect(tab).center());
}

void ExplorationWalk::RibbonControl()
{
    auto* ribbon = qobject_cast<QTabWidget*>(window_.menuWidget());
    if (!ribbon || !ribbon->currentWidget())
        return;
    std::vector<QWidget*> controls;
    // The search goes through all levels of the current page and keeps the controls named as
    // ribbon items, leaving out the inner widgets that Qt or a container adds.
    for (QWidget* widget : ribbon->currentWidget()->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && widget->objectName().startsWith(QLatin1String("ribbon-")))
            controls.push_back(widget);
    if (controls.empty())
        return;
    QWidget* control = controls[static_cast<size_t>(Pick(static_cast<int>(controls.size())))];
    const std::string prefix = "step " + std::to_string(step_) + ": ribbon " + control->objectName().toStdString();
    if (auto* button = qobject_cast<QToolButton*>(control)) {
        // Captions may run over two lines. The line break becomes a space so that the log entry
        // stays on one line.
        const QString text = button->text().remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (WalkSaves(text))
            log_.NoteSave();
        // A split button's arrow opens its menu; elsewhere it sends its command.
        const bool arrow = button->popupMode() == QToolButton::MenuButtonPopup && Chance(0.4);
        log_.Add(prefix + " \"" + text.toStdString() + "\"" + (arrow ? " (arrow)" : ""));
        // Four pixels from the right edge falls on the arrow: for a button 60 wide and 22 high the
        // click goes to 56,11.
        const QPoint at = arrow ? QPoint(button->width() - 4, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        return;
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    QString value = answers_.RandomValue();
    // A combo box that cannot be edited has no line edit, so edit becomes null and the action ends
    // below without typing. An editable one gets one of its own entries in 6 cases out of 10.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        edit = combo->lineEdit();
        if (combo->count() > 0 && Chance(0.6))
            value = combo->itemText(Pick(combo->count()));
    }
    if (!edit)
        return;
    log_.Add(prefix + " typed \"" + value.toStdString() + "\"");
    edit->setFocus(Qt::MouseFocusReason);
    // Selects the old text so that the typed value replaces it; Return then enters the value.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    WalkType(*edit, value);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Opens the menu and clicks an entry at its drawn place. The menu has to be shown before the
// entries are measured, which is why the events run first.
void ExplorationWalk::ApplicationMenu()
{
    QMenu& menu = window_.ApplicationMenu();
    menu.popup(QPoint(10, 10));
    Settle();
    QList<QAction*> actions;
    for (QAction* action : menu.actions()) {
        const QString text = action->text().remove(QLatin1Char('&'));
        // Exit ends the walk: only its end closes the program.
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && text != QLatin1String("Exit"))
            actions << action;
    }
    if (actions.isEmpty()) {
        menu.hide();
        return;
    }
    QAction* chosen = actions[Pick(static_cast<int>(actions.size()))];
    QMenu* target = &menu;
    // An entry with a submenu is not clicked itself. The main menu is closed, the submenu is
    // opened on its own, and one of its enabled entries takes the place of the choice.
    if (QMenu* sub = chosen->menu()) {
        menu.hide();
        QList<QAction*> recent;
        for (QAction* action : sub->actions())
            if (action->isEnabled())
                recent << action;
        if (recent.isEmpty())
            return;
        sub->popup(QPoint(20, 20));
        Settle();
        chosen = recent[Pick(static_cast<int>(recent.size()))];
        target = sub;
    }
    const QString text = chosen->text().remove(QLatin1Char('&'));
    log_.Add("step " + std::to_string(step_) + ": application menu " + text.toStdString());
    // Marked before the click, because the click may run the whole command, including its dialogs,
    // before it returns.
    if (WalkSaves(text))
        log_.NoteSave();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->actionGeometry(chosen).center());
}

void ExplorationWalk::ContextMenu()
{
    const std::vector<QWidget*> targets = Targets();
    if (targets.empty())
        return;
    QWidget* target = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
    const QPoint at = RandomPoint(*target);
    log_.Add("step " + std::to_string(step_) + ": right click on " + WalkName(*target) + " at "
             + std::to_string(at.x()) + "," + std::to_string(at.y()));
    // On a real X display the pointer is moved there and button 3, the right one, is pressed
    // through the server. Otherwise the event is sent to the widget directly.
    if (OnXDisplay()) {
        XMoveAndRest(*target, at);
        XInput::Click(3);
        return;
    }
    QTest::mouseClick(target, Qt::RightButton, {}, at);
}

void ExplorationWalk::Key()
{
    WalkKey key = kWalkKeys[static_cast<size_t>(Pick(static_cast<int>(kWalkKeys.size())))];
    std::string name = key.name;
    // Applies to the letter and capital entries but not to Ctrl+A. A pick of 3 gives the D key and
    // the log name "letter d".
    if (key.key == Qt::Key_A && !(key.modifiers & Qt::ControlModifier)) {
        key.key = static_cast<Qt::Key>(Qt::Key_A + Pick(26));
        name += std::string(" ") + static_cast<char>('a' + (key.key - Qt::Key_A));
    }
    window_.activateWindow();
    QApplication::setActiveWindow(&window_);
    // Into the text edited in place, else the page, else the window: the
    // same seed types into the same place whatever the focus did meanwhile.
    QWidget* target = &window_;
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        if (!WalkReachable(window_, *widget))
            continue;
        // The editor wins as soon as it is found and ends the search. A page is taken only while
        // no other target is set, so the first one stays, and the search goes on in case an editor
        // follows.
        if (widget->objectName() == QLatin1String("in-place-editor")) {
            target = widget;
            break;
        }
        if (widget->objectName() == QLatin1String("design-view") && target == &window_)
            target = widget;
    }
    if (target != &window_)
        target->setFocus(Qt::OtherFocusReason);
    log_.Add("step " + std::to_string(step_) + ": key " + name + " in " + WalkName(*target));
    if (key.key == Qt::Key_S && (key.modifiers & Qt::ControlModifier))
        log_.NoteSave();
    // The key may close the form and delete its widget. The guarded pointer turns null then, and
    // the modifier's release is not sent to a dead widget.
    QPointer<QWidget> guarded(target);
    QTest::keyClick(target, key.key, key.modifiers);
    // A key a shortcut took leaves the modifier held; the user's hand has let go.
    if (key.modifiers != Qt::NoModifier && guarded)
        QTest::keyRelease(guarded, key.modifiers & Qt::ControlModifier ? Qt::Key_Control : Qt::Key_Shift,
                          Qt::NoModifier);
}

void ExplorationWalk::Mouse()
{
    const std::vector<QWidget*> targets = Targets();
    if (targets.empty())
        return;
    QWidget* target = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
    // No modifier is listed twice, so half of the actions are plain, a quarter use Shift and a
    // quarter Ctrl.
    const std::array<Qt::KeyboardModifiers, 4> modifierChoices = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                                    Qt::ControlModifier};
    const Qt::KeyboardModifiers modifiers = modifierChoices[static_cast<size_t>(Pick(4))];
    const QPoint from = RandomPoint(*target);
    const int kind = Pick(3);
    const std::string where = " on " + WalkName(*target) + " at " + std::to_string(from.x()) + "," + std::to_string(from.y())
                              + (modifiers == Qt::NoModifier ? "" : modifiers == Qt::ShiftModifier ? " with Shift" : " with Ctrl");
    const std::string prefix = "step " + std::to_string(step_) + ": ";
    QPointer<QWidget> guarded(target);
    if (OnXDisplay()) {
        XMouse(*target, modifiers, from, kind, prefix + where);
        return;
    }
    if (kind == 0) {
        log_.Add(prefix + "click" + where);
        QTest::mouseClick(target, Qt::LeftButton, modifiers, from);
    } else if (kind == 1) {
        log_.Add(prefix + "double click" + where);
        QTest::mouseDClick(target, Qt::LeftButton, modifiers, from);
    } else {
        const QPoint to = RandomPoint(*target);
        log_.Add(prefix + "drag" + where + " to " + std::to_string(to.x()) + "," + std::to_string(to.y()));
        // The drag goes in four equal moves: from 10,10 to 50,30 it passes 20,15, then 30,20 and
        // 40,25. The guard is asked before each move, since the program may delete the widget in
        // the middle of a drag.
        QTest::mousePress(target, Qt::LeftButton, modifiers, from);
        for (int i = 1; i <= 4 && guarded; ++i)
            QTest::mouseMove(guarded, from + (to - from) * i / 4);
        if (guarded)
            QTest::mouseRelease(guarded, Qt::LeftButton, modifiers, to);
    }
}

// Through the X server the pointer moves there and rests a while, as a
// hand does, before it clicks, double-clicks or drags.
void ExplorationWalk::XMoveAndRest(QWidget& target, QPoint at)
{
    XInput::MoveTo(target, at);
    // The rest is 0, 400, 800 or 1200, drawn from the same random sequence as the actions.
    LetTimePass(Pick(4) * 400);
}

void ExplorationWalk::XMouse(QWidget& target, Qt::KeyboardModifiers modifiers, QPoint from, int kind,
                             const std::string& where)
{
    const char* modifier = modifiers == Qt::ShiftModifier     ? "Shift_L"
                           : modifiers == Qt::ControlModifier ? "Control_L"
                                                               : nullptr;
    // Drawn for clicks as well, though only a drag uses it. Mouse draws it for a drag alone, so
    // one seed can lead to different walks with and without an X display.
    const QPoint to = RandomPoint(target);
    log_.Add((kind == 0 ? "click through X" : kind == 1 ? "double click through X" : "drag through X") + where +
             (kind == 2 ? " to " + std::to_string(to.x()) + "," + std::to_string(to.y()) : std::string()));
    QPointer<QWidget> guarded(&target);
    XMoveAndRest(target, from);
    if (modifier)
        XInput::KeyDown(modifier);
    if (kind == 0) {
        XInput::Click();
    } else if (kind == 1) {
        // The server sends two separate clicks, and the short time between them is what makes Qt
        // see a double click.
        XInput::Click();
        XInput::Click();
    } else {
        XInput::Press();
        for (int i = 1; i <= 4 && guarded; ++i) {
            XInput::MoveTo(*guarded, from + (to - from) * i / 4);
            LetTimePass(20);
        }
        // Released even if the widget has gone, because the button is held down in the server and
        // would stay pressed for every later step. The modifier key below is let go for the same
        // reason.
        XInput::Release();
    }
    if (modifier)
        XInput::KeyUp(modifier);
}

// Acts on one of the visible dialogs that stay open beside the main window: half of the time it
// fills in the fields, otherwise it presses a button.
void ExplorationWalk::Modeless()
{
    std::vector<gui::DialogWidget*> shown;
    for (gui::DialogWidget* dialog : host_.ModelessDialogs())
        if (dialog->isVisible())
            shown.push_back(dialog);
    if (shown.empty())
        return;
    gui::DialogWidget& dialog = *shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
    log_.Add("step " + std::to_string(step_) + ": modeless [" + WalkName(dialog) + "] \""
             + dialog.windowTitle().toStdString() + "\"");
    if (Chance(0.5)) {
        answers_.FillFields(dialog);
        Settle();
        return;
    }
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&'));
        // Buttons without a caption are left out, since the log could not name them, and so are
        // those whose caption begins with Exit.
        if (button->isVisible() && button->isEnabled() && !caption.isEmpty() && !caption.startsWith(QLatin1String("Exit")))
            buttons << button;
    }
    if (buttons.isEmpty())
        return;
    QAbstractButton* button = buttons[Pick(static_cast<int>(buttons.size()))];
    const QString caption = button->text().remove(QLatin1Char('&'));
    log_.Add("  button " + caption.toStdString());
    if (WalkSaves(caption))
        log_.NoteSave();
    // Near the left edge, because a check box or radio button reacts on its mark and text but not
    // on the empty space to the right. A button 10 wide is hit at 5, one 80 wide at 8.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
}

}  // namespace guitest
