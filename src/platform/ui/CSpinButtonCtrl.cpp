/*
 * Steps a position through a range that may run downwards, optionally writing it into a buddy
 * control. A user's step passes the parent's veto first, then changes the position, the buddy's
 * text and finally sends the scroll message.
 */
#include "platform/ui/CSpinButtonCtrl.h"

#include <algorithm>

#include "platform/text/Utf.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

void CSpinButtonCtrl::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    buddy_ = nullptr;
    if (entry.Has(platform::ctl::AutoBuddy) && GetParent()) {
        const auto& siblings = GetParent()->Children();
        const auto self = std::find(siblings.begin(), siblings.end(), this);
        // The buddy is the sibling created just before this control; a first child has none.
        if (self != siblings.end() && self != siblings.begin())
            buddy_ = *(self - 1);
    }
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    position_ = Clamp(position_);
}

int CSpinButtonCtrl::Clamp(int position) const
{
    // std::clamp needs ordered ends, so a reversed range is sorted first.
    return std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
}

int CSpinButtonCtrl::SetPos32(int position)
{
    const int previous = position_;
    position_ = Clamp(position);
    return previous;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    CWnd* previous = buddy_;
    buddy_ = buddy;
    return previous;
}

int CSpinButtonCtrl::SetBase(int base)
{
    const int previous = base_;
    base_ = base;
    return previous;
}

bool CSpinButtonCtrl::UserStep(int delta)
{
    NMUPDOWN step;
    step.iPos = position_;
    // In a range from 100 to 0, an up click (+1) becomes -1 and moves 50 to 49, towards the upper
    // end.
    step.iDelta = lower_ <= upper_ ? delta : -delta;
    if (NotifyParent(step, UDN_DELTAPOS) != 0)
        return false;
    // Reached only when the parent accepts; a refusal leaves position and buddy untouched here.
    position_ = Clamp(position_ + step.iDelta);
    if (buddy_ && HasOption(platform::ctl::SetBuddyInt))
        buddy_->SetWindowText(platform::Utf8ToUtf16(std::to_string(position_)));
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_VSCROLL,
            MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(position_)), static_cast<LPARAM>(GetSafeHwnd()));
    return true;
}
