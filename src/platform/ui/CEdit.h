#pragma once

// An edit control: text, selection, read-only, length limit, modified flag.
// Like the real control it reports EN_UPDATE and EN_CHANGE whenever its text
// changes, set by the program or typed by the user; typing respects the
// limit and the digits-only option, setting the text does not.

#include <utility>

#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::Edit; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;

    void SetWindowText(const CString& text) override;

    void SetSel(int start, int end);  // end -1: to the end; start -1: no selection
    std::pair<int, int> GetSel() const { return {selStart_, selEnd_}; }
    // Replaces the selection (or inserts at the caret) and leaves the caret after it.
    void ReplaceSel(const CString& text);

    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const { return HasOption(platform::ctl::ReadOnly); }
    void LimitText(int maxChars = 0);  // 0: no limit of our own
    int GetLimitText() const { return limit_; }
    bool GetModify() const { return modified_; }
    void SetModify(bool modified = true) { modified_ = modified; }

    int GetLineCount() const;
    CString GetLine(int index) const;

    // As a user would: replaces the whole text by typing (limit and digits-only
    // apply), marks the edit modified, then EN_UPDATE and EN_CHANGE.
    // Returns false when nothing could be typed (read-only).
    bool UserType(const CString& text);

protected:
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;

private:
    void TextChanged();

    int selStart_ = 0;
    int selEnd_ = 0;
    int limit_ = 0;
    bool modified_ = false;
};
