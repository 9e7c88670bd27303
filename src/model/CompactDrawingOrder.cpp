#include "model/CompactDrawingOrder.h"

#include <algorithm>
#include <array>
#include <functional>

#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/OrvexDoc_struct.h"

namespace {

using DrawingOrderVisit = std::function<void(int16_t&)>;

// Every kind that keeps a drawing order; the other kinds keep none.
void ForEachDrawingOrder(OrvexDoc_struct& doc, const DrawingOrderVisit& visit)
{
    for (CFormLine* line : doc.ListOf<CFormLine>().Objects())
        visit(line->drawingOrder);
    for (CFormBox* box : doc.ListOf<CFormBox>().Objects())
        visit(box->drawingOrder);
    for (CFormCircle* circle : doc.ListOf<CFormCircle>().Objects())
        visit(circle->drawingOrder);
    for (CFormPath* path : doc.ListOf<CFormPath>().Objects())
        visit(path->drawingOrder);
    for (CFormOMR* field : doc.ListOf<CFormOMR>().Objects())
        visit(field->drawingOrder);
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
    for (int n = 0; n <= highest; ++n) {
        if (used[static_cast<size_t>(n)])
            renumbered[static_cast<size_t>(n)] = inUse++;
        else
            gap = true;
    }
    if (!gap)
        return -1;
    ForEachDrawingOrder(doc, [&](int16_t& order) {
        if (IsDrawingOrder(order) && order <= highest)
            order = static_cast<int16_t>(renumbered[static_cast<size_t>(order)]);
    });
    doc.NextDrawingOrder = static_cast<int16_t>(inUse);
    return inUse;
}
