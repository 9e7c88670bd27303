/*
 * Keeps a progress position within its range, whichever of range, position or step changes.
 */
#include "platform/ui/CProgressCtrl.h"

#include <algorithm>

void CProgressCtrl::SetRange32(int lower, int upper)
{
    lower_ = lower;
    // An upper end below the lower one collapses the range to a single value, since std::clamp
    // needs ordered ends.
    upper_ = std::max(lower, upper);
    position_ = std::clamp(position_, lower_, upper_);
}

int CProgressCtrl::SetPos(int position)
{
    const int previous = position_;
    position_ = std::clamp(position, lower_, upper_);
    return previous;
}

int CProgressCtrl::OffsetPos(int offset)
{
    return SetPos(position_ + offset);
}

int CProgressCtrl::SetStep(int step)
{
    const int previous = step_;
    step_ = step;
    return previous;
}

int CProgressCtrl::StepIt()
{
    const int previous = position_;
    // In 64 bits the sum cannot overflow. With range 0 to 100 and step 10, 95 wraps to 5, while 90
    // stops at 100.
    const long long next = static_cast<long long>(position_) + step_;
    const long long span = static_cast<long long>(upper_) - lower_;
    if (next > upper_ && span > 0)
        position_ = static_cast<int>(lower_ + (next - lower_) % span);
    else
        position_ = static_cast<int>(std::clamp<long long>(next, lower_, upper_));
    return previous;
}
