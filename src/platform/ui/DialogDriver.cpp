/*
 * Turns scripted user actions into calls on a dialog's controls. Actions on a control mostly go
 * through Usable, which vets it and gives it the focus, then cast it to the class they need and
 * call its User... method. Mouse, key and close actions instead send messages, after checking that
 * the dialog is still open. A refusal ends in Fail, which throws with the dialog's description in
 * front, so code after a Fail call can rely on the condition it tested. Actions return the driver
 * so that calls can be chained.
 */
#include "platform/ui/DialogDriver.h"

#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiScriptError.h"
#include "platform/ui/UiSession.h"

namespace platform {

std::string DialogDescription(const CDialog& dialog)
{
    return "dialog " + std::to_string(dialog.GetTemplateId()) + " \"" + Utf16ToUtf8(dialog.GetWindowText()) + "\"";
}

std::string DialogDriver::Name() const
{
    return DialogDescription(dialog_);
}

void DialogDriver::Fail(const std::string& what) const
{
    throw UiScriptError(Name() + ": " + what);
}

// Checks only that the control exists, so the query methods can also read hidden or disabled
// controls.
CWnd& DialogDriver::Control(UINT id) const
{
    CWnd* control = dialog_.GetDlgItem(id);
    if (!control)
        Fail("has no control " + std::to_string(id));
    return *control;
}

// The gate for user actions. `action` is a verb phrase put into the error, as in "cannot type into
// control 5: it is hidden".
CWnd& DialogDriver::Usable(UINT id, const char* action)
{
    // Tested before the lookup, so an ended dialog is reported as such and not as a missing
    // control.
    if (!dialog_.IsWindow() || dialog_.IsEnded())
        Fail(std::string("cannot ") + action + " control " + std::to_string(id) + ": the dialog has ended");
    CWnd& control = Control(id);
    if (!control.IsWindowVisible())
        Fail(std::string("cannot ") + action + " control " + std::to_string(id) + ": it is hidden");
    if (!control.IsUsable())
        Fail(std::string("cannot ") + action + " control " + std::to_string(id) + ": it is disabled");
    // The focus moves only after all checks, so a refused action leaves it where it was. Moving it
    // can run the dialog's focus handlers before the action itself.
    control.SetFocus();
    return control;
}

// Only edits and combo boxes take text; each one's UserType decides whether it accepts it.
DialogDriver& DialogDriver::Type(UINT id, const CString& text)
{
    CWnd& control = Usable(id, "type into");
    if (auto* edit = dynamic_cast<CEdit*>(&control)) {
        if (!edit->UserType(text))
            Fail("control " + std::to_string(id) + " is read-only");
    } else if (auto* combo = dynamic_cast<CComboBox*>(&control)) {
        if (!combo->UserType(text))
            Fail("combo box " + std::to_string(id) + " has no edit field");
    } else {
        Fail("control " + std::to_string(id) + " takes no typing");
    }
    return *this;
}

DialogDriver& DialogDriver::Click(UINT id)
{
    auto* button = dynamic_cast<CButton*>(&Usable(id, "click"));
    // A group box is a CButton too, so the cast alone would let it through.
    if (!button || button->Kind() == ControlKind::GroupBox)
        Fail("control " + std::to_string(id) + " is not a button");
    button->UserClick();
    return *this;
}

DialogDriver& DialogDriver::Check(UINT id, bool checked)
{
    auto* button = dynamic_cast<CButton*>(&Control(id));
    if (!button)
        Fail("control " + std::to_string(id) + " is not a button");
    // The state is read again before each click, and a button already in the wanted state gets
    // none. Anything other than BST_CHECKED counts as unchecked, including the third state. The
    // limit of three keeps a button whose state does not change from being clicked forever.
    for (int clicks = 0; clicks < 3 && (button->GetCheck() == BST_CHECKED) != checked; ++clicks)
        Click(id);
    return *this;
}

DialogDriver& DialogDriver::Select(UINT id, int index)
{
    CWnd& control = Usable(id, "choose in");
    // Stays false both for a control of another class and for an index the control refuses, so the
    // two share one error. The list view's click gives no result to test, so its index is compared
    // with the item count beforehand and the comma expression supplies true.
    bool done = false;
    if (auto* combo = dynamic_cast<CComboBox*>(&control))
        done = combo->UserSelect(index);
    else if (auto* list = dynamic_cast<CListBox*>(&control))
        done = list->UserSelect(index);
    else if (auto* tab = dynamic_cast<CTabCtrl*>(&control))
        done = tab->UserSelect(index);
    else if (auto* listView = dynamic_cast<CListCtrl*>(&control); listView && index < listView->GetItemCount())
        done = (listView->UserClick(index), true);
    if (!done)
        Fail("control " + std::to_string(id) + " has no entry " + std::to_string(index) + " to choose");
    return *this;
}

DialogDriver& DialogDriver::Select(UINT id, const CString& text)
{
    // Looks the text up without touching the focus; the index overload called at the end does the
    // usability checks. Tab and list view controls are not searched, so they fail here with index
    // -1.
    CWnd& control = Control(id);
    int index = -1;
    if (auto* combo = dynamic_cast<CComboBox*>(&control))
        index = combo->FindStringExact(-1, text);
    else if (auto* list = dynamic_cast<CListBox*>(&control))
        index = list->FindStringExact(-1, text);
    if (index < 0)
        Fail("control " + std::to_string(id) + " has no entry \"" + Utf16ToUtf8(text) + "\"");
    return Select(id, index);
}

DialogDriver& DialogDriver::DoubleClick(UINT id, int index)
{
    CWnd& control = Usable(id, "double-click");
    // Works like Select: false means a wrong class or a refused index.
    bool done = false;
    if (auto* list = dynamic_cast<CListBox*>(&control))
        done = list->UserDoubleClick(index);
    else if (auto* listView = dynamic_cast<CListCtrl*>(&control); listView && index < listView->GetItemCount())
        done = (listView->UserDoubleClick(index), true);
    if (!done)
        Fail("control " + std::to_string(id) + " has no entry " + std::to_string(index) + " to double-click");
    return *this;
}

DialogDriver& DialogDriver::SetListCheck(UINT id, int index, bool checked)
{
    auto* list = dynamic_cast<CCheckListBox*>(&Usable(id, "tick"));
    // A plain list box fails the cast and gets the same error as an index without a check box.
    if (!list || !list->UserSetCheck(index, checked ? 1 : 0))
        Fail("control " + std::to_string(id) + " has no check box " + std::to_string(index));
    return *this;
}

DialogDriver& DialogDriver::ClickRow(UINT id, int row, int subItem)
{
    auto* list = dynamic_cast<CListCtrl*>(&Usable(id, "click"));
    if (!list)
        Fail("control " + std::to_string(id) + " is not a list control");
    list->UserClick(row, subItem);
    return *this;
}

DialogDriver& DialogDriver::ClickColumn(UINT id, int column)
{
    auto* list = dynamic_cast<CListCtrl*>(&Usable(id, "click"));
    // Valid columns run from 0 to the count minus one; a control that is not a list control has
    // none.
    if (!list || column < 0 || column >= list->GetColumnCount())
        Fail("control " + std::to_string(id) + " has no column " + std::to_string(column));
    list->UserColumnClick(column);
    return *this;
}

DialogDriver& DialogDriver::SelectTreeItem(UINT id, HTREEITEM item)
{
    auto* tree = dynamic_cast<CTreeCtrl*>(&Usable(id, "choose in"));
    if (!tree || !tree->UserSelect(item))
        Fail("control " + std::to_string(id) + " has no such tree item");
    return *this;
}

DialogDriver& DialogDriver::Step(UINT spinId, int delta)
{
    // Takes the id of the spin control itself, not of its buddy, and the focus goes to the spin.
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(&Usable(spinId, "step"));
    if (!spin)
        Fail("control " + std::to_string(spinId) + " is not a spin control");
    spin->UserStep(delta);
    return *this;
}

DialogDriver& DialogDriver::Slide(UINT id, int position)
{
    auto* slider = dynamic_cast<CSliderCtrl*>(&Usable(id, "slide"));
    if (!slider)
        Fail("control " + std::to_string(id) + " is not a slider");
    slider->UserMoveTo(position);
    return *this;
}

DialogDriver& DialogDriver::Focus(UINT id)
{
    // Usable already moves the focus, so nothing more is needed.
    Usable(id, "focus");
    return *this;
}

DialogDriver& DialogDriver::MouseDown(POINT at, POINT screen)
{
    return SendMouse(WM_LBUTTONDOWN, MK_LBUTTON, at, screen);
}

DialogDriver& DialogDriver::MouseMove(POINT at, POINT screen)
{
    return SendMouse(WM_MOUSEMOVE, 0, at, screen);
}

DialogDriver& DialogDriver::SendMouse(UINT message, WPARAM keys, POINT at, POINT screen)
{
    if (!dialog_.IsWindow() || dialog_.IsEnded())
        Fail("cannot use the mouse: the dialog has ended");
    // The pointer is placed before the message goes out, so a handler that asks for its position
    // finds the new one.
    platform::SetPointerPos(screen);
    CWnd* captured = CWnd::GetCapture();
    CWnd& target = captured ? *captured : dialog_;
    target.SendMessage(message, keys, MAKELPARAM(at.x, at.y));
    return *this;
}

// Offers the key to the filters first, then applies the dialog's own meaning for Enter, Escape and
// Tab, and passes other keys to the focused control.
DialogDriver& DialogDriver::PressKey(UINT virtualKey)
{
    if (!dialog_.IsWindow() || dialog_.IsEnded())
        Fail("cannot press a key: the dialog has ended");
    CWnd* focus = CWnd::GetFocus();
    // Without a focused window the message is addressed to the dialog.
    MSG msg{focus ? focus->GetSafeHwnd() : dialog_.GetSafeHwnd(), WM_KEYDOWN, virtualKey, 0};
    // The dialog and its parents (a sheet's key filter) see keys first.
    for (CWnd* w = &dialog_; w; w = w->GetParent()) {
        // A filter that returns true has consumed the key, so neither the parents further up nor
        // the default handling see it.
        if (w->PreTranslateMessage(msg))
            return *this;
    }
    switch (virtualKey) {
    case VK_RETURN: {
        const UINT id = dialog_.GetDefID();
        CWnd* button = dialog_.GetDlgItem(id);
        // A disabled default button swallows Enter. If no control has the default id, the command
        // is still sent, so the dialog's handler for it can run.
        if (!button || button->IsUsable())
            dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        break;
    }
    case VK_ESCAPE:
        // Sent whether or not the dialog has a Cancel button.
        dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    case VK_TAB:
        dialog_.NextDlgCtrl();
        break;
    default:
        // With no focus both casts give null and the key is dropped.
        if (auto* list = dynamic_cast<CListCtrl*>(focus))
            list->UserKeyDown(virtualKey);
        else if (auto* tree = dynamic_cast<CTreeCtrl*>(focus))
            tree->UserKeyDown(virtualKey);
        else if (focus)
            focus->SendMessage(WM_KEYDOWN, virtualKey, 0);
        break;
    }
    return *this;
}

DialogDriver& DialogDriver::Close()
{
    // A second Close on an ended dialog is an error, not a no-op.
    if (!dialog_.IsWindow() || dialog_.IsEnded())
        Fail("cannot close: the dialog has ended");
    dialog_.SendMessage(WM_CLOSE);
    return *this;
}

DialogDriver& DialogDriver::Wait(unsigned milliseconds)
{
    // Advances the session's loop, not just this dialog, so timers of other windows can fire too.
    // The dialog's state is not checked, so waiting also works after it has ended.
    UiSession::Current().Loop().Advance(milliseconds);
    return *this;
}

CString DialogDriver::Text(UINT id) const
{
    return Control(id).GetWindowText();
}

bool DialogDriver::IsEnabled(UINT id) const
{
    return Control(id).IsWindowEnabled();
}

bool DialogDriver::IsVisible(UINT id) const
{
    return Control(id).IsWindowVisible();
}

}  // namespace platform
