/*
 * Edits a sheet's ups in place, either as a grid or as free positions. Moves arrive in dots while
 * margins, gaps and sizes are kept in internal units, so the edits convert between the two. A grid
 * move is split into two independent axes: an up in the first line shifts the margins, one in a
 * later line changes the gap and then refits the margins to the sheet. GridCellOfUp ties an up's
 * number to its cell both for moves and for the conversion to free positions.
 */
#include "imposition/CustomPlacement.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imposition/UpAxis.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

constexpr int32_t kPlacementSnapDistance = 20;
constexpr int32_t kPlacementStraightMove = 6;

// One axis of a grid move: margins before and after the ups, the gap, the
// count of ups, the up's size and the sheet's.
struct PlacementAxis {
    // References into the grid: the struct is passed by value, yet writing these three fields
    // changes the grid itself.
    int32_t& before;
    int32_t& after;
    int32_t& gap;
    int32_t count;
    int32_t up;
    int32_t sheet;
};

// Shifts the whole block by taking from one margin what the other gains, leaving the gap alone.
// With margins 100 and 50, a move of 30 gives 130 and 20; a move of -150 is cut to -100 and gives
// 0 and 150.
void MoveFirstLine(PlacementAxis a, int64_t d)
{
    const int32_t formerBefore = a.before;
    const int32_t formerAfter = a.after;
    int64_t before = a.before + d;
    if (before < 0) {
        d = -formerBefore;
        before = 0;
    }
    int64_t after = a.after - d;
    if (after < 0) {
        const int64_t room = int64_t{a.sheet} - before - int64_t{a.count} * (int64_t{a.up} + a.gap);
        if (room > 0) {
            after = formerAfter == 0 ? 0 : room;
        } else {
            // The block stops at the far edge. For two ups of 400 with gap 50 on a sheet of 1000
            // and margins 60 and 90, a move of 120 first gives 180 and -30, then 150 and 0.
            before += after;
            after = 0;
        }
    }
    a.before = static_cast<int32_t>(before);
    a.after = static_cast<int32_t>(after);
}

// A move towards the start uses up the margin before the block first; only the rest, or a move the
// other way, changes the gap. Afterwards the margins, and if need be the gap, are refitted to the
// sheet.
void MoveOtherLine(PlacementAxis a, int64_t d, int32_t pitchDots)
{
    if (d < 0 && a.before > 0) {
        const int32_t formerBefore = a.before;
        if (a.before + d < 0) {
            // The margin gives what it has; the gap takes the rest of the move.
            a.before = 0;
            d += formerBefore;
        } else {
            a.before = static_cast<int32_t>(a.before + d);
            d = 0;
        }
    }
    // The gap may become negative, so that ups overlap, but by no more than the pitch. A change
    // beyond that is dropped whole, not cut to the limit.
    if (int64_t{a.gap} + d >= -Length::FromDots(pitchDots).WideMilliDots())
        a.gap = static_cast<int32_t>(a.gap + d);
    // How far the layout now exceeds the sheet; negative when there is space left, which goes to
    // the margin after the block.
    const int64_t b = int64_t{a.count} * a.up + int64_t{a.count - 1} * a.gap + a.after + a.before - a.sheet;
    if (b <= 0) {
        a.after = static_cast<int32_t>(a.after - b);
    } else if (b < int64_t{a.before} + a.after) {
        // The margins share the excess. With two ups of 400, gap 50, margins 60 and 90 on a sheet
        // of 1000, a move of 40 makes the gap 90 and b 40, so the margins become 40 and 70.
        a.before = static_cast<int32_t>(std::max<int64_t>(0, a.before - b / 2));
        a.after = static_cast<int32_t>(a.after - b / 2);
    } else if (a.count > 1) {
        const int64_t formerSum = int64_t{a.before} + a.after;
        a.before = a.after = 0;
        // Both margins together cannot cover the excess, so the gaps give back the rest. In the
        // same layout a move of 200 makes the gap 250 and b 200; the margins yield 150 and the gap
        // returns to 200.
        a.gap = static_cast<int32_t>(a.gap - (b - formerSum) / (a.count - 1));
    }
}

UpAxis CustomPlacementAcross(const PlacementGrid& g)
{
    return {g.sheetWidth, g.upWidth, g.marginLeft, g.marginRight, g.gapH, 0, std::max(g.columns, 1)};
}

