// Rubber bands of boxes: placing, the eight handles and moving, with the
// outline of rounded corners and diagonals.

#include <algorithm>

#include "model/CFormBox.h"
#include "view/RubberBandDrawing.h"

namespace {

// The edges a handle moves: left, top, right, bottom.
struct RubberBandEdges {
    bool left, top, right, bottom;
};

// A side grip gives one edge and a corner grip two.
RubberBandEdges RubberBandEdgesOf(RubberBandGrip mode)
{
    switch (mode) {
    case RubberBandGrip::Left: return {true, false, false, false};
    case RubberBandGrip::Top: return {false, true, false, false};
    case RubberBandGrip::Right: return {false, false, true, false};
    case RubberBandGrip::Bottom: return {false, false, false, true};
    case RubberBandGrip::TopLeft: return {true, true, false, false};
    case RubberBandGrip::TopRight: return {false, true, true, false};
    case RubberBandGrip::BottomRight: return {false, false, true, true};
    case RubberBandGrip::BottomLeft: return {true, false, false, true};
    // Move, NewCorner and the line modes name no edge, so RubberBandHandleRect would return the
    // rectangle unchanged for them.
    default: return {false, false, false, false};
    }
}

}  // namespace

// A dragged edge stops at the opposite one: the rectangle never flips.
RECT RubberBandHandleRect(const RECT& rect, RubberBandGrip mode, POINT p)
{
    RECT next = rect;
    // While a box is placed its far corner follows the pointer without a limit, so right may end
    // up less than left and bottom less than top. The drawing methods put the corners in order
    // themselves.
    if (mode == RubberBandGrip::NewCorner) {
        next.right = p.x;
        next.bottom = p.y;
        return next;
    }
    // With a rectangle from x 10 to 50, dragging Left to x 70 gives min(70, 50) = 50, a width of
    // zero and not a flipped rectangle.
    const RubberBandEdges e = RubberBandEdgesOf(mode);
    if (e.left)
        next.left = std::min(p.x, rect.right);
    if (e.top)
        next.top = std::min(p.y, rect.bottom);
    if (e.right)
        next.right = std::max(p.x, rect.left);
    if (e.bottom)
        next.bottom = std::max(p.y, rect.top);
    return next;
}

void ViewRubberBands::DrawRubberBandRect(CDC& dc, const CDravikDoc& doc, const RECT& rect)
{
    const RubberBandMix mix(dc);
    POINT a = RubberBandDisplayPoint(view_, doc, {rect.left, rect.top});
    POINT b = RubberBandDisplayPoint(view_, doc, {rect.right, rect.bottom});
    // The corners may come in reversed order from placing. GDI leaves out the right and bottom
    // edge of a rectangle, so 1 is added to make the outline pass through the far corner itself.
    dc.Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
}

