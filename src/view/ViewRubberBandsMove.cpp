// The move step of every tracker, the arrow-key axis lock, and the move
// of the selection, handed to the tracker of its kind.

#include "model/MeasurementValues.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "view/ObjectDragTrackers.h"
#include "view/RubberBandDrawing.h"
#include "units/Length.h"

namespace {

// Turns pointer positions into moves that the page limits, for objects described by two corners,
// and sends a move of the selection to the tracker of its kind. A tracker can get its step from
// the last track point and then shift both corners by the same amount, so the size holds.
// Positions are dots in the corner helpers but internal units in the selection move and the axis
// lock. The state between steps lives in the view's `mouseTracking`.
POINT RubberBandMoveKept(CDravikView& view, CDravikDoc& doc, POINT dots, int lineWidth, SIZE pageExtent)
{
    POINT internal{Length::FromDots(dots.x).MilliDots(), Length::FromDots(dots.y).MilliDots()};
    view.mouseTracking.KeepPointOnPage(doc, internal, lineWidth, pageExtent.cx, pageExtent.cy);
    return RubberBandDots(internal);
}

}  // namespace

void RubberBandMoveCorners(CDravikView& view, CDravikDoc& doc, POINT& first, POINT& far, POINT delta, int lineWidth,
                           SIZE pageExtent)
{
    // The first corner is tried alone; if the page holds it back, the far corner takes the same
    // shortened shift. With first.x 10, far.x 110 and delta.x -30, a corner kept at 0 moves the
    // far one to 100, and the width stays 100.
    const POINT wanted{first.x + delta.x, first.y + delta.y};
    const POINT kept = RubberBandMoveKept(view, doc, wanted, lineWidth, pageExtent);
    if (kept.x != wanted.x || kept.y != wanted.y) {
        // The shift is measured from the old first corner, so `first` may be overwritten only
        // afterwards.
        far.x += kept.x - first.x;
        far.y += kept.y - first.y;
        first = kept;
        return;
    }
    first = wanted;
    const POINT farWanted{far.x + delta.x, far.y + delta.y};
    const POINT farKept = RubberBandMoveKept(view, doc, farWanted, lineWidth, pageExtent);
    // What the page takes from the far corner is taken from the first too: far wanted at 170 but
    // kept at 160 pulls the first corner back by 10.
    first.x += farKept.x - farWanted.x;
    first.y += farKept.y - farWanted.y;
    far = farKept;
}

void RubberBandShiftRepeats(CDravikDoc& doc, FormRepeats& repeats, POINT delta)
{
    const auto shift = [&doc](OCArray<value_unit>& list, int32_t dots) {
        if (dots == 0)
            return;
        for (int i = 0; i < list.GetSize(); ++i)
            ResolveValueUnitOffset(doc, list[i], dots);
    };
    // An exact repeat moves just the list of its own direction, a random one both; in other modes
    // the lists stay as they are.
    if (repeats.mode == RepeatExact) {
        if (repeats.AlongX())
            shift(repeats.xs, delta.x);
        else
            shift(repeats.ys, delta.y);
    } else if (repeats.mode == RepeatRandom) {
        shift(repeats.xs, delta.x);
        shift(repeats.ys, delta.y);
    }
}

POINT RubberBandMoveDelta(CDravikView& view, POINT pointerDots)
{
    POINT delta{pointerDots.x - view.mouseTracking.lastTrackPoint.x,
                pointerDots.y - view.mouseTracking.lastTrackPoint.y};
    if (view.mouseTracking.horizontalArrowDown)
        delta.y = 0;
    else if (view.mouseTracking.verticalArrowDown)
        delta.x = 0;
    // The whole pointer is stored even when an arrow key drops one axis. From (100,100) to
    // (110,130) with the horizontal key the delta is (10,0), and the dropped 30 does not come back
    // as a jump when the key is released.
    view.mouseTracking.lastTrackPoint = pointerDots;
    return delta;
}

POINT ViewRubberBands::ApplyAxisLock(POINT position, POINT anchorCandidate)
{
    // `arrowHeld` works once: the first call after it is set takes the anchor, and later calls
    // keep to that anchor.
    if (view_.mouseTracking.arrowHeld) {
        view_.mouseTracking.axisAnchor = anchorCandidate;
        view_.mouseTracking.arrowHeld = false;
    }
    if (view_.mouseTracking.horizontalArrowDown)
        position.y = view_.mouseTracking.axisAnchor.y;
    else if (view_.mouseTracking.verticalArrowDown)
        position.x = view_.mouseTracking.axisAnchor.x;
    return position;
}

bool ViewRubberBands::TrackSelectionMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish)
{
    pointer.x -= Length::FromDots(view_.mouseTracking.grabOffset.x).MilliDots();
    pointer.y -= Length::FromDots(view_.mouseTracking.grabOffset.y).MilliDots();
    // The last track point is read before the tracker runs, because a tracker's step may overwrite
    // it.
    pointer = ApplyAxisLock(pointer, {Length::FromDots(view_.mouseTracking.lastTrackPoint.x).MilliDots(),
                                      Length::FromDots(view_.mouseTracking.lastTrackPoint.y).MilliDots()});
    const ObjectDragTracker* tracker = DragTrackerOfKind(view_.selectedKind);
    // A kind without a tracker counts as moved.
    const bool moved = tracker ? tracker->Move(view_, dc, doc, pointer, pageExtent, finish) : true;
    if (moved && !finish)
        view_.mouseTracking.objectMoved = true;
    if (finish && moved && IsTextObjectKind(view_.selectedKind) && view_.trackedObject)
        static_cast<CFormText*>(view_.trackedObject)->CalcBounds(doc);
    // Cleared after every step, so only a step that starts with the flag set leaves the original's
    // outline standing.
    view_.mouseTracking.copyDragging = false;
    return moved;
}
