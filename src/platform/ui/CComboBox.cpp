/*
 * Pairs a string list with the index of the selected entry, -1 for none, and, when there is an
 * edit, with separately stored text. Insertions and removals shift the index so that it keeps
 * naming the same entry. UserSelect and UserType change this state first and notify the parent
 * afterwards.
 */
#include "platform/ui/CComboBox.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

void CComboBox::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    list_.Clear();
    current_ = -1;
    for (const CString& item : entry.items)
        list_.Add(item, IsSorted());
    StoreText({});
}

void CComboBox::SetWindowText(const CString& text)
{
    // Without an edit the call is ignored, since WindowText then derives the text from the
    // selection.
    if (HasEdit())
        StoreText(text);
}

CString CComboBox::WindowText() const
{
    if (!HasEdit())
        return current_ >= 0 ? list_[current_].text : CString();
    return CWnd::WindowText();
}

int CComboBox::AddString(const CString& text)
{
    const int index = list_.Add(text, IsSorted());
    // An entry placed at or before the selected one pushes it down: with 2 selected, adding at 1
    // makes it 3.
    if (current_ >= index)
        ++current_;
    return index;
}

int CComboBox::InsertString(int index, const CString& text)
{
    const int at = list_.Insert(index, text);
    if (at >= 0 && current_ >= at)
        ++current_;
    return at < 0 ? CB_ERR : at;
}

int CComboBox::DeleteString(int index)
{
    const int left = list_.Remove(index);
    if (left < 0)
        return CB_ERR;
    // Losing the selected entry clears the selection but leaves the text of an edit as it was.
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
    return left;
}

void CComboBox::ResetContent()
{
    list_.Clear();
    current_ = -1;
    StoreText({});
}

int CComboBox::SelectString(int start, const CString& prefix)
{
    const int index = list_.FindPrefix(start, prefix);
    return index < 0 ? CB_ERR : SetCurSel(index);
}

CString CComboBox::GetLBText(int index) const
{
    return list_.IsValid(index) ? list_[index].text : CString();
}

int CComboBox::GetLBTextLen(int index) const
{
    return list_.IsValid(index) ? static_cast<int>(list_[index].text.size()) : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    if (!list_.IsValid(index)) {
        // An invalid index is not a no-op: it drops the old selection too.
        current_ = -1;
        if (HasEdit())
            StoreText({});
        return CB_ERR;
    }
    current_ = index;
    if (HasEdit())
        StoreText(list_[index].text);
    return index;
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    return list_.IsValid(index) ? list_[index].data : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    if (!list_.IsValid(index))
        return CB_ERR;
    list_[index].data = data;
    return 0;
}

bool CComboBox::UserSelect(int index)
{
    if (!list_.IsValid(index))
        return false;
    SetCurSel(index);
    NotifyParent(CBN_SELCHANGE);
    return true;
}

bool CComboBox::UserType(const CString& text)
{
    if (!HasEdit())
        return false;
    CString typed = text;
    // The typed text replaces the whole content, cut to the limit; a limit of 0 or less means
    // none.
    if (limit_ > 0 && typed.size() > static_cast<std::size_t>(limit_))
        typed.resize(static_cast<std::size_t>(limit_));
    StoreText(typed);
    // Typing drops the selection even when the text equals an entry, and does so before the
    // parent's handlers run.
    current_ = -1;
    NotifyParent(CBN_EDITUPDATE);
    NotifyParent(CBN_EDITCHANGE);
    return true;
}

void CComboBox::OnSetFocus(CWnd*)
{
    NotifyParent(CBN_SETFOCUS);
}

void CComboBox::OnKillFocus(CWnd*)
{
    NotifyParent(CBN_KILLFOCUS);
}
