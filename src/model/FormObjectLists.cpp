/*
 * Builds one list per registered kind and walks them together with their behaviours. A list and
 * its behaviour are matched by slot alone, so both must keep the order of BehavioursInListOrder.
 * The walks hand out references and plain pointers, while the objects stay owned by their lists.
 */
#include "model/FormObjectLists.h"

#include <algorithm>

#include "model/FormObjectBehaviour.h"

FormObjectLists::FormObjectLists()
{
    for (const FormObjectBehaviour* behaviour : BehavioursInListOrder())
        lists_.push_back(behaviour->NewList());
}

std::vector<FormObjectLists::KindList> FormObjectLists::Lists() const
{
    const auto& behaviours = BehavioursInListOrder();
    std::vector<KindList> lists;
    lists.reserve(lists_.size());
    for (std::size_t slot = 0; slot < lists_.size(); ++slot)
        lists.push_back(KindList{*behaviours[slot], *lists_[slot]});
    return lists;
}

std::vector<FormObjectLists::KindList> FormObjectLists::ListsInOrder(std::initializer_list<int> first) const
{
    // A kind without a registered list is passed over, and one named twice comes twice. With lists
    // in the order line, box, text, naming text alone gives text, line, box.
    const std::vector<KindList> all = Lists();
    std::vector<KindList> ordered;
    ordered.reserve(all.size());
    for (const int kind : first)
        for (const KindList& list : all)
            if (list.behaviour.Kind() == kind)
                ordered.push_back(list);
    for (const KindList& list : all)
        if (std::find(first.begin(), first.end(), list.behaviour.Kind()) == first.end())
            ordered.push_back(list);
    return ordered;
}

std::vector<CObject*> FormObjectLists::AllObjects() const
{
    std::vector<CObject*> all;
    for (const auto& list : lists_) {
        const std::vector<CObject*> objects = list->AnyObjects();
        all.insert(all.end(), objects.begin(), objects.end());
    }
    return all;
}

bool FormObjectLists::IsEmpty() const
{
    return std::all_of(lists_.begin(), lists_.end(), [](const auto& list) { return list->GetCount() == 0; });
}
