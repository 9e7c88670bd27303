// The marquee of the selection-rectangle tool: the group object's framed
// area as a rubber band drawn in any direction.

#include <algorithm>
#include <cstdlib>

#include "model/CDravikDoc.h"
#include "model/CFormGroup.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/RubberBandDrawing.h"
#include "units/Length.h"

// Tracks the marquee one pointer step at a time: the pointer becomes dots, the grip decides which
// sides of the group's framed area change, and the stored rectangle is replaced. The outline on
// screen is taken away by drawing it a second time at its old place, so `framedArea` must match
// what was last drawn. A finishing call only takes the outline away and leaves the area as the
// last step stored it. Without a tracked group nothing happens.
void ViewRubberBands::TrackMarqueeRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                             RubberBandGrip mode)
{
    auto* group = static_cast<CFormGroup*>(view_.trackedObject);
    if (!group)
        return;
    const RECT old = group->framedArea;
    // A marquee whose corners coincide has no outline to take away.
    const bool oldIsPoint = old.left == old.right && old.top == old.bottom;
    if (finish) {
        if (!oldIsPoint)
            DrawBoxOutline(dc, doc, old, 0, 0, 0);
        return;
    }
    const POINT p = RubberBandDots(pointer);
    RECT next = old;
    // Edges and corners follow the pointer unordered: the marquee may be
    // drawn in any direction.
    switch (mode) {
    case RubberBandGrip::Left: next.left = p.x; break;
    case RubberBandGrip::Top: next.top = p.y; break;
    case RubberBandGrip::Right: next.right = p.x; break;
    case RubberBandGrip::Bottom: next.bottom = p.y; break;
    case RubberBandGrip::TopLeft:
        if (p.x == old.left && p.y == old.top)
            return;
        next.left = p.x;
        next.top = p.y;
        break;
    case RubberBandGrip::TopRight:
        next.top = p.y;
        next.right = p.x;
        break;
    case RubberBandGrip::BottomRight:
    case RubberBandGrip::NewCorner:
        next.right = p.x;
        next.bottom = p.y;
        break;
    case RubberBandGrip::BottomLeft:
        next.left = p.x;
        next.bottom = p.y;
        break;
    case RubberBandGrip::Move: {
        POINT first{old.left, old.top};
        POINT far{old.right, old.bottom};
        // The delta call also stores the pointer as the last track point, so it may run only once
        // per step.
        RubberBandMoveCorners(view_, doc, first, far, RubberBandMoveDelta(view_, p), 0, pageExtent);
        next = {first.x, first.y, far.x, far.y};
        break;
    }
    default: return;
    }
    // A pointer that moves on while the page edge holds the marquee gives the same rectangle, and
    // redrawing it would only flicker.
    if (RubberBandSameRect(next, old))
        return;
    // While a copy is dragged off, the old outline stays standing.
    if (!oldIsPoint && !(mode == RubberBandGrip::Move && view_.mouseTracking.copyDragging))
        DrawBoxOutline(dc, doc, old, 0, 0, 0);
    group->framedArea = next;
    DrawBoxOutline(dc, doc, next, 0, 0, 0);
    if (mode == RubberBandGrip::Move) {
        // The moved marquee's place and size; a marquee has no colours.
        constexpr int kMarqueeGroupKind = 13;
        // The sides may be crossed, so the smaller one is the position and the distance is made
        // positive: left 300 and right 100 show as position 100, width 200.
        const int32_t width = Length::FromDots(std::abs(next.right - next.left)).MilliDots();
        view_.statusUpdates.ShowPositionAndSize(
            doc, Length::FromDots(std::min(next.left, next.right)).MilliDots(),
            Length::FromDots(std::min(next.top, next.bottom)).MilliDots(), width,
            Length::FromDots(std::abs(next.bottom - next.top)).MilliDots(), width, kMarqueeGroupKind, false, false);
    }
}
