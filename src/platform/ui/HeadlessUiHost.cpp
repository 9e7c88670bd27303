/*
 * Queues scripted answers in steps_ and spends them from the front as UI is shown. The builder
 * methods append one step each and return the host, so calls can be chained. For dialogs, sheets,
 * message boxes and file dialogs the host first stores a record, then takes the step and checks
 * it, and fills in the outcome last. A mismatch goes through Fail, which throws, so the record of
 * failed UI keeps its initial outcome.
 */
#include "platform/ui/HeadlessUiHost.h"

#include "platform/text/Utf.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScriptError.h"

namespace platform {
namespace {

const char* StepName(std::size_t index)
{
    // The order must follow the alternatives of the Step variant, because TakeStep passes in the
    // variant's index: 0 is DialogStep, 5 is MenuStep.
    static const char* const names[] = {
        "a dialog", "a property sheet", "a message box", "a file dialog", "a folder picker", "a context menu"};
    return index < std::size(names) ? names[index] : "another step";
}

std::string Quoted(const CString& text)
{
    return "\"" + Utf16ToUtf8(text) + "\"";
}

}  // namespace

HeadlessUiHost& HeadlessUiHost::OnDialog(UINT templateId, DialogScript script)
{
    steps_.push_back(DialogStep{templateId, std::nullopt, std::move(script)});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::OnDialogTitled(const CString& caption, DialogScript script)
{
    steps_.push_back(DialogStep{std::nullopt, caption, std::move(script)});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::OnSheet(SheetScript script)
{
    steps_.push_back(SheetStep{std::nullopt, std::move(script)});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::OnSheetTitled(const CString& caption, SheetScript script)
{
    steps_.push_back(SheetStep{caption, std::move(script)});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::AnswerMessageBox(int button, bool checked)
{
    // The answer's fields are button, checked and timedOut, in that order.
    steps_.push_back(BoxStep{{button, checked, false}});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::LetMessageBoxTimeOut()
{
    // The button 0 is a placeholder; ShowMessageBox replaces it with the request's default result
    // when timedOut is set.
    steps_.push_back(BoxStep{{0, false, true}});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::AnswerFileDialog(CStringArray paths, int filterIndex, DialogScript extras)
{
    steps_.push_back(FileStep{std::move(paths), filterIndex, std::move(extras)});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::CancelFileDialog(DialogScript extras)
{
    // No paths means cancelled, which differs from an empty list of paths: RunFileDialog treats
    // the latter as a script failure.
    steps_.push_back(FileStep{std::nullopt, 0, std::move(extras)});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::AnswerFolder(const CString& folder)
{
    steps_.push_back(FolderStep{folder});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::CancelFolder()
{
    steps_.push_back(FolderStep{std::nullopt});
    return *this;
}

HeadlessUiHost& HeadlessUiHost::ChooseMenuCommand(UINT command)
{
    steps_.push_back(MenuStep{command});
    return *this;
}

// Stores the text before throwing, so the failure stays in failures_ even if a caller catches the
// exception.
void HeadlessUiHost::Fail(const std::string& what)
{
    failures_.push_back(what);
    throw UiScriptError(what);
}

void HeadlessUiHost::RunScript(const std::function<void()>& script)
{
    try {
        script();
    } catch (const UiScriptError& error) {
        // An error thrown by Fail in nested UI is already the last entry when it passes through
        // here, possibly through several nested scripts. Comparing with the last entry avoids
        // listing it again, while errors raised by a driver or the script itself are added once.
        if (failures_.empty() || failures_.back() != error.what())
            failures_.push_back(error.what());
        throw;
    }
}

// Takes the front step if it holds a T and fails otherwise. A step of the wrong kind stays in the
// queue, since the check comes before the pop.
template <class T>
T HeadlessUiHost::TakeStep(const std::string& shown)
{
    // Logged before the checks, so Log() also contains the UI that caused a failure.
    log_.push_back(shown);
    if (steps_.empty())
        Fail("unscripted " + shown);
    if (!std::holds_alternative<T>(steps_.front()))
        Fail(shown + " was shown where the script expected " + StepName(steps_.front().index()));
    // The step leaves the queue before its script runs, so that UI opened from within the script
    // finds the next step at the front.
    T step = std::move(std::get<T>(steps_.front()));
    steps_.pop_front();
    return step;
}

void HeadlessUiHost::RunModalDialog(CDialog& dialog)
{
    const std::string shown = DialogDescription(dialog);
    dialogs_.push_back({dialog.GetTemplateId(), dialog.GetWindowText(), 0});
    // An index rather than a reference: the script may open further dialogs, and their records can
    // make the vector reallocate. Nested records come after this one, so the index stays right.
    const std::size_t record = dialogs_.size() - 1;
    DialogStep step = TakeStep<DialogStep>(shown);
    // OnDialog steps carry only an id and OnDialogTitled steps only a caption, so just one of
    // these two checks applies to a step. The step is already used up if the check fails.
    if (step.id && *step.id != dialog.GetTemplateId())
        Fail(shown + " was shown where the script expected dialog " + std::to_string(*step.id));
    if (step.caption && *step.caption != dialog.GetWindowText())
        Fail(shown + " was shown where the script expected dialog " + Quoted(*step.caption));
    DialogDriver driver(dialog);
    RunScript([&] {
        // An empty script is allowed, but then the dialog must already have ended by itself, for
        // instance during its setup, or the check below fails.
        if (step.script)
            step.script(driver);
    });
    if (!dialog.IsEnded())
        Fail(shown + " is still open after its script");
    dialogs_[record].result = dialog.GetResult();
}

void HeadlessUiHost::RunPropertySheet(CPropertySheet& sheet)
{
    const std::string shown = "property sheet " + Quoted(sheet.GetWindowText());
    // Sheets share dialogs_ with ordinary dialogs and are stored with id 0.
    dialogs_.push_back({0, sheet.GetWindowText(), 0});
    const std::size_t record = dialogs_.size() - 1;
    SheetStep step = TakeStep<SheetStep>(shown);
    if (step.caption && *step.caption != sheet.GetWindowText())
        Fail(shown + " was shown where the script expected sheet " + Quoted(*step.caption));
    SheetDriver driver(sheet);
    RunScript([&] {
        if (step.script)
            step.script(driver);
    });
    if (!sheet.IsEnded())
        Fail(shown + " is still open after its script");
    dialogs_[record].result = sheet.GetResult();
}

// Turns the step into an answer that the box could really give: a timeout needs an automatic
// close, a pressed button must exist, and a tick needs a check box.
MessageBoxAnswer HeadlessUiHost::ShowMessageBox(const MessageBoxRequest& request)
{
    const std::string shown = "message box " + Quoted(request.caption) + ": " + Quoted(request.text);
    boxes_.push_back({request, {}});
    const std::size_t record = boxes_.size() - 1;
    BoxStep step = TakeStep<BoxStep>(shown);
    MessageBoxAnswer answer = step.answer;
    if (answer.timedOut) {
        if (!request.autoCloseMilliseconds)
            Fail(shown + " does not close by itself");
        // A timeout leaves the box untouched, so it yields the default button and the check box's
        // initial state.
        answer.button = request.DefaultResult();
        answer.checked = request.checkBoxInitiallyChecked;
    } else if (!request.HasButton(answer.button)) {
        Fail(shown + " has no button " + std::to_string(answer.button));
    } else if (answer.checked && !request.checkBoxText) {
        Fail(shown + " has no check box to tick");
    }
    boxes_[record].answer = answer;
    return answer;
}

bool HeadlessUiHost::RunFileDialog(CFileDialog& dialog)
{
    const std::string shown = std::string(dialog.IsOpenDialog() ? "open" : "save") + " file dialog "
        + Quoted(dialog.GetTitle());
    // The last field, chosen, starts false and is set only after the files were accepted; a
    // cancelled or failed dialog keeps false.
    fileDialogs_.push_back({dialog.IsOpenDialog(), dialog.GetTitle(), dialog.GetFlags(), dialog.GetDefaultExt(),
        dialog.GetFilters(), dialog.GetInitialFolder(), dialog.GetInitialFileName(), false});
    const std::size_t record = fileDialogs_.size() - 1;
    FileStep step = TakeStep<FileStep>(shown);
    // The extra controls are operated before the outcome is looked at, so this also happens for a
    // dialog that is then cancelled.
    if (step.extras) {
        DialogDriver driver(dialog);
        RunScript([&] { step.extras(driver); });
    }
    if (!step.paths)
        return false;
    if (step.paths->empty())
        Fail(shown + ": the script chose no file");
    if (step.paths->size() > 1 && !(dialog.GetFlags() & OFN_ALLOWMULTISELECT))
        Fail(shown + " takes one file only");
    // A filter index of 0 or less means the script has no preference, and the dialog keeps its
    // current filter.
    dialog.SetChosenFiles(*step.paths, step.filterIndex > 0 ? step.filterIndex : dialog.GetFilterIndex());
    fileDialogs_[record].chosen = true;
    return true;
}

std::optional<CString> HeadlessUiHost::BrowseForFolder(const FolderRequest& request)
{
    // Stored before the step is taken, so an unscripted request is recorded too.
    folders_.push_back(request);
    return TakeStep<FolderStep>("folder picker " + Quoted(request.title)).folder;
}

UINT HeadlessUiHost::TrackPopupMenu(const CMenu& menu, CWnd*)
{
    const UINT command = TakeStep<MenuStep>("context menu").command;
    if (command == 0)
        return 0;
    // A chosen command must be present in the menu and enabled, so a script can't pick what a user
    // could not.
    const CMenu::Item* item = menu.FindCommand(command);
    if (!item)
        Fail("context menu has no command " + std::to_string(command));
    if (!item->enabled)
        Fail("context menu command " + std::to_string(command) + " is disabled");
    return command;
}

void HeadlessUiHost::SetWaitCursor(bool on)
{
    // Calls nest, and a show is counted only when the depth leaves 0: on, on, off, off gives one
    // show and ends at depth 0. An extra off at depth 0 is ignored, which keeps the depth from
    // going negative.
    if (on) {
        if (waitCursor_++ == 0)
            ++waitCursorShows_;
    } else if (waitCursor_ > 0) {
        --waitCursor_;
    }
}

}  // namespace platform
