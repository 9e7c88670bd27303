/*
 * Calculates the geometry behind boxes, circles and paths without drawing anything: distances and
 * angles, the control points of rounded path corners, and the grouping of neighbouring sides or
 * quadrants that carry the same shade. Both groupings rest on SameShadeRecord and treat their four
 * records as a ring, so a run may pass from the last record to the first.
 */
#include "pdf/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pdf/render/CPDFGenerator.h"

namespace {

constexpr double kShortSegment = 1e-10;
constexpr double kShortSegmentFactor = -9999999999.0;

// Pattern 7 is told apart by its percentage and the others by 101 plus the pattern, so percentages
// up to 100 cannot collide with another pattern's code.
int EncodedShadeByte(const area_fill& fill)
{
    return fill.pattern == 7 ? fill.percent : 101 + fill.pattern;
}

int32_t CornerStep(int32_t delta, double factor)
{
    return RoundToInt(delta * factor);
}

// Sector starts of the four quadrant records with both diagonals.
constexpr double kQuadrantStarts[4] = {225, 315, 45, 135};

}  // namespace

double PointDistanceAsDouble(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (y1 == y2)
        return std::abs(static_cast<double>(x1) - x2);
    if (x1 == x2)
        return std::abs(static_cast<double>(y1) - y2);
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

double NormalizeAngle(double degrees)
{
    if (degrees < 0)
        return degrees + 360;
    if (degrees > 360)
        return degrees - 360;
    return degrees;
}

int32_t PathCapStyle(int capCode)
{
    switch (capCode) {
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return 0;
    }
}

double PathCornerSize(int16_t kind, int16_t ownSize, double shorter)
{
    switch (kind) {
    case 0:
        return std::min<double>(ownSize, shorter);
    case 1:
        return std::min(12.0, shorter);
    case 2:
        return std::min(25.0, shorter);
    case 3:
        return std::min(37.0, shorter);
    case 4:
        return shorter / 2;
    case 5:
        return shorter;
    default:
        return 25.0;
    }
}

RoundedCorner RoundPathCorner(DotPoint corner, DotPoint previous, DotPoint next, double size)
{
    const double a = PointDistanceAsDouble(corner.x, corner.y, previous.x, previous.y);
    const double b = PointDistanceAsDouble(corner.x, corner.y, next.x, next.y);
    // Segments this short have coinciding ends, since coordinates are whole dots. The fixed factor
    // avoids a division by zero, and as the delta is 0 too, the point stays on the corner.
    const double toPrevious = a < kShortSegment ? kShortSegmentFactor : size / a;
    const double toNext = b < kShortSegment ? kShortSegmentFactor : size / b;
    const auto along = [&corner](DotPoint towards, double factor) {
        return DotPoint{corner.x + CornerStep(towards.x - corner.x, factor),
                        corner.y + CornerStep(towards.y - corner.y, factor)};
    };
    // With the corner at (0,0), previous at (100,0) and size 20, the curve starts at (20,0) and
    // its first control point is (10,0).
    return {along(previous, toPrevious), along(previous, toPrevious / 2), along(next, toNext / 2),
            along(next, toNext)};
}

bool SameShadeRecord(const area_fill& a, const area_fill& b)
{
    // Pattern 0 matches nothing, not even another pattern 0, so such records always stay in
    // regions of their own.
    return a.pattern != 0 && b.pattern != 0 && EncodedShadeByte(a) == EncodedShadeByte(b);
}

std::vector<SideRegion> BoxSideRegionGroups(int sideMask, const area_fill (&sides)[4])
{
    const auto shaded = [sideMask](int side) { return (sideMask & (1 << side)) != 0; };
    const auto joins = [&](int from, int to) { return shaded(from) && shaded(to) && SameShadeRecord(sides[from], sides[to]); };
    std::vector<SideRegion> regions;
    for (int side = 0; side < 4; ++side) {
        if (!shaded(side))
            continue;
        // A non-empty list means side is at least 1, so side - 1 is a valid index here.
        if (!regions.empty() && joins(side - 1, side) && regions.back().firstSide + regions.back().count == side)
            ++regions.back().count;
        else
            regions.push_back({side, 1});
    }
    if (regions.size() < 2 || !joins(3, 0))
        return regions;
    // Bottom and left meet at a corner too; with all four shaded the bottom
    // joins only a left side already joined to the top.
    SideRegion& first = regions.front();
    SideRegion& last = regions.back();
    if (first.firstSide != 0 || last.firstSide + last.count != 4)
        return regions;
    if (sideMask == 15 && first.count < 2)
        return regions;
    // The merged run starts at the later side and wraps. With mask 13 and only bottom and left
    // alike, {0,1}, {2,1}, {3,1} becomes {3,2}, {2,1}, so users of a region must take side numbers
    // modulo 4.
    first.firstSide = last.firstSide;
    first.count += last.count;
    regions.pop_back();
    return regions;
}

DotPoint CornerDiagonalOffset(int16_t radius, int32_t width, int32_t height)
{
    const double f = (height + 1.0) / (width + 1.0);
    // This is the nearer crossing of the line y = f * x with the circle of this radius centred at
    // (radius, radius). For a square and radius 100 it is about 29.3 before the half dot is added.
    const double along = radius * ((1 + f) - std::sqrt(2 * f)) / (1 + f * f) + 0.5;
    return {static_cast<int32_t>(along), static_cast<int32_t>(along * f + 0.5)};
}

int32_t CircleDiagonalReach(int32_t radius)
{
    // Works in tenths of a dot to round to the nearest dot: radius 100 gives 707, then 712 / 10 =
    // 71.
    return (5 + static_cast<int32_t>(radius * 7.072135785007072)) / 10;
}

std::vector<CircleSector> CircleShadeSectors(int diagonals, const area_fill (&q)[4])
{
    if (diagonals == 2 || diagonals == 1) {
        const double start = diagonals == 2 ? 135 : 225;
        if (SameShadeRecord(q[0], q[1]))
            return {{0, 360, 0}};
        return {{start, 180, 0}, {NormalizeAngle(start + 180), 180, 1}};
    }
    if (diagonals != 3)
        return {{0, 360, 0}};
    int boundary = -1;
    // Finds a quadrant that differs from the one before it. Starting the walk there keeps a run
    // that crosses from record 3 to record 0 in one piece.
    for (int i = 0; i < 4; ++i)
        if (!SameShadeRecord(q[(i + 3) % 4], q[i]))
            boundary = i;
    if (boundary < 0)
        return {{0, 360, 0}};
    std::vector<CircleSector> sectors;
    for (int step = 0; step < 4; ++step) {
        const int i = (boundary + step) % 4;
        // If only records 3 and 0 match, the boundary is 3 and the sectors are 135 sweeping 180,
        // 315 sweeping 90 and 45 sweeping 90.
        if (step > 0 && SameShadeRecord(q[(i + 3) % 4], q[i]))
            sectors.back().sweep += 90;
        else
            sectors.push_back({kQuadrantStarts[i], 90, i});
    }
    for (CircleSector& s : sectors)
        s.start = NormalizeAngle(s.start);
    return sectors;
}
