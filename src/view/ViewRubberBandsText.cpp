// Rubber bands of texts and data boxes: the placed rectangle follows the
// handles and moves, and the anchor is written back from it by the text's
// rotation. Barcode symbols stay square; plain data boxes only stretch along
// their lines.

#include <algorithm>

#include "model/MeasurementValues.h"
#include "media/BarcodeFieldValues.h"
#include "media/DataBoxDrawing.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ObjectBounds.h"
#include "view/RubberBandDrawing.h"

namespace {

bool RubberBandTextIsEdge(RubberBandGrip mode) { return IsEdgeGrip(mode); }

// A dragged edge of a barcode symbol sets the other side too, so that the
// outline stays square.
void KeepSquareBarcodeRect(RubberBandGrip mode, RECT& r)
{
    switch (mode) {
    case RubberBandGrip::Left: r.bottom = r.top + (r.right - r.left); break;
    case RubberBandGrip::Top: r.right = r.left + (r.bottom - r.top); break;
    case RubberBandGrip::Right: r.bottom = r.top + (r.right - r.left); break;
    case RubberBandGrip::Bottom: r.right = r.left + (r.bottom - r.top); break;
    default: break;
    }
}

// Handles of a plain data box: corners act as the edge of their side, and
// only the edges along its lines move (-2 refused).
RubberBandGrip RubberBandRestrictedMode(RubberBandGrip mode, int rotation)
{
    if (mode == RubberBandGrip::TopLeft || mode == RubberBandGrip::BottomLeft)
        mode = RubberBandGrip::Left;
    else if (mode == RubberBandGrip::TopRight || mode == RubberBandGrip::BottomRight)
        mode = RubberBandGrip::Right;
    const bool upright = rotation == 0 || rotation == 2;
    if (upright && (mode == RubberBandGrip::Top || mode == RubberBandGrip::Bottom))
        return RubberBandGrip::Refused;
    if (!upright && (mode == RubberBandGrip::Left || mode == RubberBandGrip::Right))
        return RubberBandGrip::Refused;
    return mode;
}

bool RubberBandTextUnlinked(const CFormText& text)
{
    return !text.attachment.IsTied() && text.attachment.link1 < 0;
}

// A negative first-column offset, or 0.
int32_t RubberBandColumnOffset(CDravikDoc& doc, const CFormText& text)
{
    if (!text.columns || !(text.columns->flags & text_column_record::kIndentation))
        return 0;
    const int32_t offset = ResolveValueUnit(doc, text.columns->indentation);
    return offset < 0 ? offset : 0;
}

}  // namespace

// One tracking step of a text or data box's rectangle; `keepOnPage` for
// texts. 0 when nothing changed.
static int RubberBandTrackTextRect(CDravikView& view, CDC& dc, CDravikDoc& doc, CFormText& text, POINT pointer,
                                   SIZE pageExtent, RubberBandGrip mode, bool keepOnPage, bool square)
{
    const RECT old = text.placedRect;
    const POINT p = RubberBandDots(pointer);
    RECT next = old;
    if (mode == RubberBandGrip::Move) {
        POINT first{old.left, old.top};
        POINT far{old.right, old.bottom};
        const POINT delta = RubberBandMoveDelta(view, p);
        if (keepOnPage) {
            RubberBandMoveCorners(view, doc, first, far, delta, 0, pageExtent);
        } else {
            first = {first.x + delta.x, first.y + delta.y};
            far = {far.x + delta.x, far.y + delta.y};
        }
        next = {first.x, first.y, far.x, far.y};
    } else if (IsHandleGrip(mode) || mode == RubberBandGrip::NewCorner) {
        next = RubberBandHandleRect(old, mode, p);
        if (square && RubberBandTextIsEdge(mode))
            KeepSquareBarcodeRect(mode, next);
    } else {
        return 0;
    }
    if (RubberBandSameRect(next, old))
        return 0;
    if (view.mouseTracking.skipNextErase)
        view.mouseTracking.skipNextErase = false;
    else if (!(mode == RubberBandGrip::Move && view.mouseTracking.copyDragging) && RubberBandRectHasExtent(old))
        view.rubberBands.DrawRubberBandRect(dc, doc, old);
    text.placedRect = next;
    text.SetAnchorFromRect({next.left, next.top}, {next.right, next.bottom});
    view.rubberBands.DrawRubberBandRect(dc, doc, next);
    if (mode == RubberBandGrip::Move)
        view.statusUpdates.ShowObjectGeometry(doc, dynamic_cast<CFormDataBox*>(&text) ? KindDataBox : KindText, &text);
    // Guides show for every text: none keeps a hidden-outline byte.
    RECT ordered = next;
    OrderCorners(ordered);
    view.planes.ShowAlignmentGuides(dc, doc, ordered);
    return 1;
}

int ViewRubberBands::TrackTextFrameRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                              RubberBandGrip mode)
{
    auto* text = static_cast<CFormText*>(view_.trackedObject);
    if (!text)
        return 0;
    if (!finish)
        return RubberBandTrackTextRect(view_, dc, doc, *text, pointer, pageExtent, mode, true, false);
    if (RubberBandRectHasExtent(text->placedRect))
        DrawRubberBandRect(dc, doc, text->placedRect);
    if (RubberBandTextUnlinked(*text) && !view_.mouseTracking.dragPending) {
        // The anchor stays on the first column's start.
        const int32_t offset = RubberBandColumnOffset(doc, *text);
        if (offset != 0)
            text->x.value -= offset;
    }
    // A barcode being placed is drawn like any text: no flag keeps it undrawn.
    text->DrawFrame(dc, doc, RubberBandPlacement(view_));
    view_.statusUpdates.ShowObjectGeometry(doc, KindText, text);
    return 1;
}

int ViewRubberBands::TrackTextRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                         RubberBandGrip mode, bool restrict)
{
    auto* box = static_cast<CFormText*>(view_.trackedObject);
    if (!box)
        return 0;
    if (!finish) {
        if (restrict && IsHandleGrip(mode)) {
            mode = RubberBandRestrictedMode(mode, box->rotation);
            if (mode == RubberBandGrip::Refused)
                return 0;
        }
        return RubberBandTrackTextRect(view_, dc, doc, *box, pointer, pageExtent, mode, false, box->IsBarcode());
    }
    if (RubberBandRectHasExtent(box->placedRect))
        DrawRubberBandRect(dc, doc, box->placedRect);
    if (RubberBandTextUnlinked(*box) && !view_.mouseTracking.dragPending) {
        // The anchor moves inward by the offset, along the lines' direction.
        const int32_t d = RubberBandColumnOffset(doc, *box);
        switch (box->rotation) {
        case 0: box->x.value -= d; break;
        case 2: box->x.value += d; break;
        case 1: box->y.value -= d; break;
        case 3: box->y.value += d; break;
        default: break;
        }
    }
    DataBoxViewState state;
    state.showsRecordData = !view_.fieldNamesShown;
    BarcodeFieldValues values;
    DrawBarcodeObject(*box, dc, doc, RubberBandPlacement(view_), state, values);
    view_.statusUpdates.ShowObjectGeometry(doc, dynamic_cast<CFormDataBox*>(box) ? KindDataBox : KindText, box);
    return 1;
}
