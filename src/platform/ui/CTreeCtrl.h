/*
 * Declares the tree control with the constants its calls take. Items live in one map keyed by
 * handle and refer to each other by handle, so adding or erasing other items leaves those links
 * valid. Callers build the tree with InsertItem, walk it with the Get...Item calls and change its
 * state with Expand and SelectItem. The User... calls lead into the same state changes and
 * notifications.
 */
#pragma once

// A tree control: items with text, item data and images under a parent,
// ordered among their siblings; expand state and one selected item. Items are
// known by handle (0: none). Selecting reports TVN_SELCHANGED, expanding
// TVN_ITEMEXPANDED; the user's keys and double clicks report TVN_KEYDOWN and
// NM_DBLCLK.

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/CWnd.h"

using HTREEITEM = std::uintptr_t;

// Negative values converted to an unsigned handle land at the top of the range, far from
// nextHandle_, which counts up from 1.
inline constexpr HTREEITEM TVI_ROOT = static_cast<HTREEITEM>(-0x10000);
inline constexpr HTREEITEM TVI_FIRST = static_cast<HTREEITEM>(-0x0FFFF);
inline constexpr HTREEITEM TVI_LAST = static_cast<HTREEITEM>(-0x0FFFE);
inline constexpr HTREEITEM TVI_SORT = static_cast<HTREEITEM>(-0x0FFFD);
// Expand compares these for equality, so 3 is its own code, not collapse and expand together.
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
inline constexpr UINT TVE_TOGGLE = 0x3;
// These are bits, combined by GetItemState and filtered by its mask.
inline constexpr UINT TVIS_SELECTED = 0x2;
inline constexpr UINT TVIS_EXPANDED = 0x20;
// Exclusive codes for GetNextItem; an unlisted one gives 0.
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_CARET = 0x9;
// Passed through SelectItem to the handler as the action; UserSelect sends TVC_BYMOUSE.
inline constexpr UINT TVC_UNKNOWN = 0x0;
inline constexpr UINT TVC_BYMOUSE = 0x1;
inline constexpr UINT TVC_BYKEYBOARD = 0x2;

using PFNTVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CTreeCtrl : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::TreeView; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;

    // Inserts under `parent` (TVI_ROOT) after `after` (TVI_FIRST, TVI_LAST,
    // TVI_SORT or a sibling); 0 when the parent or sibling is unknown.
    HTREEITEM InsertItem(const CString& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
        HTREEITEM after = TVI_LAST);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();
    unsigned GetCount() const { return static_cast<unsigned>(items_.size()); }

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetSelectedItem() const { return selected_; }
    bool ItemHasChildren(HTREEITEM item) const;

    CString GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const CString& text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    // The data is kept as a plain number and handed to sort callbacks and notifications; whatever
    // it may refer to is not freed with the item.
    bool SetItemData(HTREEITEM item, DWORD_PTR data);
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    UINT GetItemState(HTREEITEM item, UINT mask) const;

    bool Expand(HTREEITEM item, UINT code);
    // Selects (0: nothing) and reports TVN_SELCHANGED with `action`.
    bool SelectItem(HTREEITEM item, UINT action = TVC_UNKNOWN);
    bool EnsureVisible(HTREEITEM item);
    bool SortChildren(HTREEITEM item);
    bool SortChildrenCB(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM data);

    // As a user would.
    bool UserSelect(HTREEITEM item);
    bool UserDoubleClick(HTREEITEM item);
    void UserKeyDown(UINT virtualKey);
    bool UserToggle(HTREEITEM item);

protected:
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;

private:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
        int image = 0;
        int selectedImage = 0;
        bool expanded = false;
        // 0 for a top-level item, not TVI_ROOT, so walks up the tree end on it.
        HTREEITEM parent = 0;
        std::vector<HTREEITEM> children;
    };

    const Item* Find(HTREEITEM item) const;
    Item* Find(HTREEITEM item);
    std::vector<HTREEITEM>* ChildrenOf(HTREEITEM parent);
    const std::vector<HTREEITEM>* ChildrenOf(HTREEITEM parent) const;
    HTREEITEM Sibling(HTREEITEM item, int step) const;
    void Erase(HTREEITEM item);

    // Every handle in roots_ or in a children list must have its entry here, since sorting uses
    // at(), which throws otherwise.
    std::map<HTREEITEM, Item> items_;
    std::vector<HTREEITEM> roots_;
    HTREEITEM selected_ = 0;
    // Starts at 1 because 0 means no item.
    HTREEITEM nextHandle_ = 1;
    HTREEITEM visible_ = 0;
};
