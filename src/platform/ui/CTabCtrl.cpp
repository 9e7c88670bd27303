/*
 * Keeps labels in a vector and the current tab as an index, -1 only while empty, which edits and
 * SetCurSel move silently and UserSelect only with the parent's consent.
 */
#include "platform/ui/CTabCtrl.h"

#include <algorithm>

#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

int CTabCtrl::InsertItem(int index, const CString& text)
{
    index = std::clamp(index, 0, GetItemCount());
    tabs_.insert(tabs_.begin() + index, text);
    // The first tab becomes current; later, inserting at 0 while 1 is current gives 2, so the same
    // tab stays current.
    if (current_ < 0)
        current_ = 0;
    else if (current_ >= index && GetItemCount() > 1)
        ++current_;
    return index;
}

bool CTabCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    tabs_.erase(tabs_.begin() + index);
    // Deleting the current tab passes the choice to its right neighbour, or to the new last tab:
    // deleting index 2 of three gives 1.
    if (current_ == index)
        current_ = tabs_.empty() ? -1 : std::min(index, GetItemCount() - 1);
    else if (current_ > index)
        --current_;
    return true;
}

bool CTabCtrl::DeleteAllItems()
{
    tabs_.clear();
    current_ = -1;
    return true;
}

CString CTabCtrl::GetItemText(int index) const
{
    return (index >= 0 && index < GetItemCount()) ? tabs_[static_cast<std::size_t>(index)] : CString();
}

int CTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int previous = current_;
    current_ = index;
    return previous;
}

bool CTabCtrl::UserSelect(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    NMHDR header;
    if (NotifyParent(header, TCN_SELCHANGING) != 0)
        return false;
    current_ = index;
    NotifyParent(header, TCN_SELCHANGE);
    return true;
}
