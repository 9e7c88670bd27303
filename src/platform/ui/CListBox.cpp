/*
 * Keeps the entries of a list box in list_ and their heights in a parallel vector, heights_, which
 * must gain and lose elements at the same index. Selection is a flag on each entry, so it travels
 * with the entry when others are inserted or removed. The program's calls change state silently,
 * whereas the User methods change it first and then notify the parent, whose handler therefore
 * sees the new state. Invalid indexes mostly give LB_ERR.
 */
#include "platform/ui/CListBox.h"

#include <algorithm>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

void CListBox::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    list_.Clear();
    heights_.clear();
    for (const CString& item : entry.items)
        AddString(item);
}

int CListBox::AddString(const CString& text)
{
    // A sorted list chooses the position itself, so the height must go in at the returned index,
    // not at the end.
    const int index = list_.Add(text, HasOption(platform::ctl::Sorted));
    heights_.insert(heights_.begin() + index, defaultHeight_);
    return index;
}

int CListBox::InsertString(int index, const CString& text)
{
    const int at = list_.Insert(index, text);
    if (at < 0)
        return LB_ERR;
    // Uses the position list_ reports, not the one asked for, to keep both containers aligned.
    heights_.insert(heights_.begin() + at, defaultHeight_);
    return at;
}

int CListBox::DeleteString(int index)
{
    const int left = list_.Remove(index);
    if (left < 0)
        return LB_ERR;
    heights_.erase(heights_.begin() + index);
    return left;
}

void CListBox::ResetContent()
{
    list_.Clear();
    heights_.clear();
    top_ = 0;
}

// Finds by prefix and selects the match; refused for multiple and extended selection, as SetCurSel
// is.
int CListBox::SelectString(int start, const CString& prefix)
{
    const int index = list_.FindPrefix(start, prefix);
    if (index < 0 || IsMultiple())
        return LB_ERR;
    return SetCurSel(index);
}

CString CListBox::GetText(int index) const
{
    return list_.IsValid(index) ? list_[index].text : CString();
}

int CListBox::GetTextLen(int index) const
{
    return list_.IsValid(index) ? static_cast<int>(list_[index].text.size()) : LB_ERR;
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    // The error value is LB_ERR cast to an unsigned type, so it looks the same as an entry that
    // stores that value.
    return list_.IsValid(index) ? list_[index].data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    if (!list_.IsValid(index))
        return LB_ERR;
    list_[index].data = data;
    return 0;
}

// With several entries selected, this gives the lowest selected index.
int CListBox::GetCurSel() const
{
    for (int i = 0; i < list_.Count(); ++i) {
        if (list_[i].selected)
            return i;
    }
    return LB_ERR;
}

int CListBox::SetCurSel(int index)
{
    if (IsMultiple())
        return LB_ERR;
    // The old selection goes before the index is checked, so SetCurSel(-1) clears it and still
    // returns LB_ERR.
    for (auto& item : list_.Items())
        item.selected = false;
    if (!list_.IsValid(index))
        return LB_ERR;
    list_[index].selected = true;
    return index;
}

int CListBox::SetSel(int index, bool select)
{
    if (!IsMultiple())
        return LB_ERR;
    if (index == -1) {
        for (auto& item : list_.Items())
            item.selected = select;
        return 0;
    }
    if (!list_.IsValid(index))
        return LB_ERR;
    list_[index].selected = select;
    return 0;
}

int CListBox::GetSel(int index) const
{
    return list_.IsValid(index) ? (list_[index].selected ? 1 : 0) : LB_ERR;
}

int CListBox::GetSelCount() const
{
    if (!IsMultiple())
        return LB_ERR;
    return static_cast<int>(GetSelItems().size());
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> selected;
    for (int i = 0; i < list_.Count(); ++i) {
        if (list_[i].selected)
            selected.push_back(i);
    }
    return selected;
}

int CListBox::SetTopIndex(int index)
{
    if (!list_.IsValid(index))
        return LB_ERR;
    top_ = index;
    return 0;
}

void CListBox::SetItemHeight(int index, int height)
{
    // Without the owner-draw option all entries share one height, so the index is ignored. The new
    // default also applies to entries added later.
    if (index < 0 || !HasOption(platform::ctl::OwnerDraw)) {
        defaultHeight_ = height;
        std::fill(heights_.begin(), heights_.end(), height);
        return;
    }
    if (list_.IsValid(index))
        heights_[static_cast<std::size_t>(index)] = height;
}

int CListBox::GetItemHeight(int index) const
{
    if (list_.IsValid(index))
        return heights_[static_cast<std::size_t>(index)];
    return defaultHeight_;
}

bool CListBox::UserSelect(int index)
{
    if (!list_.IsValid(index))
        return false;
    // Only the multiple-selection option toggles; an extended-selection list is treated here like
    // a single one, leaving just the clicked entry selected.
    if (HasOption(platform::ctl::MultipleSel)) {
        list_[index].selected = !list_[index].selected;
    } else {
        for (auto& item : list_.Items())
            item.selected = false;
        list_[index].selected = true;
    }
    NotifyParent(LBN_SELCHANGE);
    return true;
}

bool CListBox::UserDoubleClick(int index)
{
    // The parent gets LBN_SELCHANGE before LBN_DBLCLK. In a multiple-selection list the double
    // click toggles the entry once.
    if (!UserSelect(index))
        return false;
    NotifyParent(LBN_DBLCLK);
    return true;
}

void CListBox::OnSetFocus(CWnd*)
{
    NotifyParent(LBN_SETFOCUS);
}

void CListBox::OnKillFocus(CWnd*)
{
    NotifyParent(LBN_KILLFOCUS);
}

void CCheckListBox::SetCheck(int index, int check)
{
    if (Entries().IsValid(index))
        Entries()[index].check = check;
}

int CCheckListBox::GetCheck(int index) const
{
    return Entries().IsValid(index) ? Entries()[index].check : 0;
}

bool CCheckListBox::UserSetCheck(int index, int check)
{
    if (!Entries().IsValid(index))
        return false;
    // Notifies even when the value is the same as before; SetCheck is the silent counterpart.
    Entries()[index].check = check;
    NotifyParent(CLBN_CHKCHANGE);
    return true;
}
