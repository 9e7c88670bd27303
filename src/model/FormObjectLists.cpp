#include "model/FormObjectLists.h"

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

std::vector<CObject*> FormObjectLists::AllObjects() const
{
    std::vector<CObject*> all;
    for (const auto& list : lists_) {
        const std::vector<CObject*> objects = list->AnyObjects();
        all.insert(all.end(), objects.begin(), objects.end());
    }
    return all;
}