UpAxis CustomPlacementDown(const PlacementGrid& g)
{
    return {g.sheetHeight, g.upHeight, g.marginTop, g.marginBottom, g.gapV, 0, std::max(g.rows, 1)};
}

}  // namespace

// With 2 rows and 3 columns, index 3 is row 1, column 0, or column 2 when reversed. Numbered down
// it is column 1, row 1, or row 0 when reversed. The index is not checked against the grid.
UpGridCell GridCellOfUp(const PlacementGrid& g, int index)
{
    const int32_t rows = std::max(g.rows, 1), columns = std::max(g.columns, 1);
    UpGridCell cell;
    if (g.numberedDown) {
        cell.column = index / rows;
        cell.row = index % rows;
        if (g.reversed)
            cell.row = rows - 1 - cell.row;
    } else {
        cell.row = index / columns;
        cell.column = index % columns;
        if (g.reversed)
            cell.column = columns - 1 - cell.column;
    }
    return cell;
}

bool MoveGridUp(PlacementGrid& g, int index, int32_t x, int32_t y)
{
    const UpGridCell cell = GridCellOfUp(g, index);
    // The move from where the up lies now, rounded to the mouse's dots once.
    const UpAxis across = CustomPlacementAcross(g);
    const UpAxis down = CustomPlacementDown(g);
    const int32_t pitchX = MilliDotsToDots(UpAxisPitch(across));
    const int32_t pitchY = MilliDotsToDots(UpAxisPitch(down));
    int64_t dx = int64_t{x} - MilliDotsToDots(static_cast<int32_t>(UpAxisStart(across, cell.column)));
    int64_t dy = int64_t{y} - MilliDotsToDots(static_cast<int32_t>(UpAxisStart(down, cell.row)));
    // A move of (30, 5) becomes (30, 0), while (30, 6) keeps both parts. Equal distances, such as
    // (5, 5), also keep both.
    if (std::llabs(dx) > std::llabs(dy) && std::llabs(dy) < kPlacementStraightMove)
        dy = 0;
    if (std::llabs(dx) < std::llabs(dy) && std::llabs(dx) < kPlacementStraightMove)
        dx = 0;
    if (dx == 0 && dy == 0)
        return false;
    const int32_t columns = std::max(g.columns, 1), rows = std::max(g.rows, 1);
    PlacementAxis h{g.marginLeft, g.marginRight, g.gapH, columns, g.upWidth, g.sheetWidth};
    PlacementAxis v{g.marginTop, g.marginBottom, g.gapV, rows, g.upHeight, g.sheetHeight};
    // Each axis decides for itself: an up in column 0 of a later row shifts the side margins but
    // changes the vertical gap.
    if (dx != 0) {
        if (cell.column == 0)
            MoveFirstLine(h, Length::FromDots(dx).MilliDots());
        else
            MoveOtherLine(h, Length::FromDots(dx).MilliDots(), pitchX);
    }
    if (dy != 0) {
        if (cell.row == 0)
            MoveFirstLine(v, Length::FromDots(dy).MilliDots());
        else
            MoveOtherLine(v, Length::FromDots(dy).MilliDots(), pitchY);
    }
    return true;
}

bool MoveFreeUp(FreePositions& p, int index, int32_t x, int32_t y)
{
    if (index < 0 || static_cast<size_t>(index) >= p.x.size() || static_cast<size_t>(index) >= p.y.size())
        return false;
    p.x[static_cast<size_t>(index)] = Length::FromDots(x).MilliDots();
    p.y[static_cast<size_t>(index)] = Length::FromDots(y).MilliDots();
    return true;
}

AddPageOutcome AddFreePage(FreePositions& p, uint32_t pageOrientation)
{
    // The first page goes to (0, 0), as back() must not be called on an empty list.
    p.x.push_back(p.x.empty() ? 0 : p.x.back());
    p.y.push_back(p.y.empty() ? 0 : p.y.back());
    p.rotations.push_back(static_cast<int32_t>(pageOrientation & 3));
    return AddPageOutcome::Page;
}

