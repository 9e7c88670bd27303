/*
 * Keeps the window tree, each window's state and the routing of its messages. A window is live
 * while hwnd_ is non-zero: Create registers it with the session's loop, and DestroyWindow or the
 * destructor takes it out. Parents and children hold plain pointers to each other, so Create,
 * Unlink and the destructor must keep both ends in step. Messages pass through WindowProc, from
 * where commands and notifications go on to OnCmdMsg. Controls send theirs through NotifyParent,
 * which enters the parent's WindowProc.
 */
#include "platform/ui/CWnd.h"

#include <algorithm>
#include <charconv>

#include "platform/gdi/CFont.h"
#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/UiSession.h"

// Covers a window deleted without DestroyWindow; OnDestroy and PostNcDestroy are not called here.
// The session must forget the handle, or lookups, focus and capture would still refer to a dead
// object.
CWnd::~CWnd()
{
    if (session_ && hwnd_)
        session_->Loop().Unregister(hwnd_);
    if (session_ && session_->Focus() == hwnd_ && hwnd_)
        session_->SetFocusHandle(0);
    if (session_ && session_->Capture() == hwnd_ && hwnd_)
        session_->SetCaptureHandle(0);
    // Children are not owned; they lose their parent but keep their own windows.
    for (CWnd* child : children_)
        child->parent_ = nullptr;
    Unlink();
}

bool CWnd::Create(CWnd* parent, UINT id, const CString& text, const CRect& rect, bool visible)
{
    if (hwnd_)
        return false;
    session_ = &platform::UiSession::Current();
    hwnd_ = session_->Loop().Register(*this);
    id_ = id;
    text_ = text;
    rect_ = rect;
    visible_ = visible;
    // An object already linked to this parent is not added to its list a second time.
    if (parent != parent_) {
        Unlink();
        parent_ = parent;
        if (parent_)
            parent_->children_.push_back(this);
    }
    return true;
}

bool CWnd::DestroyWindow()
{
    if (!hwnd_)
        return false;
    // Runs while the handle and the child links still exist, so a handler can still use them.
    OnDestroy();
    // Each destroyed child unlinks itself from children_, so the loop needs a copy; iterating the
    // original would use invalid iterators.
    const std::vector<CWnd*> children = children_;
    for (CWnd* child : children)
        child->DestroyWindow();
    if (session_) {
        if (session_->Focus() == hwnd_)
            session_->SetFocusHandle(0);
        if (session_->Capture() == hwnd_)
            session_->SetCaptureHandle(0);
        session_->Loop().Unregister(hwnd_);
    }
    // Cleared before PostNcDestroy, so if that deletes the object, the destructor finds no handle
    // and leaves the session alone. No member may be touched after that call.
    hwnd_ = 0;
    Unlink();
    PostNcDestroy();  // may delete this
    return true;
}

void CWnd::Unlink()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Looks up before only after erasing child, since erasing invalidates iterators. With A, B, C,
// moving C before A gives C, A, B; an unknown before puts child last.
void CWnd::MoveChildBefore(CWnd* child, CWnd* before)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    children_.erase(it);
    auto at = std::find(children_.begin(), children_.end(), before);
    children_.insert(at, child);
}

// With session_ null, the later destructor does not reach into a session that has ended.
void CWnd::DetachFromSession()
{
    hwnd_ = 0;
    session_ = nullptr;
}

void CWnd::SetFont(const CFont* font, bool redraw)
{
    if (font && font->GetSafeHandle())
        font_ = font->GetSpec();
    else
        font_.reset();
    if (redraw)
        InvalidateRect(nullptr);
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    auto* dialog = dynamic_cast<CDialog*>(parent);
    return dialog && dialog->AdoptControl(id, *this);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    return session ? session->Loop().Find(hwnd) : nullptr;
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    for (CWnd* child : children_) {
        // Skips objects whose window is destroyed or not yet created; only direct children are
        // searched.
        if (child->id_ == id && child->hwnd_)
            return child;
    }
    return nullptr;
}

