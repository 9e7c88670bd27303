#include "app/FramePanes.h"

#include <algorithm>

RibbonComboBox* RibbonModel::FindCombo(UINT id)
{
    const auto found = std::find_if(comboBoxes.begin(), comboBoxes.end(), [id](const auto& c) { return c.id == id; });
    return found == comboBoxes.end() ? nullptr : &*found;
}

const RibbonComboBox* RibbonModel::FindCombo(UINT id) const
{
    return const_cast<RibbonModel*>(this)->FindCombo(id);
}

RibbonComboBox& RibbonModel::Combo(UINT id)
{
    if (RibbonComboBox* found = FindCombo(id))
        return *found;
    comboBoxes.push_back(RibbonComboBox{id, 0, {}, {}});
    return comboBoxes.back();
}

StatusPane* StatusBarModel::FindPane(UINT id)
{
    const auto found = std::find_if(panes.begin(), panes.end(), [id](const auto& p) { return p.id == id; });
    return found == panes.end() ? nullptr : &*found;
}
