/*
 * Answers whether a point hits a line, polygon, box frame, circle ring or member mark, and
 * translates drawn handles for turned views. The line test builds a four-cornered band and hands
 * it to the polygon test, while the member mark goes through the rectangle and radius test. The
 * functions share no state and work from their arguments alone.
 */
#include "view/HitShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/DrawingGeometry.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Region.h"

namespace {

// An oblique band keeps at least this many dots in x and y.
constexpr int kMinimumBandOffset = 6;

// Keeps the sign while raising the size: -2 becomes -6, and 0 becomes 6.
int AtLeastBandOffset(int offset)
{
    if (std::abs(offset) >= kMinimumBandOffset)
        return offset;
    return offset < 0 ? -kMinimumBandOffset : kMinimumBandOffset;
}

}  // namespace

std::array<POINT, 4> BuildLineHitPolygon(POINT a, POINT b, int16_t thickness)
{
    const int16_t w = static_cast<int16_t>(thickness + 6);
    int ox = 0;
    int oy = 0;
    if (a.x == b.x) {
        ox = w;
    } else if (a.y == b.y) {
        oy = w;
    } else {
        // The y difference is taken upside down because y grows downwards, which makes (ox, oy)
        // perpendicular to the line. The x difference cannot be 0 here. From (0, 0) to (100, -100)
        // with thickness 34, w is 40 and both offsets are 14.
        const double theta = std::atan(static_cast<double>(a.y - b.y) / static_cast<double>(b.x - a.x));
        ox = AtLeastBandOffset(static_cast<int>(std::sin(theta) * w * 0.5));
        oy = AtLeastBandOffset(static_cast<int>(std::cos(theta) * w * 0.5));
    }
    // The corners run around the band in order; swapping two would make the polygon cross itself.
    return {POINT{a.x - ox, a.y - oy}, POINT{a.x + ox, a.y + oy}, POINT{b.x + ox, b.y + oy},
            POINT{b.x - ox, b.y - oy}};
}

bool PointInHitPolygon(POINT point, const std::vector<POINT>& points)
{
    std::vector<CPoint> corners;
    corners.reserve(points.size());
    for (const POINT& p : points)
        corners.emplace_back(p.x, p.y);
    return platform::Region::FromPolygon(corners, ALTERNATE).Contains(CPoint(point.x, point.y));
}

bool PointInLineBand(POINT point, POINT a, POINT b, int16_t thickness)
{
    const auto band = BuildLineHitPolygon(a, b, thickness);
    return PointInHitPolygon(point, {band.begin(), band.end()});
}

bool PtInRectWithinRadius(const RECT& rect, POINT tested, POINT a, POINT b, int radius, int extra)
{
    return CRect(rect).PtInRect(tested) && PointDistance(a, b) <= radius + extra;
}

bool PointOnMemberMark(const int32_t (&marker)[4], POINT point)
{
    // For {10, 20, 50, 40} the centre is (30, 30) and the radius 10, plus 1 of tolerance. The
    // centre is counted from the first two values, so they must be the left and top.
    const int32_t halfWidth = std::abs(marker[2] - marker[0]) / 2;
    const int32_t halfHeight = std::abs(marker[3] - marker[1]) / 2;
    const POINT centre{marker[0] + halfWidth, marker[1] + halfHeight};
    const RECT rect{marker[0], marker[1], marker[2], marker[3]};
    return PtInRectWithinRadius(rect, point, point, centre, std::min(halfWidth, halfHeight), 1);
}

bool HasBorderEntries(const area_fill (&entries)[4])
{
    for (int i = 3; i >= 0; --i) {
        if (entries[i].pattern != 0)
            return true;
    }
    return false;
}

bool PointInRectFrame(POINT point, const RECT& outer, const RECT& inner, bool frameOnly)
{
    if (!CRect(outer).PtInRect(point))
        return false;
    return !frameOnly || !CRect(inner).PtInRect(point);
}

bool PointOnCircleRing(int distance, bool inOuter, int radius, int thickness, bool ringOnly)
{
    // With radius 100 and thickness 4, a ring hit needs a distance from 81 to 120. In a circle
    // whose radius is below thickness + 16 the inner limit is negative, so the middle hits as
    // well.
    if (!inOuter || distance > radius + 16 + thickness)
        return false;
    return !ringOnly || distance > radius - thickness - 16;
}

int MapHandleForRotation(int handle, int rotation, int kind, int lineOrientation)
{
    if (rotation < 1 || rotation > 3 || IsPathKind(kind))
        return handle;
    // A half turn swaps the two ends whatever the orientation. A quarter turn swaps them for one
    // orientation only, and the opposite quarter turn for the other.
    if (IsLineKind(kind)) {
        const bool horizontal = lineOrientation == 0;
        switch (rotation) {
        case 1: return horizontal ? (handle != 0 ? 1 : 0) : (handle == 0 ? 1 : 0);
        case 2: return handle == 0 ? 1 : 0;
        default: return horizontal ? (handle == 0 ? 1 : 0) : (handle != 0 ? 1 : 0);
        }
    }
    // Handles 0 to 3 and 4 to 7 rotate within their own group: at rotation 1, handle 0 gives 3 and
    // 4 gives 7. The first and last rows undo each other, so a new order must change both.
    static constexpr int kHandleOfDrawn[3][8] = {
        {3, 0, 1, 2, 7, 4, 5, 6},
        {2, 3, 0, 1, 6, 7, 4, 5},
        {1, 2, 3, 0, 5, 6, 7, 4},
    };
    if (handle < 0 || handle > 7)
        return handle;
    return kHandleOfDrawn[rotation - 1][handle];
}
