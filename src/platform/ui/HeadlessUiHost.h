#pragma once

// The host of tests and of runs without a display. It carries out modal UI
// from a script the test gives, in order: each dialog, sheet, message box,
// file or folder dialog and context menu the program shows takes the next
// step, which must be of its kind (and, when the step names one, of its id
// or caption). What was shown is recorded for the test to check. UI with no
// step, a step of another kind, or a dialog its step leaves open raises
// UiScriptError naming what was shown; nothing waits for input.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/SheetDriver.h"
#include "platform/ui/UiHost.h"

namespace platform {

struct ShownDialog {
    UINT id = 0;
    CString caption;
    int result = 0;
};

struct ShownMessageBox {
    MessageBoxRequest request;
    MessageBoxAnswer answer;
};

struct ShownFileDialog {
    bool open = true;
    CString title;
    UINT flags = 0;
    CString defaultExt;
    std::vector<FileFilter> filters;
    CString initialFolder;
    CString initialName;
    bool chosen = false;
};

class HeadlessUiHost : public UiHost {
public:
    using DialogScript = std::function<void(DialogDriver&)>;
    using SheetScript = std::function<void(SheetDriver&)>;

    // Script steps, taken in the order given.
    HeadlessUiHost& OnDialog(UINT templateId, DialogScript script);
    HeadlessUiHost& OnDialogTitled(const CString& caption, DialogScript script);
    HeadlessUiHost& OnSheet(SheetScript script);
    HeadlessUiHost& OnSheetTitled(const CString& caption, SheetScript script);
    HeadlessUiHost& AnswerMessageBox(int button, bool checked = false);
    // The next box closes by itself (it must be one that does).
    HeadlessUiHost& LetMessageBoxTimeOut();
    // The next file dialog: the user operates its extra controls, then
    // chooses `paths` (full paths) with the given filter.
    HeadlessUiHost& AnswerFileDialog(CStringArray paths, int filterIndex = 0, DialogScript extras = {});
    HeadlessUiHost& CancelFileDialog(DialogScript extras = {});
    HeadlessUiHost& AnswerFolder(const CString& folder);
    HeadlessUiHost& CancelFolder();
    // The next context menu: the command chosen (0 dismisses it).
    HeadlessUiHost& ChooseMenuCommand(UINT command);

    // What was shown, in order.
    const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
    const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }
    const std::vector<ShownFileDialog>& FileDialogs() const { return fileDialogs_; }
    const std::vector<FolderRequest>& FolderRequests() const { return folders_; }
    const std::vector<BeepKind>& Beeps() const { return beeps_; }
    int WaitCursorDepth() const { return waitCursor_; }
    int WaitCursorShows() const { return waitCursorShows_; }
    // One line per piece of UI shown, for failure messages.
    const std::vector<std::string>& Log() const { return log_; }
    std::size_t PendingSteps() const { return steps_.size(); }
    // Script failures raised so far (also kept when the program swallowed them).
    const std::vector<std::string>& Failures() const { return failures_; }

    void RunModalDialog(CDialog& dialog) override;
    void RunPropertySheet(CPropertySheet& sheet) override;
    MessageBoxAnswer ShowMessageBox(const MessageBoxRequest& request) override;
    bool RunFileDialog(CFileDialog& dialog) override;
    std::optional<CString> BrowseForFolder(const FolderRequest& request) override;
    UINT TrackPopupMenu(const CMenu& menu, CWnd* owner) override;
    void Beep(BeepKind kind) override { beeps_.push_back(kind); }
    void SetWaitCursor(bool on) override;
    Clipboard& GetClipboard() override { return clipboard_; }

private:
    struct DialogStep {
        std::optional<UINT> id;
        std::optional<CString> caption;
        DialogScript script;
    };
    struct SheetStep {
        std::optional<CString> caption;
        SheetScript script;
    };
    struct BoxStep {
        MessageBoxAnswer answer;
    };
    struct FileStep {
        std::optional<CStringArray> paths;
        int filterIndex = 0;
        DialogScript extras;
    };
    struct FolderStep {
        std::optional<CString> folder;
    };
    struct MenuStep {
        UINT command = 0;
    };
    using Step = std::variant<DialogStep, SheetStep, BoxStep, FileStep, FolderStep, MenuStep>;

    template <class T>
    T TakeStep(const std::string& shown);
    [[noreturn]] void Fail(const std::string& what);
    // Runs a script step, keeping any failure it raises in Failures().
    void RunScript(const std::function<void()>& script);

    std::deque<Step> steps_;
    std::vector<ShownDialog> dialogs_;
    std::vector<ShownMessageBox> boxes_;
    std::vector<ShownFileDialog> fileDialogs_;
    std::vector<FolderRequest> folders_;
    std::vector<BeepKind> beeps_;
    std::vector<std::string> log_;
    std::vector<std::string> failures_;
    int waitCursor_ = 0;
    int waitCursorShows_ = 0;
    Clipboard clipboard_;
};

}  // namespace platform
