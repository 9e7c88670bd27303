#pragma once

// A list control in report view: columns, rows of sub-item texts with item
// data, row states (selected, focused), a check box per row when asked, and
// sorting by a comparison of item data. Row state changes report
// LVN_ITEMCHANGED; the user's clicks, keys and column clicks report NM_CLICK,
// NM_DBLCLK, NM_RCLICK, LVN_KEYDOWN and LVN_COLUMNCLICK.

#include <functional>
#include <vector>

#include "platform/ui/CWnd.h"

inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr std::uint32_t LVS_EX_GRIDLINES = 0x1;
inline constexpr std::uint32_t LVS_EX_CHECKBOXES = 0x4;
inline constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// One row or sub-item as the program reads or writes it; `mask` says which
// members count.
struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    CString text;
    int iImage = 0;
    LPARAM lParam = 0;
};

using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CListCtrl : public CWnd {
public:
    struct Column {
        CString heading;
        int format = LVCFMT_LEFT;
        int width = 0;
    };

    platform::ControlKind Kind() const override { return platform::ControlKind::ListView; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;

    std::uint32_t GetExtendedStyle() const { return extendedStyle_; }
    std::uint32_t SetExtendedStyle(std::uint32_t style);

    int InsertColumn(int index, const CString& heading, int format = LVCFMT_LEFT, int width = -1);
    bool DeleteColumn(int index);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column* GetColumn(int index) const;
    int GetColumnWidth(int index) const;
    bool SetColumnWidth(int index, int width);

    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    int InsertItem(int index, const CString& text);
    int InsertItem(const LVITEM& item);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    bool SetItem(const LVITEM& item);
    bool GetItem(LVITEM& item) const;
    bool SetItemText(int index, int subItem, const CString& text);
    CString GetItemText(int index, int subItem) const;
    bool SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // The row with this item data, -1 when none.
    int FindItemByData(LPARAM data) const;
    // A row's text colour (0x00BBGGRR); a row starts black and keeps its
    // colour when the rows are sorted.
    bool SetItemTextColor(int index, COLORREF colour);
    COLORREF GetItemTextColor(int index) const;

    // Row states; index -1 applies to every row.
    bool SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    // The next row after `start` (-1: from the first) with all `flags` states.
    int GetNextItem(int start, UINT flags) const;
    int GetSelectedCount() const;
    int GetSelectionMark() const { return selectionMark_; }
    int SetSelectionMark(int index);
    bool GetCheck(int index) const;
    bool SetCheck(int index, bool check = true);
    bool EnsureVisible(int index, bool partialOk);
    // Rows stand kRowHeight apart below the header, from the top row on;
    // the headless list has no screen, so client and screen points agree.
    static constexpr int kHeaderHeight = 20;
    static constexpr int kRowHeight = 16;
    // The row at a client point; -1 beside the rows.
    int HitTest(POINT point) const;
    // A point inside the row (below the last row for -1).
    POINT ItemPoint(int index) const;
    int GetTopIndex() const { return top_; }

    // Orders the rows by the comparison of their item data (stable).
    bool SortItems(PFNLVCOMPARE compare, LPARAM data);
    bool SortItems(const std::function<int(LPARAM, LPARAM)>& compare);

    // As a user would. A click selects the row (only it, unless `extend`)
    // and focuses it, then NM_CLICK; index -1 clicks below the rows.
    void UserClick(int index, int subItem = 0, bool extend = false);
    void UserDoubleClick(int index, int subItem = 0);
    // A right click also asks for the context menu (WM_CONTEXTMENU to the
    // list) at the row's point, which HitTest takes back to the row.
    void UserRightClick(int index, int subItem = 0);
    void UserKeyDown(UINT virtualKey);
    void UserColumnClick(int column);

protected:
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;

private:
    struct Row {
        std::vector<CString> texts;
        LPARAM data = 0;
        UINT state = 0;
        int image = 0;
        bool check = false;
        COLORREF textColour = RGB(0, 0, 0);
    };

    bool IsValid(int index) const { return index >= 0 && index < GetItemCount(); }
    void ChangeState(int index, UINT state, UINT mask);
    void ClickNotify(int code, int index, int subItem);

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::uint32_t extendedStyle_ = 0;
    int selectionMark_ = -1;
    int top_ = 0;
};
