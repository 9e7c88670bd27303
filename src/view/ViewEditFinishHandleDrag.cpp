// Handle drags of the selection, and the end of a drag: texts refit to
// their new frame, texts in a resized box follow its width, and objects
// left partly off the page are pulled back.

#include <algorithm>
#include <cstdlib>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectBehaviour.h"
#include "model/PositionAttachedText.h"
#include "model/DrawingGeometry.h"
#include "core/MilliDotsToDots.h"
#include "model/PageCellImagePlacement.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/HandleDrag.h"
#include "view/ObjectDragTrackers.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// The move along one axis that brings [position, position + extent] onto
// [0, page]; an object longer than the page ends at 0.
int32_t HandleDragPull(int32_t position, int32_t extent, int32_t page)
{
    // The near edge is tested first, so an object sticking out on both sides is aligned at 0:
    // position -50 gives +50 whatever the extent.
    if (position < 0)
        return -position;
    // A negative extent counts as 0. Position 900, extent 200 and page 1000 are 100 over, so the
    // result is -100; with extent 1200 the target is clamped to 0 and the result is -900.
    const int32_t over = position + std::max(0, extent) - page;
    if (over >= 1)
        return std::max(0, position - over) - position;
    return 0;
}

void HandleDragShift(value_unit& value, int32_t delta, CDravikDoc& doc)
{
    // A zero move leaves the value as it was instead of writing it back resolved.
    if (delta != 0)
        value = value_unit::Resolved(ResolveValueUnit(doc, value) + delta, value.Unit());
}

struct HandleDragMove {
    int32_t dx = 0;
    int32_t dy = 0;
    bool Any() const { return dx != 0 || dy != 0; }
};

HandleDragMove HandleDragMoveFor(CDravikDoc& doc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The page size is resolved under whatever grid the caller has set, the same one its x, y, w
    // and h were measured in.
    const int32_t pageWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
    const int32_t pageHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    return {HandleDragPull(x, w, pageWidth), HandleDragPull(y, h, pageHeight)};
}

constexpr int32_t kHandleDragAttachedReach = 8000;  // internal units
constexpr int kHandleDragPullMargin = 32;           // pixels

// A text in a box whose width was its box's: its column narrows with it.
void HandleDragNarrowText(CDravikDoc& doc, CFormText& text, int32_t boxX, int32_t boxY, int32_t oldWidth,
                          int32_t oldHeight, int32_t newWidth)
{
    if (text.frameKind != kAttachCell)
        return;
    // The text must start within the reach on either side of the box's left edge, and no further
    // above or below its top than the old height.
    if (std::abs(ResolveValueUnit(doc, text.x) - boxX) > kHandleDragAttachedReach ||
        std::abs(ResolveValueUnit(doc, text.y) - boxY) > oldHeight)
        return;
    // One matching width is enough; a text that had neither was not following the box.
    if (text.measuredWidth != oldWidth && text.activeColumnWidth != oldWidth)
        return;
    if (!text.columnWidthOn || !text.columns || text.columns->widths.IsEmpty())
        return;
    value_unit& first = text.columns->widths[0];
    // Only narrowing is passed on: a first column already as narrow as the new width stays, so
    // widening a box leaves its texts alone.
    if (ResolveValueUnitDots(doc, first) <= newWidth)
        return;
    // The width comes in dots but the column holds milli-dots, so 600 is stored as 600000.
    first = value_unit::Resolved(Length::FromDots(newWidth).MilliDots(), first.Unit());
    text.activeColumnWidth = static_cast<uint16_t>(std::max(0, newWidth));
}

}  // namespace

void ResizeAttachedTexts(CDravikDoc& doc, int32_t boxX, int32_t boxY, int32_t oldWidth, int32_t oldHeight,
                         int32_t newWidth)
{
    // Texts and data boxes stand in separate lists, so both are walked. The box position and old
    // size must be those from before the resize, since they pick out the texts that belong to it.
    for (CFormText* text : doc.ListOf<CFormText>().Objects())
        HandleDragNarrowText(doc, *text, boxX, boxY, oldWidth, oldHeight, newWidth);
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        HandleDragNarrowText(doc, *box, boxX, boxY, oldWidth, oldHeight, newWidth);
}

void ViewEditFinish::ApplyHandleDrag(CDC& dc, CDravikDoc& doc, POINT pointer, POINT anchor, bool final, int handle)
{
    pointer = view_.rubberBands.ApplyAxisLock(pointer, anchor);
    CObject* object = view_.selectedObject;
    const int kind = view_.selectedKind;
    // Kind 13 works on the document's group members and needs no selected object.
    if (!object && kind != 13)
        return;
    if (kind != 13)
        view_.trackedObject = object;
    if (final) {
        const bool texty = IsTextObjectKind(kind);
        const RECT* rect = texty ? &static_cast<CFormText*>(object)->placedRect : nullptr;
        // Only text kinds have a rectangle to compare; for other kinds this stays false and the
        // final call marks the document modified.
        const bool unchanged = rect && rect->left == rectBeforeResize.left && rect->top == rectBeforeResize.top &&
                               rect->right == rectBeforeResize.right && rect->bottom == rectBeforeResize.bottom;
        if (!unchanged)
            doc.SetModifiedFlag(true);
    }
    const SIZE extent = view_.mouseTracking.TrackingPageExtent(doc);
    if (kind == 13) {
        if (!doc.GroupMembers[0].IsEmpty())
            view_.rubberBands.TrackMarqueeRubberBand(dc, doc, pointer, extent, final, GripOfHandle(handle));
        return;
    }
    if (const ObjectDragTracker* tracker = DragTrackerOfKind(kind))
        tracker->Resize(view_, dc, doc, *object, pointer, extent, final, handle);
}

void ViewEditFinish::PullObjectIntoPage(CDC& dc, CDravikDoc& doc, CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return;
    RECT before{};
    RECT after{};
    {
        // Area, move and refit must share the object's own grid; the block ends it before the
        // repaint.
        const ScopedGrid grid(doc, behaviour->GridNumber(*object));
        const std::optional<PlacedArea> area = behaviour->Area(doc, *object);
        if (!area)
            return;
        // Moved as a whole, never further than its smallest coordinate.
        const HandleDragMove m = HandleDragMoveFor(doc, area->x, area->y, area->width, area->height);
        if (!m.Any())
            return;
        // Taken before the anchor moves, because FitBounds replaces the display rectangle and the
        // old place must be repainted too.
        before = behaviour->DisplayRect(*object);
        behaviour->VisitAnchor(*object, [&](value_unit& value, PositionAxis axis) {
            HandleDragShift(value, axis == PositionAxis::X ? m.dx : m.dy, doc);
        });
        behaviour->FitBounds(doc, *object, BoundsPass::PulledOntoPage);
        after = behaviour->DisplayRect(*object);
    }
    RECT union_{std::min(before.left, after.left), std::min(before.top, after.top),
                std::max(before.right, after.right), std::max(before.bottom, after.bottom)};
    view_.rotation.DesignRectToDisplayOrdered(doc, union_);
    CRect both(union_);
    dc.LPtoDP(&both);
    // Mapping to pixels can swap the edges, and inflating a swapped rectangle would shrink it.
    both.NormalizeRect();
    both.InflateRect(kHandleDragPullMargin, kHandleDragPullMargin);
    view_.InvalidateRect(&both, true);
}
