/*
 * Stores a tree as a map from handle to item, with the roots and each item's children held as
 * ordered lists of handles. Every listed handle needs a map entry, so insertion and deletion
 * change both sides. ChildrenOf hides the difference between the root list and an ordinary parent
 * from inserting, sorting and sibling lookup. User actions go through the same SelectItem and
 * Expand as program calls, which update the state first and then notify the parent window;
 * deletion clears the selection without notifying.
 */
#include "platform/ui/CTreeCtrl.h"

#include <algorithm>

#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "platform/text/StringCompare.h"

// Starts empty but leaves nextHandle_ alone, so handles from before stay unknown.
void CTreeCtrl::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    items_.clear();
    roots_.clear();
    selected_ = 0;
}

const CTreeCtrl::Item* CTreeCtrl::Find(HTREEITEM item) const
{
    const auto it = items_.find(item);
    return it == items_.end() ? nullptr : &it->second;
}

CTreeCtrl::Item* CTreeCtrl::Find(HTREEITEM item)
{
    const auto it = items_.find(item);
    return it == items_.end() ? nullptr : &it->second;
}

// Treats 0 like TVI_ROOT, because top-level items store 0 as their parent; an unknown handle gives
// nullptr.
std::vector<HTREEITEM>* CTreeCtrl::ChildrenOf(HTREEITEM parent)
{
    if (parent == TVI_ROOT || parent == 0)
        return &roots_;
    Item* item = Find(parent);
    return item ? &item->children : nullptr;
}

const std::vector<HTREEITEM>* CTreeCtrl::ChildrenOf(HTREEITEM parent) const
{
    return const_cast<CTreeCtrl*>(this)->ChildrenOf(parent);
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(text, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent,
    HTREEITEM after)
{
    std::vector<HTREEITEM>* siblings = ChildrenOf(parent);
    if (!siblings)
        return 0;
    auto position = siblings->end();
    if (after == TVI_FIRST) {
        position = siblings->begin();
    } else if (after == TVI_SORT) {
        // Goes before the first sibling that compares greater, so equal texts keep insertion
        // order: b into a, b, c lands third. The result is sorted only if the siblings already
        // were.
        position = std::find_if(siblings->begin(), siblings->end(), [&](HTREEITEM h) {
            return platform::CompareNoCase(text, items_.at(h).text) < 0;
        });
    } else if (after != TVI_LAST) {
        auto it = std::find(siblings->begin(), siblings->end(), after);
        if (it == siblings->end())
            return 0;
        position = it + 1;
    }
    // Taken only after the checks, and counted up without reuse, so a deleted item's handle does
    // not name a later one.
    const HTREEITEM handle = nextHandle_++;
    Item item;
    item.text = text;
    item.image = image;
    item.selectedImage = selectedImage;
    item.parent = (parent == TVI_ROOT) ? 0 : parent;
    siblings->insert(position, handle);
    items_.emplace(handle, std::move(item));
    return handle;
}

// Removes the item and its subtree from the map, children first, and drops the selection if it was
// among them. It leaves the parent's list alone, so DeleteItem must unlink the top handle first.
void CTreeCtrl::Erase(HTREEITEM handle)
{
    Item* item = Find(handle);
    if (!item)
        return;
    const std::vector<HTREEITEM> children = item->children;
    for (HTREEITEM child : children)
        Erase(child);
    if (selected_ == handle)
        selected_ = 0;
    items_.erase(handle);
}

bool CTreeCtrl::DeleteItem(HTREEITEM handle)
{
    if (handle == TVI_ROOT)
        return DeleteAllItems();
    const Item* item = Find(handle);
    if (!item)
        return false;
    // Unlinks before erasing, because the parent is read from the item itself. A stored parent of
    // 0 stands for the root list.
    if (std::vector<HTREEITEM>* siblings = ChildrenOf(item->parent ? item->parent : TVI_ROOT))
        siblings->erase(std::remove(siblings->begin(), siblings->end(), handle), siblings->end());
    Erase(handle);
    return true;
}

bool CTreeCtrl::DeleteAllItems()
{
    items_.clear();
    roots_.clear();
    selected_ = 0;
    return true;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return roots_.empty() ? 0 : roots_.front();
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM handle) const
{
    const std::vector<HTREEITEM>* children = ChildrenOf(handle);
    return (children && !children->empty()) ? children->front() : 0;
}

// Steps through the parent's list from the item's place: with roots 5, 7, 9, step 1 from 7 gives
// 9, and from 9 reaches index 3, out of range, so 0.
HTREEITEM CTreeCtrl::Sibling(HTREEITEM handle, int step) const
{
    const Item* item = Find(handle);
    if (!item)
        return 0;
    const std::vector<HTREEITEM>* siblings = ChildrenOf(item->parent ? item->parent : TVI_ROOT);
    const auto it = std::find(siblings->begin(), siblings->end(), handle);
    const auto index = (it - siblings->begin()) + step;
    if (index < 0 || index >= static_cast<long>(siblings->size()))
        return 0;
    return (*siblings)[static_cast<std::size_t>(index)];
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    return Sibling(item, 1);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    return Sibling(item, -1);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM handle) const
{
    const Item* item = Find(handle);
    return item ? item->parent : 0;
}

// Only the sibling, parent and child codes use item; TVGN_ROOT and TVGN_CARET ignore it.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_CARET: return selected_;
    default: return 0;
    }
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM handle) const
{
    const Item* item = Find(handle);
    return item && !item->children.empty();
}

CString CTreeCtrl::GetItemText(HTREEITEM handle) const
{
    const Item* item = Find(handle);
    return item ? item->text : CString();
}

