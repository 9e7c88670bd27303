#pragma once

// An up-down control: range (which may run downwards), position and a buddy
// control. The user's step is offered to the parent first as UDN_DELTAPOS;
// a handler that answers non-zero refuses it (the program's own stepping
// does so after writing the buddy itself).

#include "platform/ui/CWnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::Spin; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    std::pair<int, int> GetRange32() const { return {lower_, upper_}; }
    // Returns the previous position; the new one is kept within the range.
    int SetPos(int position) { return SetPos32(position); }
    int SetPos32(int position);
    int GetPos() const { return position_; }
    int GetPos32() const { return position_; }
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const { return buddy_; }
    int SetBase(int base);

    // As a user would: one click on an arrow (+1 up, -1 down). False when
    // the parent refused the step.
    bool UserStep(int delta);

private:
    int Clamp(int position) const;

    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int base_ = 10;
    CWnd* buddy_ = nullptr;
};
