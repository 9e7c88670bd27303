// Rubber bands of lines: placing, dragging an end, moving, and the swivel
// that turns a line about one end.

#include <algorithm>
#include <cstdlib>

#include "model/CFormLine.h"
#include "model/DrawingGeometry.h"
#include "model/FormObjectKind.h"
#include "view/ViewMouseHelpers.h"
#include "view/RubberBandDrawing.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Both ends are in page dots. They keep their roles as start and end, so two lines over the same
// points in opposite directions are not equal.
struct RubberBandLineEnds {
    POINT start;
    POINT end;
    bool operator==(const RubberBandLineEnds& o) const
    {
        return start.x == o.start.x && start.y == o.start.y && end.x == o.end.x && end.y == o.end.y;
    }
};

RubberBandLineEnds RubberBandLineEndsOf(const CFormLine& line)
{
    return {{line.startXDots, line.startYDots}, {line.endXDots, line.endYDots}};
}

void RubberBandLineDraw(CDravikView& view, CDC& dc, const CDravikDoc& doc, const RubberBandLineEnds& ends)
{
    const RubberBandMix mix(dc);
    // LineTo leaves out the last point, so the line must be erased in the direction it was drawn,
    // or single pixels would stay behind.
    dc.MoveTo(RubberBandDisplayPoint(view, doc, ends.start));
    dc.LineTo(RubberBandDisplayPoint(view, doc, ends.end));
}

// A horizontal or vertical line's moved end lines up with its fixed end
// along the larger travel; a tie gives vertical.
POINT RubberBandLineAligned(int orientation, POINT fixed, POINT moved)
{
    if (orientation == CFormLine::Diagonal)
        return moved;
    // With the fixed end at (100, 100) and the pointer at (160, 130), the travel is 60 across and
    // 30 down, so the end becomes (160, 100).
    if (std::abs(moved.y - fixed.y) < std::abs(moved.x - fixed.x))
        return {moved.x, fixed.y};
    return {fixed.x, moved.y};
}

// While a handle of the selected line is dragged its direction stays: a
// diagonal end slides along the line, its y following the pointer.
POINT RubberBandLineKeptDirection(const CFormLine& line, POINT fixed, POINT moving, POINT ordered, POINT raw)
{
    // The coordinate across the line comes from the end's old place, so a shaky pointer cannot
    // tilt it. Diagonals use the raw pointer and not the ordered point.
    switch (line.orientation) {
    case CFormLine::Horizontal: return {ordered.x, moving.y};
    case CFormLine::Vertical: return {moving.x, ordered.y};
    default: break;
    }
    // A line marked diagonal may still lie level or upright. The level case has to be caught here,
    // as the slope below divides by the difference in y.
    if (moving.y == fixed.y)
        return {raw.x, moving.y};
    if (moving.x == fixed.x)
        return {moving.x, raw.y};
    // With the fixed end at (0, 0), the moving end at (100, 50) and the pointer at y 80, x becomes
    // 80 * 100 / 50 = 160. The product is formed in 64 bits.
    const int64_t x = fixed.x + int64_t{raw.y - fixed.y} * (moving.x - fixed.x) / (moving.y - fixed.y);
    return {static_cast<int32_t>(x), raw.y};
}

}  // namespace