bool CTreeCtrl::SetItemText(HTREEITEM handle, const CString& text)
{
    Item* item = Find(handle);
    if (!item)
        return false;
    item->text = text;
    return true;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM handle) const
{
    const Item* item = Find(handle);
    return item ? item->data : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM handle, DWORD_PTR data)
{
    Item* item = Find(handle);
    if (!item)
        return false;
    item->data = data;
    return true;
}

bool CTreeCtrl::SetItemImage(HTREEITEM handle, int image, int selectedImage)
{
    Item* item = Find(handle);
    if (!item)
        return false;
    item->image = image;
    item->selectedImage = selectedImage;
    return true;
}

bool CTreeCtrl::GetItemImage(HTREEITEM handle, int& image, int& selectedImage) const
{
    const Item* item = Find(handle);
    if (!item)
        return false;
    image = item->image;
    selectedImage = item->selectedImage;
    return true;
}

// Builds the flags from expanded and selected_ on each call; an expanded, selected item gives 0x22
// before masking.
UINT CTreeCtrl::GetItemState(HTREEITEM handle, UINT mask) const
{
    const Item* item = Find(handle);
    if (!item)
        return 0;
    UINT state = 0;
    if (item->expanded)
        state |= TVIS_EXPANDED;
    if (handle == selected_)
        state |= TVIS_SELECTED;
    return state & mask;
}

bool CTreeCtrl::Expand(HTREEITEM handle, UINT code)
{
    Item* item = Find(handle);
    if (!item)
        return false;
    const bool before = item->expanded;
    if (code == TVE_EXPAND)
        item->expanded = true;
    else if (code == TVE_COLLAPSE)
        item->expanded = false;
    else if (code == TVE_TOGGLE)
        item->expanded = !item->expanded;
    // Only a real change is reported; expanding an open item still returns true. The action is the
    // code as passed, so a toggle arrives as TVE_TOGGLE and the handler must read the new state
    // from the item.
    if (item->expanded != before) {
        NMTREEVIEW change;
        change.action = code;
        change.itemNew = handle;
        change.lParamNew = static_cast<LPARAM>(item->data);
        NotifyParent(change, TVN_ITEMEXPANDED);
    }
    return true;
}

bool CTreeCtrl::SelectItem(HTREEITEM handle, UINT action)
{
    if (handle && !Find(handle))
        return false;
    if (handle == selected_)
        return true;
    NMTREEVIEW change;
    change.action = action;
    // The old handle and data are saved before selected_ moves; the data for 0 is 0.
    change.itemOld = selected_;
    change.lParamOld = static_cast<LPARAM>(GetItemData(selected_));
    change.itemNew = handle;
    change.lParamNew = static_cast<LPARAM>(GetItemData(handle));
    // State is complete before the parent hears of it, so a handler that asks for the selection
    // gets the new one.
    selected_ = handle;
    // The parents of a selected item open, as the control shows it.
    for (HTREEITEM p = GetParentItem(handle); p; p = GetParentItem(p))
        Find(p)->expanded = true;
    NotifyParent(change, TVN_SELCHANGED);
    return true;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM handle)
{
    if (!Find(handle))
        return false;
    // Ancestors open without TVN_ITEMEXPANDED; the item's own expand state stays as it was.
    for (HTREEITEM p = GetParentItem(handle); p; p = GetParentItem(p))
        Find(p)->expanded = true;
    visible_ = handle;
    return true;
}

bool CTreeCtrl::SortChildren(HTREEITEM parent)
{
    std::vector<HTREEITEM>* children = ChildrenOf(parent);
    if (!children)
        return false;
    // Orders this one level only; items with equal texts keep their order.
    std::stable_sort(children->begin(), children->end(), [&](HTREEITEM a, HTREEITEM b) {
        return platform::CompareNoCase(items_.at(a).text, items_.at(b).text) < 0;
    });
    return true;
}

bool CTreeCtrl::SortChildrenCB(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM data)
{
    std::vector<HTREEITEM>* children = ChildrenOf(parent);
    if (!children || !compare)
        return false;
    // The callback sees item data, not handles, and a negative answer puts the first before the
    // second. It must order consistently, as std::stable_sort requires, and must not change the
    // tree while the list is being sorted.
    std::stable_sort(children->begin(), children->end(), [&](HTREEITEM a, HTREEITEM b) {
        return compare(static_cast<LPARAM>(items_.at(a).data), static_cast<LPARAM>(items_.at(b).data), data) < 0;
    });
    return true;
}

bool CTreeCtrl::UserSelect(HTREEITEM item)
{
    // Find turns away 0, which SelectItem would take as clearing the selection.
    return Find(item) && SelectItem(item, TVC_BYMOUSE);
}

bool CTreeCtrl::UserDoubleClick(HTREEITEM item)
{
    // Selecting first means TVN_SELCHANGED, if the selection moves, is sent before NM_DBLCLK.
    if (!UserSelect(item))
        return false;
    NMHDR header;
    NotifyParent(header, NM_DBLCLK);
    return true;
}

void CTreeCtrl::UserKeyDown(UINT virtualKey)
{
    NMTVKEYDOWN key;
    key.wVKey = virtualKey;
    NotifyParent(key, TVN_KEYDOWN);
}

bool CTreeCtrl::UserToggle(HTREEITEM item)
{
    return Expand(item, TVE_TOGGLE);
}

void CTreeCtrl::OnSetFocus(CWnd*)
{
    NMHDR header;
    NotifyParent(header, NM_SETFOCUS);
}

void CTreeCtrl::OnKillFocus(CWnd*)
{
    NMHDR header;
    NotifyParent(header, NM_KILLFOCUS);
}
