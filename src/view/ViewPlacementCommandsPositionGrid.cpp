// The 3 x 3 position grid that the position step draws over a box.

#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "view/CDravikView.h"

namespace {

// Edge-centre cells and the way each moves outward.
struct ObjectPlacementEdgeCell {
    // Cells count as row * 3 + column, so 1, 3, 5 and 7 are the edge centres; corners and centre
    // have no entry and stay put.
    int index;
    int dx;
    int dy;
};
constexpr ObjectPlacementEdgeCell kObjectPlacementEdgeCells[4] = {
    {1, 0, -1},  // top
    {3, -1, 0},  // left
    {5, 1, 0},   // right
    {7, 0, 1},   // bottom
};

// The four grid positions along one side, in dots: the edges and the thirds.
void ObjectPlacementThirds(int32_t from, int32_t to, int32_t (&at)[4])
{
    // Thirds are taken in milli-dots and converted afterwards: 0 to 10000 gives 0, 3333, 6666 and
    // 10000 before conversion.
    const int32_t length = to - from;
    at[0] = MilliDotsToDots(from);
    at[1] = MilliDotsToDots(from + length / 3);
    at[2] = MilliDotsToDots(from + 2 * length / 3);
    at[3] = MilliDotsToDots(to);
}

}  // namespace

// Leaves the nine cells in positionGridCells, in design coordinates, whichever mode draws them.
// Only mode 1 uses the inset.
void ViewPlacementCommands::DrawPositionGrid(CDC& dc, CDravikDoc& doc, int mode, const RECT& box, int inset)
{
    int32_t xs[4];
    int32_t ys[4];
    ObjectPlacementThirds(box.left, box.right, xs);
    ObjectPlacementThirds(box.top, box.bottom, ys);
    // Neighbouring cells share the same grid value, so no gap or overlap arises from rounding.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            positionGridCells[row * 3 + column] = {xs[column], ys[row], xs[column + 1], ys[row + 1]};
    if (mode == 1) {
        for (const ObjectPlacementEdgeCell& edge : kObjectPlacementEdgeCells) {
            // Opposite sides move by the same amount, so the cell keeps its size: with an inset of
            // 10, cell 1 rises by 10.
            RECT& cell = positionGridCells[edge.index];
            cell.left += edge.dx * inset;
            cell.right += edge.dx * inset;
            cell.top += edge.dy * inset;
            cell.bottom += edge.dy * inset;
        }
        CGdiObject* previous = dc.SelectStockObject(HOLLOW_BRUSH);
        for (const RECT& cell : positionGridCells) {
            // A copy is turned for display; the stored cell must stay in design coordinates.
            RECT shown = cell;
            view_.rotation.DesignRectToDisplayOrdered(doc, shown);
            dc.Rectangle(&shown);
        }
        if (previous)
            dc.SelectObject(previous);
        return;
    }
    const auto line = [&](POINT from, POINT to) {
        view_.rotation.DesignPointToDisplay(doc, from);
        view_.rotation.DesignPointToDisplay(doc, to);
        dc.MoveTo(from);
        dc.LineTo(to);
    };
    for (const int32_t x : xs)
        line({x, ys[0]}, {x, ys[3]});
    for (const int32_t y : ys)
        line({xs[0], y}, {xs[3], y});
}
