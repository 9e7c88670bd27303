#pragma once

// What the rubber-band trackers share: the not-xor mix with the hollow
// brush for their outlines, page dots to the display, and writing dots back
// into measurement values.

#include <cstdint>

#include "units/value_unit.h"
#include "model/CDravikDoc.h"
#include "model/FormRepeats.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "view/CDravikView.h"
#include "view/RubberBandGrip.h"
#include "units/Length.h"

// Outlines drawn while it lives go on in the not-xor mix and hollow, so
// that drawing one again takes it away.
class RubberBandMix {
public:
    explicit RubberBandMix(CDC& dc) : dc_(dc), rop_(dc.SetROP2(R2_NOTXORPEN)), brush_(dc.SelectStockObject(NULL_BRUSH)) {}
    ~RubberBandMix()
    {
        if (brush_)
            dc_.SelectObject(brush_);
        dc_.SetROP2(rop_);
    }
    RubberBandMix(const RubberBandMix&) = delete;
    RubberBandMix& operator=(const RubberBandMix&) = delete;

private:
    CDC& dc_;
    int rop_;
    CGdiObject* brush_;
};

// Page dots (relative to the grid origin) to the turned display.
inline POINT RubberBandDisplayPoint(const CDravikView& view, const CDravikDoc& doc, POINT dots)
{
    return view.hitTesting.DisplayedPoint(doc, {dots.x + MilliDotsToDots(doc.GridOriginX), dots.y + MilliDotsToDots(doc.GridOriginY)});
}

inline POINT RubberBandDots(POINT internal) { return {MilliDotsToDots(internal.x), MilliDotsToDots(internal.y)}; }

// Resolved, in dots x 1000; the unit bits stay.
inline void StoreResolvedDots(value_unit& value, int32_t dots)
{
    value.flags = (value.flags & ~value_unit::kLiteral) | value_unit::kResolved;
    value.value = Length::FromDots(dots).MilliDots();
}

inline bool RubberBandRectHasExtent(const RECT& r) { return r.right != r.left || r.bottom != r.top; }

// The move step shared by the shape trackers: the first corner moves by
// `delta` (dots) and is kept on the page with half `lineWidth` inside; the
// far corner follows by what the first one really moved, or, when the first
// one needed no correction, is kept on the page in turn and pulls the first
// one back by its own correction. The object keeps its size either way.
void RubberBandMoveCorners(CDravikView& view, CDravikDoc& doc, POINT& first, POINT& far, POINT delta, int lineWidth,
                           SIZE pageExtent);
// Copies kept at their own positions (exact and random repeats) move with
// the object by `delta` dots.
void RubberBandShiftRepeats(CDravikDoc& doc, FormRepeats& repeats, POINT delta);
// The pointer's step from the last tracking point, with the arrow-key lock;
// the pointer becomes the last tracking point.
POINT RubberBandMoveDelta(CDravikView& view, POINT pointerDots);

inline bool RubberBandSameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle after handle `mode` (0-7) went to `p`: a dragged edge stops
// at the opposite one, so it never flips. Mode 8 moves the far corner
// without limit.
RECT RubberBandHandleRect(const RECT& rect, RubberBandGrip mode, POINT p);

// The page's drawing transform, when the design is turned.
inline const DesignPlacement* RubberBandPlacement(const CDravikView& view)
{
    return view.pagePlacement.active ? &view.pagePlacement : nullptr;
}

// The grid snap of the model (model/Grids.h, whose cell type shares a name
// with the sheet view's cell routine in this folder).
POINT SnapPointToGrid(const OrvexDoc_struct& doc, POINT point, bool noRefinement);
