/*
 * Holds a slider's position within its range and reports a user's drag to the parent. Setting the
 * position from the program sends nothing; only UserMoveTo does.
 */
#include "platform/ui/CSliderCtrl.h"

#include <algorithm>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

void CSliderCtrl::SetRange(int minimum, int maximum)
{
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, min_, max_);
}

void CSliderCtrl::SetPos(int position)
{
    position_ = std::clamp(position, min_, max_);
}

int CSliderCtrl::SetLineSize(int size)
{
    const int previous = line_;
    line_ = size;
    return previous;
}

int CSliderCtrl::SetPageSize(int size)
{
    const int previous = page_;
    page_ = size;
    return previous;
}

void CSliderCtrl::UserMoveTo(int position)
{
    // Stored and clamped before any message goes out, so a parent handler that calls GetPos sees
    // the final value.
    SetPos(position);
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const UINT message = HasOption(platform::ctl::Vertical) ? WM_VSCROLL : WM_HSCROLL;
    const auto hwnd = static_cast<LPARAM>(GetSafeHwnd());
    parent->SendMessage(message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(position_)), hwnd);
    // The drag ends with SB_ENDSCROLL, so a parent gets two messages per move.
    parent->SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, 0), hwnd);
}
