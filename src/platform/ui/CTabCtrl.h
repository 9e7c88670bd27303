#pragma once

// A tab control: labelled tabs, one current. The user's choice is offered as
// TCN_SELCHANGING (a non-zero answer keeps the current tab), then TCN_SELCHANGE.

#include <vector>

#include "platform/ui/CWnd.h"

class CTabCtrl : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::Tab; }

    int InsertItem(int index, const CString& text);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(tabs_.size()); }
    CString GetItemText(int index) const;
    int GetCurSel() const { return current_; }
    // No notification; returns the previous tab or -1.
    int SetCurSel(int index);

    bool UserSelect(int index);

private:
    std::vector<CString> tabs_;
    int current_ = -1;
};
