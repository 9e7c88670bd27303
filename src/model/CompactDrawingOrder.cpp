/*
 * Renumbers the drawing orders of a document's objects without gaps in two passes: the first marks
 * the numbers in use, the second rewrites them through a table. Objects sharing a number still
 * share one afterwards, and numbers outside the range are left as they are.
 */
#include "model/CompactDrawingOrder.h"

#include <algorithm>
#include <array>
#include <functional>

#include "model/FormObjectBehaviour.h"
#include "model/OrvexDoc_struct.h"

namespace {

using DrawingOrderVisit = std::function<void(int16_t&)>;

// Every object that keeps a drawing order; the other kinds keep none.
void ForEachDrawingOrder(OrvexDoc_struct& doc, const DrawingOrderVisit& visit)
{
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects())
            if (int16_t* order = kind.behaviour.DrawingOrder(*object))
                visit(*order);
}

bool IsDrawingOrder(int value) { return value >= 0 && value <= kHighestDrawingOrder; }

}  // namespace

int CompactDrawingOrder(OrvexDoc_struct& doc)
{
    std::array<bool, kHighestDrawingOrder + 1> used{};
    int highest = 0;
    ForEachDrawingOrder(doc, [&](int16_t& order) {
        if (!IsDrawingOrder(order))
            return;
        used[static_cast<size_t>(order)] = true;
        highest = std::max<int>(highest, order);
    });
    std::array<int, kHighestDrawingOrder + 1> renumbered{};
    int inUse = 0;
    bool gap = false;
    // Orders 0, 2, 2 and 5 map to 0, 1, 1 and 2, and the next order becomes 3.
    for (int n = 0; n <= highest; ++n) {
        if (used[static_cast<size_t>(n)])
            renumbered[static_cast<size_t>(n)] = inUse++;
        else
            gap = true;
    }
    // With no order in use, 0 itself counts as a gap, so the next order is reset to 0.
    if (!gap)
        return -1;
    ForEachDrawingOrder(doc, [&](int16_t& order) {
        if (IsDrawingOrder(order) && order <= highest)
            order = static_cast<int16_t>(renumbered[static_cast<size_t>(order)]);
    });
    doc.NextDrawingOrder = static_cast<int16_t>(inUse);
    return inUse;
}
