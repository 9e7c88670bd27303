#pragma once

// Drives an open dialog (or property page, or a file dialog's extra
// controls) as a user would: each action moves the focus to its control
// first (so the control that had it reports losing it), refuses controls a
// user could not operate (missing, hidden, disabled, read-only), then makes
// the change and its notifications. Failures raise UiScriptError.

#include <string>

#include "platform/text/CString.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/WinTypes.h"

class CDialog;
class CWnd;

namespace platform {

// "dialog 521 "Custom Zoom Level"", for messages.
std::string DialogDescription(const CDialog& dialog);

class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : dialog_(dialog) {}

    CDialog& Dialog() { return dialog_; }

    DialogDriver& Type(UINT id, const CString& text);
    DialogDriver& Click(UINT id);
    // Clicks a check box until it shows `checked`.
    DialogDriver& Check(UINT id, bool checked = true);
    // Chooses an entry of a combo box, list box or tab control by index...
    DialogDriver& Select(UINT id, int index);
    // ...or of a combo or list box by its text (ignoring case).
    DialogDriver& Select(UINT id, const CString& text);
    DialogDriver& DoubleClick(UINT id, int index);
    DialogDriver& SetListCheck(UINT id, int index, bool checked);
    DialogDriver& ClickRow(UINT id, int row, int subItem = 0);
    DialogDriver& ClickColumn(UINT id, int column);
    DialogDriver& SelectTreeItem(UINT id, HTREEITEM item);
    DialogDriver& Step(UINT spinId, int delta);
    DialogDriver& Slide(UINT id, int position);
    DialogDriver& Focus(UINT id);
    // A key: Enter presses the default button, Escape cancels, Tab moves on,
    // other keys go to the control with the focus (list and tree controls
    // report them). The dialog's PreTranslateMessage sees the key first.
    DialogDriver& PressKey(UINT virtualKey);
    // The left mouse button pressed, or the mouse moved, with the pointer at
    // `screen` (screen pixels) and at `at` of the dialog (client
    // coordinates). The dialog gets the message, its statics letting the
    // mouse through, unless a window holds the capture: then that one does.
    DialogDriver& MouseDown(POINT at, POINT screen);
    DialogDriver& MouseMove(POINT at, POINT screen);
    // Closes the window (WM_CLOSE).
    DialogDriver& Close();
    // Lets time pass: due timers fire, posted messages run.
    DialogDriver& Wait(unsigned milliseconds);

    CString Text(UINT id) const;
    bool IsEnabled(UINT id) const;
    bool IsVisible(UINT id) const;
    // The control by id; raises UiScriptError when the dialog has none.
    CWnd& Control(UINT id) const;

private:
    DialogDriver& SendMouse(UINT message, WPARAM keys, POINT at, POINT screen);
    CWnd& Usable(UINT id, const char* action);
    [[noreturn]] void Fail(const std::string& what) const;
    std::string Name() const;

    CDialog& dialog_;
};

}  // namespace platform
