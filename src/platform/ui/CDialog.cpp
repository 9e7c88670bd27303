/*
 * Turns a template into a window with controls and runs it until a result is set. OpenWindow
 * creates the window, then the controls, then calls OnInitDialog, whose UpdateData(false) fills
 * them; OnOK runs the exchange the other way. EndDialog only records the result and hides a
 * modeless dialog, while DoModal closes the window once the host returns. Controls made from the
 * template belong to owned_; an adopted control does not.
 */
#include "platform/ui/CDialog.h"

#include <algorithm>

#include "platform/ui/CAnimateCtrl.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

using platform::ControlKind;

// Window and any kind not listed yield a bare CWnd, so CreateControls can use the result without a
// null check.
std::unique_ptr<CWnd> MakeControl(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static:
    case ControlKind::Picture:
    case ControlKind::Custom:
        return std::make_unique<CStatic>();
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return std::make_unique<CButton>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::ComboBox: return std::make_unique<CComboBox>();
    case ControlKind::ListBox: return std::make_unique<CListBox>();
    case ControlKind::CheckListBox: return std::make_unique<CCheckListBox>();
    case ControlKind::ListView: return std::make_unique<CListCtrl>();
    case ControlKind::TreeView: return std::make_unique<CTreeCtrl>();
    case ControlKind::Spin: return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::Slider: return std::make_unique<CSliderCtrl>();
    case ControlKind::Progress: return std::make_unique<CProgressCtrl>();
    case ControlKind::Tab: return std::make_unique<CTabCtrl>();
    case ControlKind::Animation: return std::make_unique<CAnimateCtrl>();
    case ControlKind::Window: break;
    }
    return std::make_unique<CWnd>();
}

CDialog::CDialog(platform::DialogTemplate dialogTemplate, CWnd* parent)
    : template_(std::move(dialogTemplate)), parent_(parent)
{
}

CDialog::~CDialog()
{
    // The window is destroyed while the control objects, its children, still exist; only then are
    // they released.
    if (IsWindow())
        CWnd::DestroyWindow();
    owned_.clear();
}

const MessageMap& CDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDialog>(CWnd::ClassMessageMap())
        .Command(IDOK, &CDialog::OnOK)
        .Command(IDCANCEL, &CDialog::OnCancel);
    return map;
}

bool CDialog::OpenWindow(CWnd* parent, bool modal)
{
    if (IsWindow())
        return false;
    // A null parent keeps the one from the constructor, which is how DoModal opens the dialog.
    if (parent)
        parent_ = parent;
    CWnd::Create(parent_, template_.id, template_.caption, template_.rect, true);
    modal_ = modal;
    // Reset on each opening so the object can be run again, and before OnInitDialog, which may
    // already call EndDialog.
    ended_ = false;
    result_ = 0;
    CreateControls();
    // OnInitDialog may return false, end the dialog or destroy the window; in each case the focus
    // is left alone.
    if (OnInitDialog() && !ended_ && IsWindow()) {
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            first->SetFocus();
    }
    return true;
}

void CDialog::CloseWindow()
{
    if (IsWindow())
        CWnd::DestroyWindow();
    owned_.clear();
}

int CDialog::DoModal()
{
    if (!OpenWindow(nullptr, true))
        return -1;
    try {
        // A dialog that ended itself in OnInitDialog never reaches the host.
        if (!ended_)
            platform::UiSession::Current().Host().RunModalDialog(*this);
    } catch (...) {
        // Without this the window would stay open after the exception, and the next DoModal would
        // return -1.
        CloseWindow();
        throw;
    }
    // A host that returns without EndDialog having been called counts as a cancel.
    const int result = ended_ ? result_ : IDCANCEL;
    CloseWindow();
    return result;
}

bool CDialog::Create(CWnd* parent)
{
    return OpenWindow(parent, false);
}

void CDialog::CreateControls()
{
    owned_.clear();
    for (const platform::ControlTemplate& entry : template_.controls) {
        std::unique_ptr<CWnd> control = MakeControl(entry.kind);
        control->Create(this, entry.id, entry.text, entry.rect, !entry.Has(platform::ctl::Hidden));
        control->InitFromTemplate(entry);
        owned_.push_back(std::move(control));
    }
}

const platform::ControlTemplate* CDialog::FindEntry(UINT id) const
{
    for (const platform::ControlTemplate& entry : template_.controls) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

bool CDialog::AdoptControl(UINT id, CWnd& control)
{
    const platform::ControlTemplate* entry = FindEntry(id);
    CWnd* old = GetDlgItem(id);
    // The id must name both a template entry and an existing control, and the new object must not
    // have a window yet.
    if (!entry || !old || old == &control || control.IsWindow())
        return false;
    const bool hadFocus = CWnd::GetFocus() == old;
    control.Create(this, id, entry->text, entry->rect, old->IsShown());
    control.InitFromTemplate(*entry);
    // The live text wins over the template's. It is written only if it differs, because
    // SetWindowText on an edit sends change notifications.
    if (control.GetWindowText() != old->GetWindowText())
        control.SetWindowText(old->GetWindowText());
    control.EnableWindow(old->IsWindowEnabled());
    control.ShowWindow(old->IsShown() ? SW_SHOW : SW_HIDE);
    MoveChildBefore(&control, old);
    // Spin buttons move to the new buddy before the old control is freed, or they would be left
    // with a dangling pointer.
    for (CWnd* child : Children()) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(child); spin && spin->GetBuddy() == old)
            spin->SetBuddy(&control);
    }
    old->DestroyWindow();
    // Frees the old object if the dialog made it; one that was itself adopted is not in owned_, so
    // nothing is erased.
    std::erase_if(owned_, [old](const std::unique_ptr<CWnd>& c) { return c.get() == old; });
    if (hadFocus)
        control.SetFocus();
    return true;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    // The modeless window is hidden but still exists, so Create returns false until it is
    // destroyed.
    if (!modal_ && IsWindow())
        ShowWindow(SW_HIDE);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        // A failed exchange arrives as an exception; values moved before it are not rolled back
        // here.
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // A failed exchange leaves the dialog open with no result set.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    OnCancel();
}

void CDialog::SetDefID(UINT id)
{
    for (CWnd* child : Children()) {
        // Push buttons that don't match lose the mark. If no button is left as default, GetDefID
        // falls back to IDOK.
        if (auto* button = dynamic_cast<CButton*>(child); button && button->Kind() == ControlKind::PushButton)
            button->SetDefault(child->GetDlgCtrlID() == id);
    }
}

UINT CDialog::GetDefID() const
{
    for (CWnd* child : Children()) {
        if (auto* button = dynamic_cast<CButton*>(child); button && button->IsDefault())
            return child->GetDlgCtrlID();
    }
    return IDOK;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        control->SetFocus();
}

void CDialog::NextDlgCtrl()
{
    if (CWnd* next = GetNextDlgTabItem(CWnd::GetFocus()))
        next->SetFocus();
}

void CDialog::PrevDlgCtrl()
{
    if (CWnd* previous = GetNextDlgTabItem(CWnd::GetFocus(), true))
        previous->SetFocus();
}
