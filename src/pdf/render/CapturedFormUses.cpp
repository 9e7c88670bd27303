/*
 * Counts uses per kind by linear search, keeping ids in the order first recorded.
 */
#include "pdf/render/CapturedFormUses.h"

#include <limits>

void CapturedFormUses::Record(Kind kind, int32_t id)
{
    std::vector<Use>& uses = uses_[kind];
    for (Use& use : uses)
        if (use.id == id) {
            if (use.count < std::numeric_limits<uint16_t>::max())
                ++use.count;
            return;
        }
    // A full list still counts ids it already holds.
    if (uses.size() < kMaxIds)
        uses.push_back({id, 1});
}