void ViewRubberBands::TrackLineRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                          RubberBandGrip mode)
{
    auto* line = static_cast<CFormLine*>(view_.trackedObject);
    if (!line)
        return;
    const RubberBandLineEnds old = RubberBandLineEndsOf(*line);
    if (finish) {
        // A line whose ends coincide draws no pixel, so there is nothing to erase.
        if (old.start.x != old.end.x || old.start.y != old.end.y)
            RubberBandLineDraw(view_, dc, doc, old);
        // The unit comes from the workspace preferences, or from the line's own end value when
        // there is no workspace.
        const uint32_t unit = GetWorkspace() ? GetWorkspace()->m_Preferences.FormUnit() : line->x2.Unit();
        // A saved extent is added to the start value, so the line keeps its exact length and does
        // not pick up rounding from whole dots. It is cleared after use so that the next drag
        // cannot apply it again.
        if (view_.mouseTracking.savedLineExtent.x != 0 || view_.mouseTracking.savedLineExtent.y != 0) {
            line->x2 = value_unit::Resolved(line->x1.value + view_.mouseTracking.savedLineExtent.x, unit);
            line->y2 = value_unit::Resolved(line->y1.value + view_.mouseTracking.savedLineExtent.y, unit);
            view_.mouseTracking.savedLineExtent = {};
        } else {
            line->x2 = value_unit::Resolved(Length::FromDots(old.end.x).MilliDots(), unit);
            line->y2 = value_unit::Resolved(Length::FromDots(old.end.y).MilliDots(), unit);
        }
        view_.statusUpdates.ShowObjectGeometry(doc, KindLine, line);
        return;
    }
    const POINT p = RubberBandDots(pointer);
    RubberBandLineEnds next = old;
    switch (mode) {
    case RubberBandGrip::Move: {
        const POINT delta = RubberBandMoveDelta(view_, p);
        // Both ends are adjusted in place, and the repeats then follow the distance the start
        // really moved.
        RubberBandMoveCorners(view_, doc, next.start, next.end, delta, line->width, pageExtent);
        RubberBandShiftRepeats(doc, line->repeats, {next.start.x - old.start.x, next.start.y - old.start.y});
        break;
    }
    case kLineStart: {
        POINT ordered;
        PointMin(ordered, p, old.end);
        // Dragging a handle of an existing line keeps its direction; otherwise the end is lined up
        // by the line's orientation.
        next.start = view_.mouseTracking.handleDragging
                         ? RubberBandLineKeptDirection(*line, old.end, old.start, ordered, p)
                         : RubberBandLineAligned(line->orientation, old.end, ordered);
        break;
    }
    case kLineEnd: {
        POINT ordered;
        PointMax(ordered, p, old.start);
        next.end = view_.mouseTracking.handleDragging
                       ? RubberBandLineKeptDirection(*line, old.start, old.end, ordered, p)
                       : RubberBandLineAligned(line->orientation, old.start, ordered);
        break;
    }
    // The free end of a new line takes the pointer without PointMin or PointMax, so it may lie on
    // either side of the start.
    case RubberBandGrip::NewLineEnd: next.end = RubberBandLineAligned(line->orientation, old.start, p); break;
    default: return;
    }
    if (next == old)
        return;
    // The old line is erased before the dot fields change, since `old` was read from them and they
    // describe what is on the screen.
    if (!(mode == RubberBandGrip::Move && view_.mouseTracking.copyDragging) && (old.start.x != old.end.x || old.start.y != old.end.y))
        RubberBandLineDraw(view_, dc, doc, old);
    line->startXDots = next.start.x;
    line->startYDots = next.start.y;
    line->endXDots = next.end.x;
    line->endYDots = next.end.y;
    // The stored start follows each step that moves it, while x2 and y2 wait for the finish, which
    // sets them from the dots or the saved extent.
    if (mode == RubberBandGrip::Move || mode == kLineStart) {
        StoreResolvedDots(line->x1, next.start.x);
        StoreResolvedDots(line->y1, next.start.y);
    }
    RubberBandLineDraw(view_, dc, doc, next);
    if (mode == RubberBandGrip::Move)
        view_.statusUpdates.ShowObjectGeometry(doc, KindLine, line);
    // The ends can lie in any order, so they are sorted into a proper rectangle for the guides.
    view_.planes.ShowAlignmentGuides(dc, doc,
                                     {std::min(next.start.x, next.end.x), std::min(next.start.y, next.end.y),
                                      std::max(next.start.x, next.end.x), std::max(next.start.y, next.end.y)});
}

void ViewRubberBands::TrackLineSwivel(CDC& dc, CDravikDoc& doc, POINT pointer, bool finish)
{
    auto* line = static_cast<CFormLine*>(view_.trackedObject);
    if (!line)
        return;
    const RubberBandLineEnds old = RubberBandLineEndsOf(*line);
    if (finish) {
        // Unlike the other trackers, the finish draws the line itself through DrawOnView and marks
        // the document as modified.
        line->DrawOnView(dc, doc, false, RubberBandPlacement(view_));
        doc.SetModifiedFlag(true);
        return;
    }
    const POINT p = RubberBandDots(pointer);
    // The length is taken from the line and not from the pointer's distance, which supplies the
    // direction alone.
    const int32_t length = MilliDotsToDots(line->GetLength(doc, false));
    RubberBandLineEnds next = old;
    // Handle 0 is the start; any other value turns the line about its start.
    const bool grabbedStart = view_.mouseTracking.draggedHandle == 0;
    const POINT fixed = grabbedStart ? old.end : old.start;
    // The lower bound of 1 avoids a division by zero when the pointer lies on the fixed end.
    const int64_t d = std::max(PointDistance(fixed, p), 1);
    // Rounded to the nearest dot along the pointer's direction.
    const auto start = [&](int32_t f, int32_t q) { return static_cast<int32_t>(f - ((int64_t{f} - q) * length + d / 2) / d); };
    // With the fixed end at (0, 0), the pointer at (30, 40) and length 100, d is 50 and the end
    // lands on (60, 80).
    const auto end = [&](int32_t f, int32_t q) { return static_cast<int32_t>(f + ((int64_t{q} - f) * length + d / 2) / d); };
    // The reference points into `next`, so the fixed end is carried over unchanged and the
    // comparison below sees just the turned one.
    POINT& moving = grabbedStart ? next.start : next.end;
    moving = grabbedStart ? POINT{start(fixed.x, p.x), start(fixed.y, p.y)} : POINT{end(fixed.x, p.x), end(fixed.y, p.y)};
    if (next == old)
        return;
    if (old.start.x != old.end.x || old.start.y != old.end.y)
        RubberBandLineDraw(view_, dc, doc, old);
    line->startXDots = next.start.x;
    line->startYDots = next.start.y;
    line->endXDots = next.end.x;
    line->endYDots = next.end.y;
    // The turned end alone gets new stored values; those of the fixed end keep their precision.
    StoreResolvedDots(grabbedStart ? line->x1 : line->x2, moving.x);
    StoreResolvedDots(grabbedStart ? line->y1 : line->y2, moving.y);
    RubberBandLineDraw(view_, dc, doc, next);
}
