/*
 * Empties the slots through their common base; the slot objects themselves stay, so references
 * obtained from Of remain valid.
 */
#include "model/WorkingCopies.h"

void WorkingCopies::Clear()
{
    for (auto& slot : slots_)
        if (slot)
            slot->Take();
}

std::vector<std::unique_ptr<CObject>> WorkingCopies::DetachAll()
{
    std::vector<std::unique_ptr<CObject>> all;
    for (auto& slot : slots_)
        if (slot)
            if (std::unique_ptr<CObject> copy = slot->Take())
                all.push_back(std::move(copy));
    return all;
}
