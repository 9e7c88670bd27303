// An inserted logo or image follows the pointer as an outline until a click
// drops it there.

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/RubberBandDrawing.h"

namespace {

constexpr int kPlacementOutlineLineWidth = 4;

bool PlacementOutlineIsEmpty(const RECT& r) { return r.left == r.right && r.top == r.bottom; }

}  // namespace

void CDravikView::TrackPlacementOutline(CDC& dc, CDravikDoc& doc, POINT dots, SIZE page, bool final)
{
    RECT next = placementOutline;
    const bool first = PlacementOutlineIsEmpty(lastPlacementOutline);
    // The first call puts the outline's corner at the pointer; later ones
    // move it by the pointer's movement.
    const POINT delta = first ? POINT{dots.x - next.left, dots.y - next.top}
                              : POINT{dots.x - lastTrackPoint.x, dots.y - lastTrackPoint.y};
    lastTrackPoint = dots;
    next = {next.left + delta.x, next.top + delta.y, next.right + delta.x, next.bottom + delta.y};
    POINT corner{next.left, next.top};
    if (KeepPointOnPageDots(doc, corner, kPlacementOutlineLineWidth, page.cx, page.cy)) {
        next = {corner.x, corner.y, next.right + corner.x - next.left, next.bottom + corner.y - next.top};
        next.left = std::max<int32_t>(next.left, 0);
        next.top = std::max<int32_t>(next.top, 0);
    }
    const bool same = next.left == lastPlacementOutline.left && next.top == lastPlacementOutline.top &&
                      next.right == lastPlacementOutline.right && next.bottom == lastPlacementOutline.bottom;
    if (same && !final && !first)
        return;
    if (!first)
        DrawRubberBandRect(dc, doc, lastPlacementOutline);
    if (!final)
        DrawRubberBandRect(dc, doc, next);
    placementOutline = next;
    lastPlacementOutline = final ? RECT{} : next;
}

void CDravikView::DropPlacedObject(CDC& dc, CDravikDoc& doc, POINT dots)
{
    const SIZE page = TrackingPageExtent(doc);
    TrackPlacementOutline(dc, doc, dots, page, true);
    const POINT corner{placementOutline.left, placementOutline.top};
    // The object keeps its own turn: the form keeps no quarter turns apart
    // from its page orientation.
    if (selectedKind == KindImage && selectedObject) {
        auto& image = *static_cast<CFormImage*>(selectedObject);
        StoreResolvedDots(image.xPos, corner.x);
        StoreResolvedDots(image.yPos, corner.y);
        image.CalcBounds(doc);
        image.NormalizeBounds(doc);
    } else if (selectedKind == KindLogo && selectedObject) {
        // Logos land at the click too, not only images.
        auto& logo = *static_cast<CFormLogo*>(selectedObject);
        StoreResolvedDots(logo.xPos, corner.x);
        StoreResolvedDots(logo.yPos, corner.y);
        logo.CalcBounds(doc);
        logo.NormalizeBounds(doc);
    }
    doc.SetModifiedFlag(true);
    selection.SelectObjectWithFeedback(dc, doc, selectedObject);
    InvalidateRect(nullptr, true);
}
