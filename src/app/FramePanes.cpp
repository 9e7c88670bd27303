/*
 * Looks up ribbon and status-bar elements by command id with linear searches, where the first
 * match wins. The pointers lead into the models' vectors, so they hold only until the vector grows
 * or is reordered.
 */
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
    // `selected` is left out and takes its default of -1. Adding a box may move the others, which
    // invalidates combo pointers and references obtained earlier.
    comboBoxes.push_back(RibbonComboBox{id, 0, {}, {}});
    return comboBoxes.back();
}

StatusPane* StatusBarModel::FindPane(UINT id)
{
    const auto found = std::find_if(panes.begin(), panes.end(), [id](const auto& p) { return p.id == id; });
    return found == panes.end() ? nullptr : &*found;
}

namespace {

// Works for any element type with an `id` member; an unknown id gives null.
template <class T>
T* FindById(std::vector<T>& elements, UINT id)
{
    const auto found = std::find_if(elements.begin(), elements.end(), [id](const T& e) { return e.id == id; });
    return found == elements.end() ? nullptr : &*found;
}

}  // namespace

RibbonEditBox* RibbonModel::FindEdit(UINT id) { return FindById(editBoxes, id); }
RibbonDropDown* RibbonModel::FindDropDown(UINT id) { return FindById(dropDowns, id); }
RibbonColorButton* RibbonModel::FindColorButton(UINT id) { return FindById(colorButtons, id); }
