#pragma once

// The one seam through which modal UI is carried out: a modal dialog, a
// property sheet or wizard, a message box, a file or folder dialog, a context
// menu. The headless host answers from a test's script and records what was
// shown; the Qt host shows real widgets built from the same objects.

#include <optional>

#include "platform/text/CString.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinTypes.h"

class CDialog;
class CPropertySheet;
class CFileDialog;
class CMenu;
class CWnd;

namespace platform {

class Clipboard;

struct FolderRequest {
    CString title;
    CString initialFolder;
    HWND owner = 0;
};

class UiHost {
public:
    virtual ~UiHost() = default;

    // Runs a dialog whose window and controls exist and whose OnInitDialog
    // has run; returns once the dialog has ended (EndDialog).
    virtual void RunModalDialog(CDialog& dialog) = 0;
    // Runs a sheet whose first page is active; returns once it has ended.
    virtual void RunPropertySheet(CPropertySheet& sheet) = 0;
    virtual MessageBoxAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Lets the user choose; on OK the host stores the choice in the dialog
    // (CFileDialog::SetChosenFiles) and returns true.
    virtual bool RunFileDialog(CFileDialog& dialog) = 0;
    virtual std::optional<CString> BrowseForFolder(const FolderRequest& request) = 0;
    // The command chosen from a pop-up menu, 0 when none.
    virtual UINT TrackPopupMenu(const CMenu& menu, CWnd* owner) = 0;
    virtual void Beep(BeepKind kind) = 0;
    // Nested wait cursors: the cursor is shown while the count is above 0.
    virtual void SetWaitCursor(bool on) = 0;
    virtual Clipboard& GetClipboard() = 0;
    // False when boxes are answered with their default button and nobody
    // is there to mend what a question is about.
    virtual bool PersonAnswers() const { return true; }
};

}  // namespace platform
