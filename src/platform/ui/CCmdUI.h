#pragma once

// The state an update handler gives a command: enabled, checked, text. A host
// asks for it before it shows a menu, ribbon element or status pane, and
// applies what the handler set.

#include <optional>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CCmdTarget;

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(bool on = true) { enabled_ = on; }
    void SetCheck(int check = 1) { check_ = check; }
    void SetRadio(bool on = true) { check_ = on ? 1 : 0; }
    void SetText(const CString& text) { text_ = text; }

    // Routes the update request from `target`. Without an update handler the
    // command is enabled when some command handler exists, and disabled when
    // none does and `disableIfNoHandler` is set.
    void DoUpdate(CCmdTarget& target, bool disableIfNoHandler);

    bool IsEnabled() const { return enabled_.value_or(true); }
    int GetCheck() const { return check_.value_or(0); }
    const std::optional<CString>& GetText() const { return text_; }
    bool WasHandled() const { return handled_; }
    void MarkHandled() { handled_ = true; }

    const UINT m_nID;

private:
    std::optional<bool> enabled_;
    std::optional<int> check_;
    std::optional<CString> text_;
    bool handled_ = false;
};
