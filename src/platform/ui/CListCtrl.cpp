/*
 * Models a report-style list: columns, and rows holding texts, item data, image, colour, check and
 * state bits. State changes go through ChangeState, which keeps focus and single selection
 * exclusive and sends LVN_ITEMCHANGED for real changes, whether the program or the user caused
 * them. The User methods imitate input by changing state first and then sending the click
 * notification. Inserting, deleting and sorting rows also adjust selectionMark_, which is a row
 * index with -1 for none.
 */
#include "platform/ui/CListCtrl.h"

#include <algorithm>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

void CListCtrl::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    columns_.clear();
    rows_.clear();
    selectionMark_ = -1;
}

std::uint32_t CListCtrl::SetExtendedStyle(std::uint32_t style)
{
    const std::uint32_t previous = extendedStyle_;
    extendedStyle_ = style;
    return previous;
}

int CListCtrl::InsertColumn(int index, const CString& heading, int format, int width)
{
    // Out-of-range positions are pulled in: with 3 columns, 10 appends at 3 and -5 inserts at 0.
    index = std::clamp(index, 0, GetColumnCount());
    columns_.insert(columns_.begin() + index, Column{heading, format, std::max(width, 0)});
    return index;
}

bool CListCtrl::DeleteColumn(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return false;
    columns_.erase(columns_.begin() + index);
    for (Row& row : rows_) {
        // A row stores texts only up to the highest subitem set, so a short row may have nothing
        // at this column.
        if (static_cast<int>(row.texts.size()) > index)
            row.texts.erase(row.texts.begin() + index);
    }
    return true;
}

// The pointer refers into columns_, so inserting or deleting a column can invalidate it.
const CListCtrl::Column* CListCtrl::GetColumn(int index) const
{
    return (index >= 0 && index < GetColumnCount()) ? &columns_[static_cast<std::size_t>(index)] : nullptr;
}

int CListCtrl::GetColumnWidth(int index) const
{
    const Column* column = GetColumn(index);
    return column ? column->width : 0;
}

bool CListCtrl::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= GetColumnCount())
        return false;
    columns_[static_cast<std::size_t>(index)].width = width;
    return true;
}

int CListCtrl::InsertItem(int index, const CString& text)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.text = text;
    return InsertItem(item);
}

int CListCtrl::InsertItem(const LVITEM& item)
{
    const int index = std::clamp(item.iItem, 0, GetItemCount());
    Row row;
    // Every row has at least the text of subitem 0, even when the mask carries no text.
    row.texts.resize(1);
    if (item.mask & LVIF_TEXT)
        row.texts[0] = item.text;
    if (item.mask & LVIF_PARAM)
        row.data = item.lParam;
    if (item.mask & LVIF_IMAGE)
        row.image = item.iImage;
    rows_.insert(rows_.begin() + index, std::move(row));
    // Keeps the mark on the same row: with the mark at 2, inserting at 2 moves it to 3.
    if (selectionMark_ >= index)
        ++selectionMark_;
    // Done last because ChangeState looks the row up by index in rows_, and its notification
    // carries the row's item data.
    if (item.mask & LVIF_STATE)
        ChangeState(index, item.state, item.stateMask);
    return index;
}

bool CListCtrl::DeleteItem(int index)
{
    if (!IsValid(index))
        return false;
    rows_.erase(rows_.begin() + index);
    // Deleting the marked row clears the mark; deleting row 1 while the mark is 4 moves it to 3.
    // No notification is sent.
    if (selectionMark_ == index)
        selectionMark_ = -1;
    else if (selectionMark_ > index)
        --selectionMark_;
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    rows_.clear();
    selectionMark_ = -1;
    top_ = 0;
    return true;
}

// Changes only the parts named in the mask. State comes last, so the notification already carries
// the new item data.
bool CListCtrl::SetItem(const LVITEM& item)
{
    if (!IsValid(item.iItem))
        return false;
    Row& row = rows_[static_cast<std::size_t>(item.iItem)];
    if (item.mask & LVIF_TEXT)
        SetItemText(item.iItem, item.iSubItem, item.text);
    if (item.mask & LVIF_PARAM)
        row.data = item.lParam;
    if (item.mask & LVIF_IMAGE)
        row.image = item.iImage;
    if (item.mask & LVIF_STATE)
        ChangeState(item.iItem, item.state, item.stateMask);
    return true;
}

