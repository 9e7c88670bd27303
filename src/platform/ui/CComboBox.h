#pragma once

// A combo box: a list of entries with item data, one selected, and (drop-down
// kind) an edit field of its own. The selected entry's text is the window
// text of a drop-down list. Programmatic changes send no notification; the
// user's choice sends CBN_SELCHANGE, the user's typing CBN_EDITUPDATE and
// CBN_EDITCHANGE.

#include "platform/ui/CWnd.h"
#include "platform/ui/StringList.h"

class CComboBox : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::ComboBox; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;
    void SetWindowText(const CString& text) override;

    bool HasEdit() const { return !HasOption(platform::ctl::DropList); }
    bool IsSorted() const { return HasOption(platform::ctl::Sorted); }

    int GetCount() const { return list_.Count(); }
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    void ResetContent();
    int FindString(int start, const CString& prefix) const { return list_.FindPrefix(start, prefix); }
    int FindStringExact(int start, const CString& text) const { return list_.FindExact(start, text); }
    // Selects the first entry from `start` that begins with `prefix`; its index or CB_ERR.
    int SelectString(int start, const CString& prefix);

    CString GetLBText(int index) const;
    void GetLBText(int index, CString& text) const { text = GetLBText(index); }
    int GetLBTextLen(int index) const;

    int GetCurSel() const { return current_; }
    // -1 clears the selection (and the edit); returns the index or CB_ERR.
    int SetCurSel(int index);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);

    void LimitText(int maxChars) { limit_ = maxChars; }
    void ShowDropDown(bool show = true) { droppedDown_ = show; }
    bool GetDroppedState() const { return droppedDown_; }

    // As a user would: picks an entry, then CBN_SELCHANGE.
    bool UserSelect(int index);
    // As a user would: types into the edit (drop-down kind only).
    bool UserType(const CString& text);

protected:
    CString WindowText() const override;
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;

private:
    platform::StringList list_;
    int current_ = -1;
    int limit_ = 0;
    bool droppedDown_ = false;
};