// Collects usable children in child order, reversed for previous, and takes the one after from,
// wrapping round. With A, B, C, next after C is A; previous from A is C. A from that is null or
// not in the list gives the first of that order, and a lone control gives itself.
CWnd* CWnd::GetNextDlgTabItem(CWnd* from, bool previous) const
{
    std::vector<CWnd*> order;
    for (CWnd* child : children_) {
        const auto kind = child->Kind();
        const bool takesTab = kind != platform::ControlKind::Static && kind != platform::ControlKind::Picture
            && kind != platform::ControlKind::GroupBox;
        if (takesTab && child->IsUsable())
            order.push_back(child);
    }
    if (order.empty())
        return nullptr;
    if (previous)
        std::reverse(order.begin(), order.end());
    auto it = std::find(order.begin(), order.end(), from);
    if (it == order.end() || ++it == order.end())
        return order.front();
    return *it;
}

void CWnd::InitFromTemplate(const platform::ControlTemplate& entry)
{
    text_ = entry.text;
    rect_ = entry.rect;
    style_ = entry.style;
    options_ = entry.options;
    enabled_ = !entry.Has(platform::ctl::Disabled);
    visible_ = !entry.Has(platform::ctl::Hidden);
}

void CWnd::GetClientRect(RECT* rect) const
{
    *rect = CRect(0, 0, rect_.Width(), rect_.Height());
}

void CWnd::InvalidateRect(const RECT* rect, bool erase)
{
    CRect area;
    if (rect) {
        area = *rect;
        // A rectangle with swapped corners would otherwise count as empty and be dropped.
        area.NormalizeRect();
    } else {
        GetClientRect(&area);
    }
    if (area.IsRectEmpty())
        return;
    // Only one bounding box is kept: (0,0,10,10) and then (20,20,30,30) give (0,0,30,30). One
    // request to erase holds until ValidateRect.
    updateRect_.UnionRect(updateRect_, area);
    updateErases_ = updateErases_ || erase;
}

void CWnd::ValidateRect()
{
    updateRect_.SetRectEmpty();
    updateErases_ = false;
}

void CWnd::SetWindowText(const CString& text)
{
    text_ = text;
}

bool CWnd::EnableWindow(bool enable)
{
    const bool wasDisabled = !enabled_;
    enabled_ = enable;
    return wasDisabled;
}

bool CWnd::ShowWindow(int command)
{
    const bool wasVisible = visible_;
    visible_ = command != SW_HIDE;
    return wasVisible;
}

bool CWnd::IsWindowVisible() const
{
    for (const CWnd* w = this; w; w = w->parent_) {
        if (!w->visible_)
            return false;
    }
    return hwnd_ != 0;
}

bool CWnd::IsUsable() const
{
    for (const CWnd* w = this; w; w = w->parent_) {
        if (!w->visible_ || !w->enabled_)
            return false;
    }
    return hwnd_ != 0;
}

CWnd* CWnd::SetFocus()
{
    if (!hwnd_ || !session_)
        return nullptr;
    CWnd* previous = session_->Loop().Find(session_->Focus());
    if (previous == this)
        return previous;
    // Recorded before either handler runs, so GetFocus inside OnKillFocus already gives this
    // window.
    session_->SetFocusHandle(hwnd_);
    if (previous)
        previous->OnKillFocus(this);
    // The kill-focus handler may have moved the focus elsewhere.
    if (session_ && session_->Focus() == hwnd_)
        OnSetFocus(previous);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    return session ? session->Loop().Find(session->Focus()) : nullptr;
}

CWnd* CWnd::SetCapture()
{
    if (!hwnd_ || !session_)
        return nullptr;
    CWnd* previous = session_->Loop().Find(session_->Capture());
    session_->SetCaptureHandle(hwnd_);
    return previous;
}

CWnd* CWnd::GetCapture()
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    return session ? session->Loop().Find(session->Capture()) : nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(POINT at) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(at))
        return nullptr;
    for (CWnd* child : children_) {
        if (child->hwnd_ && child->rect_.PtInRect(at))
            return child;
    }
    return const_cast<CWnd*>(this);
}

bool CWnd::ModifyStyle(std::uint32_t remove, std::uint32_t add)
{
    const std::uint32_t before = style_;
    // Removing comes first, so a bit in both masks ends up set.
    style_ = (style_ & ~remove) | add;
    return style_ != before;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd_)
        return 0;
    return WindowProc(message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd_ || !session_)
        return false;
    session_->Loop().Post(hwnd_, message, wParam, lParam);
    return true;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse)
{
    if (!hwnd_ || !session_)
        return 0;
    session_->Loop().SetTimer(hwnd_, id, elapse);
    return id;
}

