/*
 * Works out how much of the page a path takes up and where it can be hit. NormalizeBounds drops
 * points that repeat their neighbour, gathers the outline and its repetitions into displayRect,
 * then has BuildHitRegion derive the polygon region and the crossing flag from the same points.
 * PathPointBounds gives the box of the points alone, without grid origin, pen width or
 * repetitions.
 */
#include "model/CFormPath.h"

#include <algorithm>
#include <climits>
#include <new>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "model/ObjectBounds.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/GdiConstants.h"
#include "core/MilliDotsToDots.h"

namespace {
constexpr int32_t kSpanMargin = 4;  // dots around the span of two points
}

// Returns 1, with displayRect untouched, when fewer than two points are left, which the section
// loader takes as a reason to remove the path; 0 means success.
int CFormPath::NormalizeBounds(CDravikDoc& doc, bool)
{
    if (points.size() < 2)
        return 1;
    const ScopedGrid grid(doc, gridNumber);
    const int32_t ox = doc.GridOriginX;
    const int32_t oy = doc.GridOriginY;
    std::vector<POINT> page;
    // An erase pulls the next point into i, so i moves on only after a kept point and page stays
    // in step with points. A, A, B becomes A, B; A, B, A stays.
    for (size_t i = 0; i < points.size();) {
        const POINT p{ResolveValueUnit(doc, points[i].x) + ox, ResolveValueUnit(doc, points[i].y) + oy};
        if (!page.empty() && page.back().x == p.x && page.back().y == p.y) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        page.push_back(p);
        ++i;
    }
    if (points.size() < 2)
        return 1;
    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const auto add = [&bounds](int32_t x, int32_t y) {
        bounds.left = std::min(bounds.left, MilliDotsToDots(x));
        bounds.top = std::min(bounds.top, MilliDotsToDots(y));
        bounds.right = std::max(bounds.right, MilliDotsToDots(x));
        bounds.bottom = std::max(bounds.bottom, MilliDotsToDots(y));
    };
    for (const POINT& p : page)
        add(p.x, p.y);
    const POINT first = page.front();
    // RepeatOrigins takes the first point without the grid origin, so it is added back here. With
    // ox 200 and a first page x of 1000 it gets 800; an origin of 5800 then shifts the path by
    // 5000.
    for (const RepeatOrigin& origin : RepeatOrigins(doc, repeats, first.x - ox, first.y - oy))
        for (const POINT& p : page)
            add(p.x + origin.x + ox - first.x, p.y + origin.y + oy - first.y);
    const int32_t half = HalfPenWidth(width);
    displayRect = RECT{bounds.left - half, bounds.top - half, bounds.right + half, bounds.bottom + half};
    BuildHitRegion(doc);
    return 0;
}

void CFormPath::BuildHitRegion(CDravikDoc& doc)
{
    crossing = 0;
    if (points.size() < 2)
        return;
    try {
        std::vector<CPoint> vertices;
        vertices.reserve(points.size());
        for (const path_point& point : points) {
            const CPoint p(ResolveValueUnitDots(doc, point.x), ResolveValueUnitDots(doc, point.y));
            const size_t k = vertices.size();
            if (k >= 2) {
                // The corners stay as the two points give them: only a pair
                // running right and down spans a rectangle.
                const CPoint& a = vertices[k - 2];
                const CPoint& b = vertices[k - 1];
                // With a at (10, 10) and b at (50, 30), x from 6 to 53 together with y from 6 to
                // 33 counts as a crossing.
                if (p.x >= a.x - kSpanMargin && p.y >= a.y - kSpanMargin && p.x < b.x + kSpanMargin
                    && p.y < b.y + kSpanMargin)
                    crossing = 1;
            }
            vertices.push_back(p);
        }
        hitRegion = platform::Region::FromPolygon(vertices, ALTERNATE);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"path region");
    }
}

std::optional<RECT> PathPointBounds(CDravikDoc& doc, const CFormPath& path)
{
    if (path.points.empty())
        return std::nullopt;
    RECT bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const path_point& p : path.points) {
        const int32_t x = MilliDotsToDots(ResolveValueUnit(doc, p.x));
        const int32_t y = MilliDotsToDots(ResolveValueUnit(doc, p.y));
        bounds = {std::min<int32_t>(bounds.left, x), std::min<int32_t>(bounds.top, y),
                  std::max<int32_t>(bounds.right, x), std::max<int32_t>(bounds.bottom, y)};
    }
    return bounds;
}