AddPageOutcome AddGridColumnOrRow(PlacementGrid& g)
{
    const auto add = [&](int32_t& count, int32_t up, int32_t sheet, int32_t& before, int32_t& after, int32_t& gap,
                         bool startMoves) {
        const int32_t upDots = MilliDotsToDots(up), sheetDots = MilliDotsToDots(sheet);
        // The limit counts whole ups only, without margins or gaps: a sheet of 1000 dots takes at
        // most three ups of 300. The zero test guards the division.
        if (upDots == 0 || count >= sheetDots / upDots)
            return false;
        // The length with one more up. In dots, two ups of 300 with gap 50 and margins of 50 each
        // need 300 + 700 + 100 = 1100; on a sheet of 1000 each margin then gives up 50.
        const int64_t needed = upDots + int64_t{count} * (upDots + MilliDotsToDots(gap)) +
                               MilliDotsToDots(before + after);
        if (sheetDots < needed) {
            const int64_t half = Length::FromDots(needed - sheetDots).WideMilliDots() / 2;
            before = static_cast<int32_t>(before - half);
            after = static_cast<int32_t>(after - half);
        }
        const int32_t former = count++;
        if (g.startValue < 0 && startMoves)
            --g.startValue;
        // The former count is the number of gaps after the addition: two columns become three with
        // two gaps. An excess that is still left is divided among them.
        if (gap > 0 && former > 0) {
            const int64_t over = Length::FromDots(upDots - sheetDots).WideMilliDots() +
                                 (int64_t{gap} + Length::FromDots(upDots).WideMilliDots()) * former + before + after;
            if (over > 0)
                gap = static_cast<int32_t>(gap - over / former);
        }
        return true;
    };
    // The counts are raised to at least one even when the answer turns out to be NoRoom.
    g.columns = std::max(g.columns, 1);
    g.rows = std::max(g.rows, 1);
    if (add(g.columns, g.upWidth, g.sheetWidth, g.marginLeft, g.marginRight, g.gapH, !g.numberedDown))
        return AddPageOutcome::Column;
    if (add(g.rows, g.upHeight, g.sheetHeight, g.marginTop, g.marginBottom, g.gapV, g.numberedDown))
        return AddPageOutcome::Row;
    return AddPageOutcome::NoRoom;
}

bool RotateFreeUp(FreePositions& p, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= p.rotations.size())
        return false;
    int32_t& r = p.rotations[static_cast<size_t>(index)];
    r = r >= 3 ? 0 : r + 1;
    return true;
}

FreePositions ConvertGridToFreePositions(PlacementGrid& g, uint32_t rotation)
{
    FreePositions p;
    const int32_t rows = std::max(g.rows, 1), columns = std::max(g.columns, 1);
    for (int i = 0; i < rows * columns; ++i) {
        const UpGridCell cell = GridCellOfUp(g, i);
        // Each up keeps the place the grid gave it.
        p.x.push_back(static_cast<int32_t>(UpAxisStart(CustomPlacementAcross(g), cell.column)));
        p.y.push_back(static_cast<int32_t>(UpAxisStart(CustomPlacementDown(g), cell.row)));
        p.rotations.push_back(static_cast<int32_t>(rotation & 3));
    }
    p.pageWidth = g.upWidth;
    p.pageHeight = g.upHeight;
    // Reset only after the loop, because every cell and start above is read from the grid as it
    // was.
    g.reversed = false;
    g.numberedDown = false;
    g.rows = g.columns = 1;
    return p;
}

DotPoint SnapUpToCorners(DotPoint position, const std::vector<UpExtent>& ups, int movingIndex)
{
    const auto near = [&](DotPoint corner) {
        // Each axis is tested on its own and the limit is included, so a corner 20 dots off in
        // both directions still catches.
        return std::abs(position.x - corner.x) <= kPlacementSnapDistance &&
               std::abs(position.y - corner.y) <= kPlacementSnapDistance;
    };
    const auto cornersOf = [](const UpExtent& u, int32_t ax, int32_t ay) {
        return std::array<DotPoint, 4>{DotPoint{ax, ay}, DotPoint{ax + u.width, ay},
                                       DotPoint{ax + u.width, ay + u.height}, DotPoint{ax, ay + u.height}};
    };
    // A single up has no neighbour, so its size is laid at the origin: for 300 by 200 the corners
    // are (0, 0), (300, 0), (300, 200) and (0, 200).
    if (ups.size() == 1) {
        for (const DotPoint c : cornersOf(ups[0], 0, 0))
            if (near(c))
                return c;
        return position;
    }
    for (size_t i = 0; i < ups.size(); ++i) {
        // The moving up is left out, or it would be caught by its own former place. Among the
        // others the first corner in reach wins, not the nearest.
        if (static_cast<int>(i) == movingIndex)
            continue;
        for (const DotPoint c : cornersOf(ups[i], ups[i].x, ups[i].y))
            if (near(c))
                return c;
    }
    return position;
}