bool CWnd::KillTimer(UINT_PTR id)
{
    if (!hwnd_ || !session_)
        return false;
    return session_->Loop().KillTimer(hwnd_, id);
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type)
{
    return platform::ShowMessageBox(text, caption, type, hwnd_);
}

void CWnd::SetDlgItemText(UINT id, const CString& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

CString CWnd::GetDlgItemText(UINT id) const
{
    const CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : CString();
}

void CWnd::SetDlgItemInt(UINT id, int value, bool isSigned)
{
    // Unsigned shows the same bits without a sign: -1 becomes 4294967295.
    const std::string digits = isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value));
    SetDlgItemText(id, platform::Utf8ToUtf16(digits));
}

// Accepts spaces and tabs around one whole number; 4x gives nullopt because parsing stops before
// the end.
std::optional<int> CWnd::GetDlgItemInt(UINT id, bool isSigned) const
{
    const CWnd* item = GetDlgItem(id);
    if (!item)
        return std::nullopt;
    std::string text = platform::Utf16ToUtf8(item->GetWindowText());
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    text.erase(0, first);
    text.erase(text.find_last_not_of(" \t") + 1);
    if (!isSigned && !text.empty() && text[0] == '-')
        return std::nullopt;
    long long value = 0;
    // std::from_chars does not take a leading plus, so it is stepped over; a lone plus then leaves
    // nothing to parse and fails.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The wide type lets both ranges be tested before narrowing. Unsigned 4294967295 passes and is
    // returned as -1, so callers must cast it back.
    if (value < INT32_MIN || value > (isSigned ? INT32_MAX : static_cast<long long>(UINT32_MAX)))
        return std::nullopt;
    return static_cast<int>(value);
}

void CWnd::CheckDlgButton(UINT id, int check)
{
    if (auto* button = GetDlgItemAs<CButton>(id))
        button->SetCheck(check);
}

int CWnd::IsDlgButtonChecked(UINT id) const
{
    const auto* button = GetDlgItemAs<CButton>(id);
    return button ? button->GetCheck() : BST_UNCHECKED;
}

// Sets or clears every button in the id range, so no unrelated button may have an id between the
// two.
void CWnd::CheckRadioButton(UINT firstId, UINT lastId, UINT checkId)
{
    for (UINT id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

UINT CWnd::GetCheckedRadioButton(UINT firstId, UINT lastId) const
{
    for (UINT id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return 0;
}

bool CWnd::PreTranslateMessage(platform::MSG&)
{
    return false;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message map comes first, so an entry for WM_COMMAND or WM_TIMER replaces the built-in
    // handling below.
    if (const MessageMap::Entry* entry = GetMessageMap()->FindMessage(message))
        return entry->message(*this, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam) ? 1 : 0;
    case WM_NOTIFY: {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // Undoes the packing done by NotifyParent: id 5 with code 2 travels as 0x20005.
    return OnCmdMsg(LOWORD(wParam), static_cast<int>(HIWORD(wParam)), nullptr);
}

bool CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return false;
    // Carries the address of WindowProc's result, so what a handler stores there becomes the
    // sender's answer; otherwise it stays 0.
    CommandExtra extra;
    extra.notify = header;
    extra.result = result;
    return OnCmdMsg(static_cast<UINT>(header->idFrom), header->code, &extra);
}

void CWnd::OnTimer(UINT_PTR)
{
}

void CWnd::OnClose()
{
    DestroyWindow();
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

void CWnd::NotifyParent(int code)
{
    if (parent_ && parent_->IsWindow())
        parent_->SendMessage(WM_COMMAND, MAKEWPARAM(id_, static_cast<unsigned>(code)),
            static_cast<LPARAM>(hwnd_));
}

// SendMessage returns only after the handler has run, so a header on the caller's stack is enough;
// posting it instead would leave a dangling pointer. Without a live parent the answer is 0, which
// CTabCtrl::UserSelect takes as consent.
LRESULT CWnd::NotifyParent(NMHDR& header, int code)
{
    header.hwndFrom = hwnd_;
    header.idFrom = id_;
    header.code = code;
    if (!parent_ || !parent_->IsWindow())
        return 0;
    return parent_->SendMessage(WM_NOTIFY, id_, reinterpret_cast<LPARAM>(&header));
}
