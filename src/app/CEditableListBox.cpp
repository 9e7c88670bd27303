/*
 * Lays an edit window over the selected item and turns its text into the item's new text. Input on
 * the selected item leads to BeginEdit, which places and fills the edit; scrolling, resizing and
 * the edit's own end message all meet in EndEdit. An editing session is live while editIndex_ is
 * not negative and the edit has a window, so both are set up and cleared together.
 */
#include "app/CEditableListBox.h"

#include "platform/gdi/CFont.h"
#include "platform/ui/DialogTemplate.h"

namespace {
// Height of an item whose owner gave none, in pixels.
constexpr int kEditableListBoxItemHeight = 16;
// The edit stands this much above and below its item.
constexpr int kEditableListBoxEditMargin = 2;
}  // namespace

CEditableListBox::~CEditableListBox()
{
    // Runs before the member and base destructors, so the edit's window goes while this object is
    // still intact.
    if (edit_.IsWindow())
        edit_.DestroyWindow();
}

const MessageMap& CEditableListBox::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CEditableListBox>(CListBox::ClassMessageMap())
        .Message(WM_KEYUP, &CEditableListBox::OnKeyUp)
        .Message(WM_HSCROLL, &CEditableListBox::OnScroll)
        .Message(WM_VSCROLL, &CEditableListBox::OnScroll)
        .Message(kEndEditing, &CEditableListBox::OnEndEditing);
    return map;
}

// Sums item heights from the top visible item, down or up. With top index 2 and 16-pixel items,
// item 4 spans 32 to 48 and item 0 spans -32 to -16.
CRect CEditableListBox::GetItemRect(int index) const
{
    const auto heightOf = [this](int i) {
        const int height = GetItemHeight(i);
        return height > 0 ? height : kEditableListBoxItemHeight;
    };
    int top = 0;
    for (int i = GetTopIndex(); i < index; ++i)
        top += heightOf(i);
    for (int i = index; i < GetTopIndex(); ++i)
        top -= heightOf(i);
    CRect client;
    GetClientRect(&client);
    return CRect(0, top, client.Width(), top + heightOf(index));
}

bool CEditableListBox::BeginEdit()
{
    const int selected = GetCurSel();
    if (selected < 0 || !IsWindow())
        return false;
    if (IsEditing()) {
        if (editIndex_ == selected)
            return true;
        EndEdit(true);
    }
    CRect area = GetItemRect(selected);
    // An item from 32 to 48 gets an edit from 30 to 50.
    area.InflateRect(0, kEditableListBoxEditMargin);
    editIndex_ = selected;
    edit_.Create(this, kEditId, {}, area);
    if (const LOGFONTW* spec = GetFontSpec()) {
        CFont font;
        font.CreateFontIndirect(spec);
        edit_.SetFont(&font);
    }
    edit_.SetWindowText(GetText(selected));
    edit_.SetSel(0, -1);
    edit_.SetFocus();
    return true;
}

void CEditableListBox::SetEditText(const CString& text)
{
    if (IsEditing())
        edit_.SetWindowText(text);
}

void CEditableListBox::EndEdit(bool keep)
{
    if (!edit_.IsWindow())
        return;
    // Index and text are taken first, as the steps below wipe both.
    const int index = editIndex_;
    const CString typed = edit_.GetWindowText();
    // Gone before anything else, so that no focus change ends it a second time.
    editIndex_ = -1;
    edit_.DestroyWindow();
    // The list may have shrunk during the edit, so the index is checked again.
    if (!keep || index < 0 || index >= GetCount())
        return;
    // Measured before the replacement: a sorting list box may put the new text elsewhere, and the
    // old place still needs repainting.
    const CRect oldArea = GetItemRect(index);
    const CString old = GetText(index);
    if (old != typed) {
        DeleteString(index);
        const int placed = HasOption(platform::ctl::Sorted) ? AddString(typed) : InsertString(index, typed);
        SetCurSel(placed);
        if (CWnd* parent = GetParent())
            parent->SendMessage(kItemRenamed, static_cast<WPARAM>(placed), reinterpret_cast<LPARAM>(&old));
    }
    InvalidateRect(&oldArea);
}

bool CEditableListBox::InSelectedItem(CPoint point) const
{
    const int selected = GetCurSel();
    return selected >= 0 && GetItemRect(selected).PtInRect(point);
}

void CEditableListBox::OnRButtonUp(UINT, CPoint point)
{
    if (InSelectedItem(point))
        BeginEdit();
}

void CEditableListBox::OnLButtonDblClk(UINT, CPoint point)
{
    if (InSelectedItem(point))
        BeginEdit();
}

void CEditableListBox::OnSize(UINT, int, int)
{
    EndEdit(true);
}

LRESULT CEditableListBox::OnKeyUp(WPARAM key, LPARAM)
{
    if (key == VK_INSERT && GetCurSel() >= 0)
        BeginEdit();
    return 0;
}

LRESULT CEditableListBox::OnScroll(WPARAM, LPARAM)
{
    EndEdit(true);
    return 0;
}

LRESULT CEditableListBox::OnEndEditing(WPARAM keep, LPARAM)
{
    EndEdit(keep != 0);
    return 0;
}
