#pragma once

// A slider (track bar): range, position, line and page sizes, tick frequency.
// The user's move reports WM_HSCROLL (WM_VSCROLL when vertical) to the parent.

#include "platform/ui/CWnd.h"

class CSliderCtrl : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::Slider; }

    void SetRange(int minimum, int maximum);
    int GetRangeMin() const { return min_; }
    int GetRangeMax() const { return max_; }
    void SetPos(int position);
    int GetPos() const { return position_; }
    int SetLineSize(int size);
    int SetPageSize(int size);
    void SetTicFreq(int frequency) { ticFrequency_ = frequency; }
    int GetTicFreq() const { return ticFrequency_; }

    // As a user would: drags the thumb to `position`.
    void UserMoveTo(int position);

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int line_ = 1;
    int page_ = 10;
    int ticFrequency_ = 1;
};
