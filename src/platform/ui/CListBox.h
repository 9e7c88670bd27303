#pragma once

// A list box: entries with item data; one selected, or several (multiple or
// extended selection). Owner-drawn kinds keep their item heights; drawing is
// the host's. The user's choice sends LBN_SELCHANGE, a double click LBN_DBLCLK.

#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/ui/StringList.h"

class CListBox : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::ListBox; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;

    bool IsMultiple() const
    {
        return HasOption(platform::ctl::MultipleSel) || HasOption(platform::ctl::ExtendedSel);
    }

    int GetCount() const { return list_.Count(); }
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    void ResetContent();
    int FindString(int start, const CString& prefix) const { return list_.FindPrefix(start, prefix); }
    int FindStringExact(int start, const CString& text) const { return list_.FindExact(start, text); }
    int SelectString(int start, const CString& prefix);

    CString GetText(int index) const;
    void GetText(int index, CString& text) const { text = GetText(index); }
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);

    // Single selection.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Multiple selection; index -1 applies to all entries.
    int SetSel(int index, bool select = true);
    int GetSel(int index) const;
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;

    int GetTopIndex() const { return top_; }
    int SetTopIndex(int index);
    void SetHorizontalExtent(int extent) { horizontalExtent_ = extent; }
    int GetHorizontalExtent() const { return horizontalExtent_; }
    void SetTabStops(std::vector<int> stops) { tabStops_ = std::move(stops); }
    const std::vector<int>& GetTabStops() const { return tabStops_; }
    void SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;

    // As a user would: a click on an entry (toggles it with multiple
    // selection, selects only it otherwise), then LBN_SELCHANGE.
    bool UserSelect(int index);
    bool UserDoubleClick(int index);

protected:
    platform::StringList& Entries() { return list_; }
    const platform::StringList& Entries() const { return list_; }
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;

private:
    platform::StringList list_;
    std::vector<int> heights_;
    int top_ = 0;
    int horizontalExtent_ = 0;
    int defaultHeight_ = 0;
    std::vector<int> tabStops_;
};

// A list box with a check box on each entry; the user's tick sends CLBN_CHKCHANGE.
class CCheckListBox : public CListBox {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::CheckListBox; }

    void SetCheck(int index, int check);
    int GetCheck(int index) const;

    bool UserSetCheck(int index, int check);
};
