#pragma once

// The document's objects, a list for each registered kind, in list order:
// the order of the kinds' `ListOrder`, which the walks over every list take
// (drawing, hit test, output, copies). A kind's list is reached by its class.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <vector>

#include "model/FormObjectList.h"

class FormObjectBehaviour;

// The registered kinds' behaviours in list order.
const std::vector<const FormObjectBehaviour*>& BehavioursInListOrder();
// The place in list order of the kind whose objects `objectPointer` (the
// type of a pointer to them, known where the class is only declared) points
// to; the program ends for a class no kind registers.
std::size_t ListSlotOfClass(const std::type_info& objectPointer);

template <typename T>
std::size_t ListSlotOf()
{
    static const std::size_t slot = ListSlotOfClass(typeid(T*));
    return slot;
}

class FormObjectLists {
public:
    // An empty list for each registered kind.
    FormObjectLists();
    FormObjectLists(FormObjectLists&&) noexcept = default;
    FormObjectLists& operator=(FormObjectLists&&) noexcept = default;

    template <typename T>
    FormObjectList<T>& Of()
    {
        return static_cast<FormObjectList<T>&>(*lists_[ListSlotOf<T>()]);
    }
    template <typename T>
    const FormObjectList<T>& Of() const
    {
        return static_cast<const FormObjectList<T>&>(*lists_[ListSlotOf<T>()]);
    }

    // A kind's list and its behaviour.
    struct KindList {
        const FormObjectBehaviour& behaviour;
        AnyFormObjectList& list;
    };
    // Every list in list order.
    std::vector<KindList> Lists() const;
    // The same, without a list made of them.
    template <typename Visit>
    void ForEachList(Visit&& visit) const
    {
        const std::vector<const FormObjectBehaviour*>& behaviours = BehavioursInListOrder();
        for (std::size_t slot = 0; slot < lists_.size(); ++slot)
            visit(KindList{*behaviours[slot], *lists_[slot]});
    }
    // The lists of the kinds `first` names, in that order, then every other
    // kind's in list order: a walk with an order of its own takes a kind it
    // does not name after the ones it does.
    std::vector<KindList> ListsInOrder(std::initializer_list<int> first) const;
    // No list holds an object.
    bool IsEmpty() const;
    // Every object, list after list.
    std::vector<CObject*> AllObjects() const;

private:
    std::vector<std::unique_ptr<AnyFormObjectList>> lists_;
};