void ViewRubberBands::DrawBoxOutline(CDC& dc, const CDravikDoc& doc, const RECT& corners, int cornerMask, int radius,
                                     int diagonals)
{
    // A plain box is handed over before a RubberBandMix is made here, since DrawRubberBandRect
    // sets up its own.
    if (cornerMask == 0 && diagonals == 0) {
        DrawRubberBandRect(dc, doc, corners);
        return;
    }
    const RubberBandMix mix(dc);
    const POINT a = RubberBandDisplayPoint(view_, doc, {corners.left, corners.top});
    const POINT b = RubberBandDisplayPoint(view_, doc, {corners.right, corners.bottom});
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y), r = std::max(a.x, b.x), bt = std::max(a.y, b.y);
    // The radius is held to half the shorter side so that two arcs on one side cannot overlap: a
    // 100 by 40 box with radius 30 gets 20. A negative radius becomes 0.
    const int rad = cornerMask ? std::max(0, std::min<int>(radius, std::min(r - l, bt - t) / 2)) : 0;
    // Mask bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right. A corner without its bit
    // gets radius 0 and stays square.
    const int tl = (cornerMask & 1) ? rad : 0, tr = (cornerMask & 2) ? rad : 0;
    const int bl = (cornerMask & 4) ? rad : 0, br = (cornerMask & 8) ? rad : 0;
    if (cornerMask == 0) {
        dc.Rectangle(l, t, r + 1, bt + 1);
    } else {
        // The sides run clockwise, each stopping where its corner's arc begins. LineTo leaves out
        // its last point, so at a square corner the pixel is drawn once, by the next side; drawn
        // twice, it would vanish in this mix.
        dc.MoveTo(l + tl, t);
        dc.LineTo(r - tr, t);
        dc.MoveTo(r, t + tr);
        dc.LineTo(r, bt - br);
        dc.MoveTo(r - br, bt);
        dc.LineTo(l + bl, bt);
        dc.MoveTo(l, bt - bl);
        dc.LineTo(l, t + tl);
        // Each arc lies in a square of twice the radius and runs counterclockwise, GDI's default
        // direction, so the order of its start and end points matters.
        if (tl)
            dc.Arc(l, t, l + 2 * tl, t + 2 * tl, l + tl, t, l, t + tl);
        if (tr)
            dc.Arc(r - 2 * tr, t, r, t + 2 * tr, r, t + tr, r - tr, t);
        if (bl)
            dc.Arc(l, bt - 2 * bl, l + 2 * bl, bt, l, bt - bl, l + bl, bt);
        if (br)
            dc.Arc(r - 2 * br, bt - 2 * br, r, bt, r - br, bt, r, bt - br);
    }
    // A diagonal into a rounded corner ends on the arc's 45-degree point.
    const auto inset = [](int k) { return k ? k - RoundDivSqrt2(k) : 0; };
    // Bit 1 is the rising diagonal, bit 2 the falling one. For a corner radius of 20 the inset is
    // 20 - 14 = 6 dots on both axes; a square corner has inset 0.
    if (diagonals & 1) {
        dc.MoveTo(l + inset(bl), bt - inset(bl));
        dc.LineTo(r - inset(tr), t + inset(tr));
    }
    if (diagonals & 2) {
        dc.MoveTo(l + inset(tl), t + inset(tl));
        dc.LineTo(r - inset(br), bt - inset(br));
    }
}

void ViewRubberBands::TrackBoxRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                         RubberBandGrip mode)
{
    auto* box = static_cast<CFormBox*>(view_.trackedObject);
    if (!box)
        return;
    const RECT old = box->objectRect;
    // The finish ignores the pointer: the rectangle left by the last step is drawn once more,
    // which removes it from the screen.
    if (finish) {
        if (RubberBandRectHasExtent(old))
            DrawBoxOutline(dc, doc, old, box->cornerMask, box->radius, box->diagonals);
        view_.statusUpdates.ShowObjectGeometry(doc, KindBox, box);
        return;
    }
    const POINT p = RubberBandDots(pointer);
    RECT next = old;
    if (mode == RubberBandGrip::Move) {
        POINT first{old.left, old.top};
        POINT far{old.right, old.bottom};
        // The two corners are adjusted in place, so the repeats are shifted by the distance the
        // box really moved and not by the pointer's travel.
        RubberBandMoveCorners(view_, doc, first, far, RubberBandMoveDelta(view_, p), box->borderWidth, pageExtent);
        next = {first.x, first.y, far.x, far.y};
        RubberBandShiftRepeats(doc, box->repeats, {first.x - old.left, first.y - old.top});
    } else if (IsHandleGrip(mode) || mode == RubberBandGrip::NewCorner) {
        next = RubberBandHandleRect(old, mode, p);
    } else {
        return;
    }
    // This must come before any drawing, as the erase below has to be paired with a changed
    // rectangle.
    if (RubberBandSameRect(next, old))
        return;
    // The old outline has to be drawn before objectRect is overwritten, since that rectangle is
    // the record of what is on the screen. A copying move leaves it out.
    if (!(mode == RubberBandGrip::Move && view_.mouseTracking.copyDragging) && RubberBandRectHasExtent(old))
        DrawBoxOutline(dc, doc, old, box->cornerMask, box->radius, box->diagonals);
    box->objectRect = next;
    // Dragging the right or bottom edge leaves the top-left corner alone, so x and y keep their
    // stored values and are not rounded to dots again.
    if (mode == RubberBandGrip::Move || next.left != old.left || next.top != old.top) {
        StoreResolvedDots(box->x, next.left);
        StoreResolvedDots(box->y, next.top);
    }
    DrawBoxOutline(dc, doc, next, box->cornerMask, box->radius, box->diagonals);
    if (mode == RubberBandGrip::Move)
        view_.statusUpdates.ShowObjectGeometry(doc, KindBox, box);
    view_.planes.ShowAlignmentGuides(dc, doc, next);
}
