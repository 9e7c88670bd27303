// The marquee of the selection-rectangle tool: the group object's framed
// area as a rubber band drawn in any direction.
// TODO(view): handles of the marquee other than placing, the bottom-right
// corner and moving; position and size to the ribbon.

#include "model/CFormGroup.h"
#include "view/RubberBandDrawing.h"

void CDravikView::TrackMarqueeRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                         int mode)
{
    auto* group = static_cast<CFormGroup*>(trackedObject);
    if (!group)
        return;
    const RECT old = group->framedArea;
    const bool oldIsPoint = old.left == old.right && old.top == old.bottom;
    if (finish) {
        if (!oldIsPoint)
            DrawBoxOutline(dc, doc, old, 0, 0, 0);
        return;
    }
    const POINT p = RubberBandDots(pointer);
    RECT next = old;
    switch (mode) {
    case 6:
    case 8:
        next.right = p.x;
        next.bottom = p.y;
        break;
    case -1: {
        POINT first{old.left, old.top};
        POINT far{old.right, old.bottom};
        RubberBandMoveCorners(*this, doc, first, far, RubberBandMoveDelta(*this, p), 0, pageExtent);
        next = {first.x, first.y, far.x, far.y};
        break;
    }
    default: return;
    }
    if (RubberBandSameRect(next, old))
        return;
    if (!oldIsPoint && !(mode == -1 && copyDragging))
        DrawBoxOutline(dc, doc, old, 0, 0, 0);
    group->framedArea = next;
    DrawBoxOutline(dc, doc, next, 0, 0, 0);
}
