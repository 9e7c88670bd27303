// Rubber bands of paths: the segment to the pointer while a path is drawn
// point by point, and the outline of a moved path.

#include <algorithm>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CFormPath.h"
#include "view/RubberBandDrawing.h"

namespace {

// Draws paths in a mix where a second identical drawing removes the first, both for the segment
// that follows the pointer and for the outline of a whole moved path. While drawing,
// `pathSegmentStart` and `lastTrackPoint` remember the segment on screen so it can be drawn over
// again. While moving, the path's own points are that memory, so the old outline has to be removed
// before they change. Points are resolved to dots first and converted for display last.
POINT RubberBandPathPoint(CDravikDoc& doc, const path_point& p)
{
    return {ResolveValueUnitDots(doc, p.x), ResolveValueUnitDots(doc, p.y)};
}

void RubberBandPathSegmentDraw(CDravikView& view, CDC& dc, const CDravikDoc& doc, POINT from, POINT to)
{
    const RubberBandMix mix(dc);
    dc.MoveTo(RubberBandDisplayPoint(view, doc, from));
    dc.LineTo(RubberBandDisplayPoint(view, doc, to));
}

void RubberBandPathOutline(CDravikView& view, CDC& dc, CDravikDoc& doc, const CFormPath& path, POINT shift)
{
    std::vector<POINT> shown;
    for (const path_point& p : path.points) {
        const POINT dots = RubberBandPathPoint(doc, p);
        shown.push_back(RubberBandDisplayPoint(view, doc, {dots.x + shift.x, dots.y + shift.y}));
    }
    if (shown.empty())
        return;
    // The polyline does not join its ends, so a closed path of three points is drawn with four.
    if (path.closed)
        shown.push_back(shown.front());
    const RubberBandMix mix(dc);
    dc.Polyline(shown.data(), static_cast<int>(shown.size()));
}

}  // namespace

void ViewRubberBands::ErasePathSegment(CDC& dc, CDravikDoc& doc)
{
    // (0,0) stands for no segment on screen. The remembered start is used rather than the path's
    // last point, which may have changed since the segment was drawn.
    if (view_.mouseTracking.lastTrackPoint.x != 0 || view_.mouseTracking.lastTrackPoint.y != 0)
        RubberBandPathSegmentDraw(view_, dc, doc, view_.mouseTracking.pathSegmentStart,
                                  view_.mouseTracking.lastTrackPoint);
    view_.mouseTracking.lastTrackPoint = {};
}

void ViewRubberBands::TrackPathSegment(CDC& dc, CDravikDoc& doc, POINT pointerDots, bool finish)
{
    auto* path = static_cast<CFormPath*>(view_.trackedObject);
    if (!path)
        return;
    if (finish) {
        ErasePathSegment(dc, doc);
        // A result of 1 discards the path. It is deselected before it is removed, and both view
        // pointers to it are cleared so that neither outlives it.
        if (path->NormalizeBounds(doc, false) == 1) {
            view_.mouseTracking.DeselectObject(dc, view_.selectedObject);
            if (view_.selectedObject == path)
                view_.selectedObject = nullptr;
            doc.RemovePath(path);
            view_.trackedObject = nullptr;
            return;
        }
        path->CloseIfEndsMeet(doc);
        // Closing may change the path, so its bounds are worked out again before the final
        // drawing.
        path->NormalizeBounds(doc, false);
        path->DrawOnView(dc, doc, false, RubberBandPlacement(view_));
        return;
    }
    if (path->points.empty() || (pointerDots.x == view_.mouseTracking.lastTrackPoint.x &&
                                 pointerDots.y == view_.mouseTracking.lastTrackPoint.y))
        return;
    ErasePathSegment(dc, doc);
    // The start is stored before drawing so that the next erase repeats exactly this line.
    view_.mouseTracking.pathSegmentStart = RubberBandPathPoint(doc, path->points.back());
    RubberBandPathSegmentDraw(view_, dc, doc, view_.mouseTracking.pathSegmentStart, pointerDots);
    view_.mouseTracking.lastTrackPoint = pointerDots;
}

void ViewRubberBands::TrackPathRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                          RubberBandGrip mode)
{
    auto* path = static_cast<CFormPath*>(view_.trackedObject);
    if (!path || path->points.empty() || mode != RubberBandGrip::Move)
        return;
    if (finish) {
        // The last step left the outline on screen; this second drawing takes it away.
        RubberBandPathOutline(view_, dc, doc, *path, {});
        view_.statusUpdates.ShowObjectGeometry(doc, KindPath, path);
        return;
    }
    // The limits start inside out so that the first point sets all four: (10,40) and (30,20) give
    // 10, 20, 30, 40. The check for an empty path above keeps these extremes out of the move.
    RECT hull{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const path_point& p : path->points) {
        const POINT dots = RubberBandPathPoint(doc, p);
        hull = {std::min(hull.left, dots.x), std::min(hull.top, dots.y), std::max(hull.right, dots.x),
                std::max(hull.bottom, dots.y)};
    }
    POINT first{hull.left, hull.top};
    POINT far{hull.right, hull.bottom};
    RubberBandMoveCorners(view_, doc, first, far, RubberBandMoveDelta(view_, RubberBandDots(pointer)), path->width,
                          pageExtent);
    // This is the shift the page allowed, not the pointer's step, and points and repeats both move
    // by it.
    const POINT delta{first.x - hull.left, first.y - hull.top};
    if (delta.x == 0 && delta.y == 0)
        return;
    // Has to come before the points change, since the outline is built from them.
    if (!view_.mouseTracking.copyDragging)
        RubberBandPathOutline(view_, dc, doc, *path, {});
    RubberBandShiftRepeats(doc, path->repeats, delta);
    for (path_point& p : path->points) {
        const POINT dots = RubberBandPathPoint(doc, p);
        StoreResolvedDots(p.x, dots.x + delta.x);
        StoreResolvedDots(p.y, dots.y + delta.y);
    }
    RubberBandPathOutline(view_, dc, doc, *path, {});
    view_.statusUpdates.ShowObjectGeometry(doc, KindPath, path);
    view_.planes.ShowAlignmentGuides(dc, doc, {first.x, first.y, far.x, far.y});
}