// iItem, iSubItem, mask and stateMask are inputs; fields the mask doesn't name are left untouched.
bool CListCtrl::GetItem(LVITEM& item) const
{
    if (!IsValid(item.iItem))
        return false;
    const Row& row = rows_[static_cast<std::size_t>(item.iItem)];
    if (item.mask & LVIF_TEXT)
        item.text = GetItemText(item.iItem, item.iSubItem);
    if (item.mask & LVIF_PARAM)
        item.lParam = row.data;
    if (item.mask & LVIF_IMAGE)
        item.iImage = row.image;
    if (item.mask & LVIF_STATE)
        item.state = row.state & item.stateMask;
    return true;
}

bool CListCtrl::SetItemText(int index, int subItem, const CString& text)
{
    if (!IsValid(index) || subItem < 0)
        return false;
    auto& texts = rows_[static_cast<std::size_t>(index)].texts;
    // Setting subitem 3 on a row with one text grows it to four, with empty texts between. The
    // column count isn't consulted.
    if (static_cast<int>(texts.size()) <= subItem)
        texts.resize(static_cast<std::size_t>(subItem) + 1);
    texts[static_cast<std::size_t>(subItem)] = text;
    return true;
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    if (!IsValid(index) || subItem < 0)
        return {};
    const auto& texts = rows_[static_cast<std::size_t>(index)].texts;
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(subItem)] : CString();
}

bool CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    if (!IsValid(index))
        return false;
    rows_[static_cast<std::size_t>(index)].data = static_cast<LPARAM>(data);
    return true;
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    // Zero is also what an invalid index gives, so callers storing 0 can't tell the two apart.
    return IsValid(index) ? static_cast<DWORD_PTR>(rows_[static_cast<std::size_t>(index)].data) : 0;
}

int CListCtrl::FindItemByData(LPARAM data) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (rows_[static_cast<std::size_t>(i)].data == data)
            return i;
    }
    return -1;
}

bool CListCtrl::SetItemTextColor(int index, COLORREF colour)
{
    if (!IsValid(index))
        return false;
    rows_[static_cast<std::size_t>(index)].textColour = colour;
    return true;
}

COLORREF CListCtrl::GetItemTextColor(int index) const
{
    return IsValid(index) ? rows_[static_cast<std::size_t>(index)].textColour : RGB(0, 0, 0);
}

bool CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    // Index -1 means all rows. Selecting all of them with single selection leaves only the last
    // one selected, since each step deselects the others.
    if (index == -1) {
        for (int i = 0; i < GetItemCount(); ++i)
            ChangeState(i, state, mask);
        return true;
    }
    if (!IsValid(index))
        return false;
    ChangeState(index, state, mask);
    return true;
}

// The one place where state bits change. The index must be valid. The recursive calls pass state
// 0, so they never enter the exclusive branches and go just one level deep. Other rows lose focus
// or selection first, so the parent hears of the losses before the gain.
void CListCtrl::ChangeState(int index, UINT state, UINT mask)
{
    // One row may have the focus, and with single selection one be selected.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (i != index)
                ChangeState(i, 0, LVIS_FOCUSED);
        }
    }
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && HasOption(platform::ctl::SingleSel)) {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (i != index)
                ChangeState(i, 0, LVIS_SELECTED);
        }
    }
    Row& row = rows_[static_cast<std::size_t>(index)];
    const UINT before = row.state;
    // Only bits in the mask change: state 1 with mask 3 and new state 2 gives (1 & ~3) | (2 & 3) =
    // 2.
    row.state = (row.state & ~mask) | (state & mask);
    // Stops here when nothing changed, so repeating a call sends no second notification.
    if (row.state == before)
        return;
    NMLISTVIEW change;
    change.iItem = index;
    change.uOldState = before;
    change.uNewState = row.state;
    change.uChanged = LVIF_STATE;
    change.lParam = row.data;
    NotifyParent(change, LVN_ITEMCHANGED);
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return IsValid(index) ? rows_[static_cast<std::size_t>(index)].state & mask : 0;
}

// Searches after start, so -1 begins at row 0 and passing each result back walks through all
// matches. A row must have all the bits in flags; flags of 0 match any row.
int CListCtrl::GetNextItem(int start, UINT flags) const
{
    for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
        if ((rows_[static_cast<std::size_t>(i)].state & flags) == flags)
            return i;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
        [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; }));
}

int CListCtrl::SetSelectionMark(int index)
{
    const int previous = selectionMark_;
    // Stored unchecked; SortItems tests it with IsValid before using it as an index.
    selectionMark_ = index;
    return previous;
}

bool CListCtrl::GetCheck(int index) const
{
    return IsValid(index) && rows_[static_cast<std::size_t>(index)].check;
}

bool CListCtrl::SetCheck(int index, bool check)
{
    if (!IsValid(index))
        return false;
    rows_[static_cast<std::size_t>(index)].check = check;
    return true;
}

