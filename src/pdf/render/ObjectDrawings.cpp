#include "pdf/render/ObjectDrawings.h"

#include <cstddef>
#include <vector>

namespace {

// Filled during static initialisation by the kinds' drawing sources, read
// after; indexed by kind code.
std::vector<CompositionDraw>& ObjectDrawingTable()
{
    static std::vector<CompositionDraw> table;
    return table;
}

}  // namespace

ObjectDrawingRegistration::ObjectDrawingRegistration(int kind, CompositionDraw draw)
{
    auto& table = ObjectDrawingTable();
    const auto at = static_cast<size_t>(kind);
    if (table.size() <= at)
        table.resize(at + 1, nullptr);
    table[at] = draw;
}

CompositionDraw ObjectDrawingOfKind(int kind)
{
    const auto& table = ObjectDrawingTable();
    if (kind < 0 || static_cast<size_t>(kind) >= table.size())
        return nullptr;
    return table[static_cast<size_t>(kind)];
}
