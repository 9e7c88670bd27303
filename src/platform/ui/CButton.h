#pragma once

// Push, check and radio buttons and group boxes. A user's click checks a
// check box (three states when asked), checks a radio button and clears the
// others of its group, then tells the parent BN_CLICKED.

#include "platform/ui/CWnd.h"

class CButton : public CWnd {
public:
    platform::ControlKind Kind() const override { return kind_; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;
    void SetKind(platform::ControlKind kind) { kind_ = kind; }

    int GetCheck() const { return check_; }
    void SetCheck(int check) { check_ = check; }
    bool IsDefault() const { return HasOption(platform::ctl::DefaultButton); }
    void SetDefault(bool isDefault);

    // The radio buttons of this button's group, in order (empty for other kinds).
    std::vector<CButton*> RadioGroup() const;

    // As a user would: changes the check as the kind does, then BN_CLICKED.
    void UserClick();

private:
    platform::ControlKind kind_ = platform::ControlKind::PushButton;
    int check_ = 0;
};
