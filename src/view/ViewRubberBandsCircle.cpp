// Rubber bands of circles: the radius follows the pointer within the page,
// the centre moves only with the whole circle.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/CFormCircle.h"
#include "view/RubberBandDrawing.h"

namespace {

// Corner grips use the straight distance to the pointer, the others the larger of the two offsets.
// With the centre at (100, 100) and the pointer at (130, 140) that is 50 or 40. The squares are
// summed in 64 bits so that they cannot overflow.
int32_t RubberBandCircleRadius(POINT centre, POINT p, RubberBandGrip mode)
{
    const int64_t dx = std::abs(p.x - centre.x);
    const int64_t dy = std::abs(p.y - centre.y);
    if (IsCornerGrip(mode))
        return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    return static_cast<int32_t>(std::max(dx, dy));
}

}  // namespace

void ViewRubberBands::DrawCircleOutline(CDC& dc, const CDravikDoc& doc, POINT centre, int radius, int quadrants,
                                        int diagonals)
{
    const RubberBandMix mix(dc);
    const POINT c = RubberBandDisplayPoint(view_, doc, centre);
    const int l = c.x - radius, t = c.y - radius, r = c.x + radius, b = c.y + radius;
    // No quadrant bit and all four bits both mean the full circle.
    if (quadrants == 0 || quadrants == 15) {
        dc.Ellipse(l, t, r, b);
    } else {
        // The bits follow the corner order of boxes: 1 top left, 2 top right, 4 bottom left, 8
        // bottom right. Arcs run counterclockwise, so swapping the two end points would draw the
        // other three quarters.
        if (quadrants & 1)
            dc.Arc(l, t, r, b, c.x, t, l, c.y);
        if (quadrants & 2)
            dc.Arc(l, t, r, b, r, c.y, c.x, t);
        if (quadrants & 4)
            dc.Arc(l, t, r, b, l, c.y, c.x, b);
        if (quadrants & 8)
            dc.Arc(l, t, r, b, c.x, b, r, c.y);
    }
    // The diagonals end on the circle at 45 degrees: a radius of 50 gives an offset of 35 on both
    // axes.
    const int m = RoundDivSqrt2(radius);
    if (diagonals & 1) {
        dc.MoveTo(c.x - m, c.y + m);
        dc.LineTo(c.x + m, c.y - m);
    }
    if (diagonals & 2) {
        dc.MoveTo(c.x - m, c.y - m);
        dc.LineTo(c.x + m, c.y + m);
    }
}

void ViewRubberBands::TrackCircleRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                            RubberBandGrip mode)
{
    auto* circle = static_cast<CFormCircle*>(view_.trackedObject);
    if (!circle)
        return;
    const POINT oldCentre{circle->centreXDots, circle->centreYDots};
    const int32_t oldRadius = circle->radiusDots;
    // Erasing and drawing share this helper, so both use the same quarters and diagonals and cover
    // the same pixels.
    const auto draw = [&](POINT centre, int32_t radius) {
        DrawCircleOutline(dc, doc, centre, radius, circle->quarters, circle->diagonals);
    };
    if (finish) {
        // A radius of 0 has left no outline to take away.
        if (oldRadius != 0)
            draw(oldCentre, oldRadius);
        view_.statusUpdates.ShowObjectGeometry(doc, KindCircle, circle);
        return;
    }
    const POINT p = RubberBandDots(pointer);
    POINT centre = oldCentre;
    int32_t radius = oldRadius;
    if (mode == RubberBandGrip::Move) {
        // The circle is moved as its bounding square. The radius stays as it was, and the new
        // centre is worked out from the square's first corner alone.
        POINT first{oldCentre.x - oldRadius, oldCentre.y - oldRadius};
        POINT far{oldCentre.x + oldRadius, oldCentre.y + oldRadius};
        RubberBandMoveCorners(view_, doc, first, far, RubberBandMoveDelta(view_, p), circle->width, pageExtent);
        centre = {first.x + oldRadius, first.y + oldRadius};
        RubberBandShiftRepeats(doc, circle->repeats, {centre.x - oldCentre.x, centre.y - oldCentre.y});
    } else if (IsHandleGrip(mode) || mode == RubberBandGrip::NewCorner) {
        // The circle and half its pen stay on the page.
        const int32_t pageWidth = doc.PageSetup.pageWidthDots ? doc.PageSetup.pageWidthDots : pageExtent.cx;
        // A page size of 0 in the document falls back to the extent passed by the caller.
        const int32_t pageHeight = doc.PageSetup.pageHeightDots ? doc.PageSetup.pageHeightDots : pageExtent.cy;
        const int32_t half = circle->width / 2;
        radius = RubberBandCircleRadius(oldCentre, p, mode);
        // The nearest page edge sets the limit. On a page 1000 dots wide, a centre at x 900 with a
        // pen of 10 allows at most 1000 - 5 - 900 = 95.
        radius = std::min({radius, oldCentre.x - half, pageWidth - half - oldCentre.x, oldCentre.y - half,
                           pageHeight - half - oldCentre.y});
        // A centre closer to the edge than half the pen makes that limit negative, which becomes
        // 0. The upper bound keeps the cast to the 16-bit radiusDots from wrapping.
        radius = std::clamp<int32_t>(radius, 0, INT16_MAX);
    } else {
        return;
    }
    if (radius == oldRadius && centre.x == oldCentre.x && centre.y == oldCentre.y)
        return;
    // The old circle is drawn before the fields change, because they hold the position and size of
    // the outline on the screen.
    if (!(mode == RubberBandGrip::Move && view_.mouseTracking.copyDragging) && oldRadius != 0)
        draw(oldCentre, oldRadius);
    circle->centreXDots = centre.x;
    circle->centreYDots = centre.y;
    circle->radiusDots = static_cast<int16_t>(radius);
    // A resize keeps the centre, so its stored values are rewritten for a move alone.
    if (mode == RubberBandGrip::Move) {
        StoreResolvedDots(circle->centreX, centre.x);
        StoreResolvedDots(circle->centreY, centre.y);
    }
    draw(centre, radius);
    if (mode == RubberBandGrip::Move)
        view_.statusUpdates.ShowObjectGeometry(doc, KindCircle, circle);
    view_.planes.ShowAlignmentGuides(dc, doc, {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}
