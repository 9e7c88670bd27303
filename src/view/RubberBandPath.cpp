// Rubber bands of paths: the segment to the pointer while a path is drawn
// point by point, and the outline of a moved path.

#include <algorithm>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CFormPath.h"
#include "view/RubberBandDrawing.h"

namespace {

// Draws and removes the rubber bands of paths in the not-xor mix, where drawing the same outline a
// second time takes it off the screen. While a path is being drawn, TrackPathSegment shows one
// line from its last point to the pointer and keeps both ends in pathSegmentStart and
// lastTrackPoint, so that ErasePathSegment can repeat exactly that line. While a path is moved,
// TrackPathRubberBand changes the points themselves, so the old outline has to be taken off before
// they change.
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
    // Polyline does not join the last point to the first, so a closed path of 3 points is passed
    // on as 4.
    if (path.closed)
        shown.push_back(shown.front());
    const RubberBandMix mix(dc);
    dc.Polyline(shown.data(), static_cast<int>(shown.size()));
}

}  // namespace

void CDravikView::ErasePathSegment(CDC& dc, CDravikDoc& doc)
{
    // (0, 0) stands for no segment on the screen; drawing then would leave a line instead of
    // removing one.
    if (lastTrackPoint.x != 0 || lastTrackPoint.y != 0)
        RubberBandPathSegmentDraw(*this, dc, doc, pathSegmentStart, lastTrackPoint);
    lastTrackPoint = {};
}

void CDravikView::TrackPathSegment(CDC& dc, CDravikDoc& doc, POINT pointerDots, bool finish)
{
    auto* path = static_cast<CFormPath*>(trackedObject);
    if (!path)
        return;
    if (finish) {
        ErasePathSegment(dc, doc);
        // A result of 1 drops the path. It is deselected before it is removed, and trackedObject
        // is cleared so that later steps return early.
        if (path->NormalizeBounds(doc, false) == 1) {
            DeselectObject(dc, selectedObject);
            if (selectedObject == path)
                selectedObject = nullptr;
            doc.RemovePath(path);
            trackedObject = nullptr;
            return;
        }
        path->CloseIfEndsMeet(doc);
        path->NormalizeBounds(doc, false);
        path->DrawOnView(dc, doc, false, RubberBandPlacement(*this));
        return;
    }
    // An unmoved pointer must not get as far as the erase and redraw, which would only flicker.
    if (path->points.empty() || (pointerDots.x == lastTrackPoint.x && pointerDots.y == lastTrackPoint.y))
        return;
    ErasePathSegment(dc, doc);
    pathSegmentStart = RubberBandPathPoint(doc, path->points.back());
    RubberBandPathSegmentDraw(*this, dc, doc, pathSegmentStart, pointerDots);
    lastTrackPoint = pointerDots;
}

void CDravikView::TrackPathRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, int mode)
{
    auto* path = static_cast<CFormPath*>(trackedObject);
    if (!path || path->points.empty() || mode != -1)
        return;
    // The points already hold the final position; this repeat takes away the outline the last step
    // left.
    if (finish) {
        RubberBandPathOutline(*this, dc, doc, *path, {});
        statusUpdates.ShowObjectGeometry(doc, KindPath, path);
        return;
    }
    RECT hull{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const path_point& p : path->points) {
        const POINT dots = RubberBandPathPoint(doc, p);
        hull = {std::min(hull.left, dots.x), std::min(hull.top, dots.y), std::max(hull.right, dots.x),
                std::max(hull.bottom, dots.y)};
    }
    POINT first{hull.left, hull.top};
    POINT far{hull.right, hull.bottom};
    RubberBandMoveCorners(*this, doc, first, far, RubberBandMoveDelta(*this, RubberBandDots(pointer)), path->width,
                          pageExtent);
    // The step really made after the page limits: if 120 dots were asked for and 95 were possible,
    // every point moves by 95 and the shape is kept.
    const POINT delta{first.x - hull.left, first.y - hull.top};
    if (delta.x == 0 && delta.y == 0)
        return;
    if (!copyDragging)
        RubberBandPathOutline(*this, dc, doc, *path, {});
    RubberBandShiftRepeats(doc, path->repeats, delta);
    for (path_point& p : path->points) {
        const POINT dots = RubberBandPathPoint(doc, p);
        StoreResolvedDots(p.x, dots.x + delta.x);
        StoreResolvedDots(p.y, dots.y + delta.y);
    }
    RubberBandPathOutline(*this, dc, doc, *path, {});
    statusUpdates.ShowObjectGeometry(doc, KindPath, path);
    ShowAlignmentGuides(dc, doc, {first.x, first.y, far.x, far.y});
}
