/*
 * Keeps a button's check state and works out what a user's click does to it. UserClick changes the
 * check by kind, asking RadioGroup which buttons to clear, and notifies the parent last, so that a
 * handler already sees the new state.
 */
#include "platform/ui/CButton.h"

#include <algorithm>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

void CButton::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    kind_ = entry.kind;
    check_ = BST_UNCHECKED;
}

void CButton::SetDefault(bool isDefault)
{
    SetOptions(isDefault ? GetOptions() | platform::ctl::DefaultButton
                         : GetOptions() & ~platform::ctl::DefaultButton);
}

// A group runs from the nearest sibling at or before this button that has the Group option, or
// else from the first child, up to the next one that has it. Controls of other kinds in between
// are left out but do not end it.
std::vector<CButton*> CButton::RadioGroup() const
{
    std::vector<CButton*> group;
    if (kind_ != platform::ControlKind::RadioButton || !GetParent())
        return group;
    const auto& siblings = GetParent()->Children();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return group;
    auto first = self;
    while (first != siblings.begin() && !(*first)->HasOption(platform::ctl::Group))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && (*it)->HasOption(platform::ctl::Group))
            break;
        if (auto* radio = dynamic_cast<CButton*>(*it); radio && radio->kind_ == platform::ControlKind::RadioButton)
            group.push_back(radio);
    }
    return group;
}

void CButton::UserClick()
{
    switch (kind_) {
    case platform::ControlKind::CheckBox:
        // Three states run 0, 1, 2 and back to 0; with two, whatever is not checked becomes
        // checked.
        check_ = HasOption(platform::ctl::ThreeState) ? (check_ + 1) % 3
                                                      : (check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case platform::ControlKind::RadioButton:
        for (CButton* radio : RadioGroup())
            radio->check_ = radio == this ? BST_CHECKED : BST_UNCHECKED;
        break;
    default:
        break;
    }
    NotifyParent(BN_CLICKED);
}
