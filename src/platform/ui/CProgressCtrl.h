#pragma once

// A progress bar: range, position and step. Stepping past the end starts
// over from the beginning, as the real control does.

#include "platform/ui/CWnd.h"

class CProgressCtrl : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::Progress; }

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    std::pair<int, int> GetRange() const { return {lower_, upper_}; }
    // Each returns the previous position.
    int SetPos(int position);
    int GetPos() const { return position_; }
    int OffsetPos(int offset);
    int SetStep(int step);
    int StepIt();

private:
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int step_ = 10;
};