bool CListCtrl::EnsureVisible(int index, bool)
{
    if (!IsValid(index))
        return false;
    // Puts the row at the top rather than scrolling just far enough; HitTest and ItemPoint count
    // from top_.
    top_ = index;
    return true;
}

bool CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM data)
{
    return SortItems([compare, data](LPARAM a, LPARAM b) { return compare(a, b, data); });
}

bool CListCtrl::SortItems(const std::function<int(LPARAM, LPARAM)>& compare)
{
    if (!compare)
        return false;
    // Sorting moves rows, so the mark is remembered by the row's data instead of its index.
    // hadMark is kept separately because 0 is also valid data.
    const LPARAM markData = IsValid(selectionMark_) ? rows_[static_cast<std::size_t>(selectionMark_)].data : 0;
    const bool hadMark = IsValid(selectionMark_);
    // The callback compares item data, not row indexes, and a negative result puts the first row
    // ahead. Being stable, the sort keeps equal rows in their previous order.
    std::stable_sort(rows_.begin(), rows_.end(),
        [&](const Row& a, const Row& b) { return compare(a.data, b.data) < 0; });
    if (hadMark)
        selectionMark_ = FindItemByData(markData);
    return true;
}

void CListCtrl::ClickNotify(int code, int index, int subItem)
{
    NMITEMACTIVATE click;
    click.iItem = index;
    click.iSubItem = subItem;
    NotifyParent(click, code);
}

// Extending leaves the other rows selected, but single selection overrides it. A click outside the
// rows without extend clears the selection and reports index -1. The state notifications precede
// NM_CLICK.
void CListCtrl::UserClick(int index, int subItem, bool extend)
{
    if (!extend || HasOption(platform::ctl::SingleSel)) {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (i != index)
                ChangeState(i, 0, LVIS_SELECTED);
        }
    }
    if (IsValid(index)) {
        ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        selectionMark_ = index;
    }
    ClickNotify(NM_CLICK, IsValid(index) ? index : -1, subItem);
}

void CListCtrl::UserDoubleClick(int index, int subItem)
{
    // A double click is a full plain click first, so the parent receives NM_CLICK before
    // NM_DBLCLK.
    UserClick(index, subItem);
    ClickNotify(NM_DBLCLK, IsValid(index) ? index : -1, subItem);
}

void CListCtrl::UserRightClick(int index, int subItem)
{
    // A right click on a row already selected leaves the selection alone, so a context menu can
    // apply to several rows.
    if (IsValid(index) && !(GetItemState(index, LVIS_SELECTED))) {
        for (int i = 0; i < GetItemCount(); ++i)
            ChangeState(i, i == index ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED);
    }
    ClickNotify(NM_RCLICK, IsValid(index) ? index : -1, subItem);
    // The parent's NM_RCLICK handler may have closed the window, in which case no context menu
    // message follows.
    if (!IsWindow())
        return;
    const POINT point = ItemPoint(IsValid(index) ? index : -1);
    SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(GetSafeHwnd()),
                static_cast<LPARAM>(MAKEWPARAM(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y))));
}

int CListCtrl::HitTest(POINT point) const
{
    if (point.x < 0 || point.y < kHeaderHeight)
        return -1;
    // With top_ at 5, a point in the second visible row gives 5 + 1 = 6. Points in the header or
    // left of the control were rejected above.
    const int index = top_ + (point.y - kHeaderHeight) / kRowHeight;
    return IsValid(index) ? index : -1;
}

// The reverse of HitTest: gives the vertical middle of a row. Row 6 with top_ at 5 lies one and a
// half row heights below the header. An invalid index gives the place just after the last row.
POINT CListCtrl::ItemPoint(int index) const
{
    const int row = (IsValid(index) ? index : GetItemCount()) - top_;
    return POINT{4, kHeaderHeight + row * kRowHeight + kRowHeight / 2};
}

// Only reports the key; selection and focus stay as they are.
void CListCtrl::UserKeyDown(UINT virtualKey)
{
    NMLVKEYDOWN key;
    key.wVKey = virtualKey;
    NotifyParent(key, LVN_KEYDOWN);
}

void CListCtrl::UserColumnClick(int column)
{
    NMLISTVIEW click;
    // A heading belongs to no row, so the item is -1 and the column travels in iSubItem.
    click.iItem = -1;
    click.iSubItem = column;
    NotifyParent(click, LVN_COLUMNCLICK);
}

void CListCtrl::OnSetFocus(CWnd*)
{
    NMHDR header;
    NotifyParent(header, NM_SETFOCUS);
}

void CListCtrl::OnKillFocus(CWnd*)
{
    NMHDR header;
    NotifyParent(header, NM_KILLFOCUS);
}
