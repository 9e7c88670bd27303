// Handle drags of the selection, and the end of a drag: texts refit to
// their new frame, texts in a resized box follow its width, and objects
// left partly off the page are pulled back.

#include <algorithm>
#include <cstdlib>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/PositionAttachedText.h"
#include "model/DrawingGeometry.h"
#include "core/MilliDotsToDots.h"
#include "model/PageCellImagePlacement.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/HandleDrag.h"
#include "workspace/Workspace.h"

namespace {

// The move along one axis that brings [position, position + extent] onto
// [0, page]; an object longer than the page ends at 0.
int32_t HandleDragPull(int32_t position, int32_t extent, int32_t page)
{
    // A start before the page is moved to 0 whatever the extent: position -300 gives a move of
    // 300.
    if (position < 0)
        return -position;
    const int32_t over = position + std::max(0, extent) - page;
    // The result is the move, not the new position. On a page of 1000, position 900 with extent
    // 200 is 100 over and gives -100; position 200 with extent 1500 would land at -500, is held at
    // 0 and gives -200.
    if (over >= 1)
        return std::max(0, position - over) - position;
    return 0;
}

void HandleDragShift(value_unit& value, int32_t delta, CDravikDoc& doc)
{
    // A zero move leaves the value exactly as it was stored instead of writing it again in
    // resolved form.
    if (delta != 0)
        value = value_unit::Resolved(ResolveValueUnit(doc, value) + delta, value.Unit());
}

struct HandleDragMove {
    int32_t dx = 0;
    int32_t dy = 0;
    bool Any() const { return dx != 0 || dy != 0; }
};

// The two axes are judged separately, so an object past the right edge only is not moved
// vertically. Positions and extents are in the same units as the resolved page size.
HandleDragMove HandleDragMoveFor(CDravikDoc& doc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    const int32_t pageWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
    const int32_t pageHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    return {HandleDragPull(x, w, pageWidth), HandleDragPull(y, h, pageHeight)};
}

constexpr uint32_t kHandleDragGridSnap = 0x1;  // preference word 0

bool HandleDragGridSnap()
{
    const Workspace* workspace = GetWorkspace();
    // Without a workspace snapping counts as switched off.
    return workspace && (workspace->m_Preferences.OptionWords[0] & kHandleDragGridSnap) != 0;
}

// The pointer moved onto the circle whose radius is the pointer's distance
// from the centre in whole grid cells; corner handles sit on the diagonal.
POINT HandleDragSnapCircle(POINT pointer, POINT centre, int32_t grid, int handle)
{
    int32_t e = PointDistance(centre, pointer);
    if (grid > 0) {
        // Rounds to the nearest multiple of the grid, with an exact half going down: with a grid
        // of 1000, 2600 becomes 3000 but 2500 becomes 2000. A grid of 0 skips this, as the
        // remainder would divide by zero.
        const int32_t rest = e % grid;
        e -= rest;
        if (rest > grid / 2)
            e += grid;
    }
    const int32_t eDots = e / kInternalPerDot;
    // The side of a square whose diagonal is the radius, that is the radius divided by the root of
    // 2, rounded in whole dots: 100 dots give 707, then (707 + 5) / 10 = 71.
    const int32_t d = ((eDots * 10000 / 1414 + 5) / 10) * kInternalPerDot;
    // Handles 0 to 3 fix one coordinate, in the order left, top, right, bottom, and leave the
    // pointer's other one alone. Handles 4 to 7 are the corners, starting at top left and going
    // round by the right.
    switch (handle) {
    case 0: return {centre.x - e, pointer.y};
    case 1: return {pointer.x, centre.y - e};
    case 2: return {centre.x + e, pointer.y};
    case 3: return {pointer.x, centre.y + e};
    case 4: return {centre.x - d, centre.y - d};
    case 5: return {centre.x + d, centre.y - d};
    case 6: return {centre.x + d, centre.y + d};
    case 7: return {centre.x - d, centre.y + d};
    default: return pointer;
    }
}

constexpr int32_t kHandleDragAttachedReach = 8000;  // internal units
constexpr int kHandleDragInvalidateMargin = 5;      // pixels
constexpr int kHandleDragPullMargin = 32;           // pixels

// The box's size values from its rectangle, a rounding that no longer fits
// cut to half the shorter side, and the texts in it narrowed with it.
void HandleDragFinishBox(CDravikDoc& doc, CFormBox& box)
{
    // Read before the values are overwritten, since the texts are matched against the box's old
    // size. Note the mixed units: the width is in dots, the height in internal units.
    const int32_t oldWidthDots = ResolveValueUnit(doc, box.width) / kInternalPerDot;
    const int32_t oldHeight = ResolveValueUnit(doc, box.height);
    const RECT& r = box.objectRect;
    // The absolute value keeps the size positive if the drag has carried one edge past the
    // opposite one.
    const int32_t width = std::abs(r.right - r.left);
    const int32_t height = std::abs(r.bottom - r.top);
    box.width = value_unit::Resolved(width * kInternalPerDot, box.width.Unit());
    box.height = value_unit::Resolved(height * kInternalPerDot, box.height.Unit());
    const int32_t half = std::min(width, height) / 2;
    // For a box of 60 by 30 the half is 15, so a radius of 14 or more becomes 15.
    if (box.cornerMask != 0 && box.radius + 1 >= half)
        box.radius = static_cast<int16_t>(half);
    ResizeAttachedTexts(doc, ResolveValueUnit(doc, box.x), ResolveValueUnit(doc, box.y), oldWidthDots, oldHeight,
                        width);
}

// A text in a box whose width was its box's: its column narrows with it.
void HandleDragNarrowText(CDravikDoc& doc, CFormText& text, int32_t boxX, int32_t boxY, int32_t oldWidth,
                          int32_t oldHeight, int32_t newWidth)
{
    if (text.frameKind != kAttachCell)
        return;
    // The text's x may differ from the box's left edge by the fixed reach, and its y from the top
    // by the old height, in either direction.
    if (std::abs(ResolveValueUnit(doc, text.x) - boxX) > kHandleDragAttachedReach ||
        std::abs(ResolveValueUnit(doc, text.y) - boxY) > oldHeight)
        return;
    // One of the two stored widths has to equal the box's old width in dots; a text that had a
    // width of its own keeps it.
    if (text.measuredWidth != oldWidth && text.activeColumnWidth != oldWidth)
        return;
    if (!text.columnWidthOn || !text.columns || text.columns->widths.IsEmpty())
        return;
    value_unit& first = text.columns->widths[0];
    // The column is only ever narrowed: 500 dots in a box cut to 400 become 400, while the same
    // column in a box widened to 600 stays at 500.
    if (ResolveValueUnitDots(doc, first) <= newWidth)
        return;
    first = value_unit::Resolved(newWidth * kInternalPerDot, first.Unit());
    text.activeColumnWidth = static_cast<uint16_t>(std::max(0, newWidth));
}

}  // namespace

// Takes the box position and the old height in internal units, but both widths in dots. All texts
// and data boxes of the document are tried, and HandleDragNarrowText picks out those that match.
void ResizeAttachedTexts(CDravikDoc& doc, int32_t boxX, int32_t boxY, int32_t oldWidth, int32_t oldHeight,
                         int32_t newWidth)
{
    for (CFormText* text : doc.Texts.Objects())
        HandleDragNarrowText(doc, *text, boxX, boxY, oldWidth, oldHeight, newWidth);
    for (CFormDataBox* box : doc.DataBoxes.Objects())
        HandleDragNarrowText(doc, *box, boxX, boxY, oldWidth, oldHeight, newWidth);
}

void CDravikView::InvalidateDisplayRect(CDC& dc, const RECT& rect)
{
    CRect area(rect);
    // The margin is in pixels, so the rectangle is converted first. The conversion can swap its
    // edges, and inflating a reversed rectangle would not widen it properly, hence the normalizing
    // in between.
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kHandleDragInvalidateMargin, kHandleDragInvalidateMargin);
    InvalidateRect(&area, true);
}

void CDravikView::HighlightPositionCell(CDC& dc, CDravikDoc& doc, POINT pointer)
{
    // Inverting the same cell twice restores it, so the one call both shows and removes the
    // highlight. The rectangle is a copy, which leaves the stored cell in design coordinates for
    // the hit test below.
    const auto invert = [&](int cell) {
        RECT shown = positionGridCells[cell];
        DesignRectToDisplayOrdered(doc, shown);
        dc.InvertRect(&shown);
    };
    for (int cell = 0; cell < 9; ++cell) {
        if (!CRect(positionGridCells[cell]).PtInRect(pointer))
            continue;
        // While the pointer stays in one cell nothing is drawn, as another inversion would remove
        // the highlight.
        if (cell != highlightedPositionCell) {
            if (highlightedPositionCell >= 0)
                invert(highlightedPositionCell);
            invert(cell);
            highlightedPositionCell = static_cast<int16_t>(cell);
        }
        return;
    }
    // The pointer is outside all nine cells: the last one is turned back, and -1 records that none
    // is lit.
    if (highlightedPositionCell >= 0)
        invert(highlightedPositionCell);
    highlightedPositionCell = -1;
}

void CDravikView::ApplyHandleDrag(CDC& dc, CDravikDoc& doc, POINT pointer, POINT anchor, bool final, int handle)
{
    // Done before anything reads the pointer, so the snapping and the tracking below both work
    // with the locked position.
    pointer = ApplyAxisLock(pointer, anchor);
    CObject* object = selectedObject;
    const int kind = selectedKind;
    // Kind 13 drags the group's marquee and works from the member list, so it alone may run
    // without a selected object.
    if (!object && kind != 13)
        return;
    if (kind != 13)
        trackedObject = object;
    if (final) {
        const bool texty = kind == KindText || kind == KindDataBox;
        // Only a text or data box has its rectangle compared with the one from before the drag.
        // For other kinds the pointer stays null, unchanged is false, and the end of a drag marks
        // the document as modified.
        const RECT* rect = texty ? &static_cast<CFormText*>(object)->placedRect : nullptr;
        const bool unchanged = rect && rect->left == rectBeforeResize.left && rect->top == rectBeforeResize.top &&
                               rect->right == rectBeforeResize.right && rect->bottom == rectBeforeResize.bottom;
        if (!unchanged)
            doc.SetModifiedFlag(true);
    }
    const SIZE extent = TrackingPageExtent(doc);
    switch (kind) {
    case KindLine: TrackLineRubberBand(dc, doc, pointer, extent, final, handle); break;
    case KindBox:
        // The values are taken from objectRect as the earlier steps of the drag left it, before
        // the final tracking call runs.
        if (final)
            HandleDragFinishBox(doc, *static_cast<CFormBox*>(object));
        TrackBoxRubberBand(dc, doc, pointer, extent, final, handle);
        break;
    case KindCircle: {
        auto& circle = *static_cast<CFormCircle*>(object);
        // The snapped pointer replaces the real one on each step, so the circle grows in whole
        // grid cells during the drag and not just at its end.
        if (HandleDragGridSnap()) {
            const POINT centre{circle.centreXDots * kInternalPerDot, circle.centreYDots * kInternalPerDot};
            pointer = HandleDragSnapCircle(pointer, centre, doc.GridCellWidth, handle);
        }
        TrackCircleRubberBand(dc, doc, pointer, extent, final, handle);
        // The tracking call leaves the radius in dots; the stored value follows after it and keeps
        // its unit.
        if (final)
            circle.radius = value_unit::Resolved(circle.radiusDots * kInternalPerDot, circle.radius.Unit());
        break;
    }
    case KindPath: TrackPathRubberBand(dc, doc, pointer, extent, final, handle); break;
    case KindDataBox:
        // A data box follows its handles only with a free-resize flag of its
        // own or the document's; neither is kept, so it stays as it is.
        break;
    case KindText: {
        auto& text = *static_cast<CFormText*>(object);
        // During the drag only the frame is drawn; fitting the text waits for the final step.
        if (!final) {
            TrackTextFrameRubberBand(dc, doc, pointer, extent, false, handle);
            break;
        }
        // The old place is copied before the fit can change placedRect. It is moved by the grid
        // origin and turned into display coordinates, and is invalidated once the text has its new
        // place.
        CRect old(text.placedRect);
        old.OffsetRect(MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY));
        DesignRectToDisplayOrdered(doc, old);
        // If the text cannot be fitted, the frame tracking finishes the drag instead. Either way
        // the text is then placed and its bounds are worked out again.
        if (!FitTextToFrame(dc, doc, text, 0, false, false, false))
            TrackTextFrameRubberBand(dc, doc, pointer, extent, true, handle);
        PositionAttachedText(doc, text, false, false);
        text.CalcBounds(doc);
        InvalidateDisplayRect(dc, old);
        break;
    }
    case KindImage: {
        // Shift keeps the picture's proportions for this step only.
        auto& image = *static_cast<CFormImage*>(object);
        // The flag is put back at the end of the case, so releasing Shift in mid-drag frees the
        // proportions at the next step.
        const uint8_t keepAspect = image.keepAspect;
        if (shiftDown)
            image.keepAspect = 1;
        TrackImageRubberBand(dc, doc, pointer, extent, final, handle, true);
        // The image is placed before its bounds are worked out, so the bounds describe where it
        // ends up.
        if (final) {
            PositionAttachedImage(doc, image);
            image.CalcBounds(doc);
        }
        image.keepAspect = keepAspect;
        break;
    }
    case 13:
        if (!doc.GroupMembers[0].IsEmpty())
            TrackMarqueeRubberBand(dc, doc, pointer, extent, final, handle);
        break;
    default: break;
    }
}

// Each case works in the same order: put the object's own grid in force, measure, leave if it
// already fits, keep the old display rectangle, shift, and refresh the bounds. An object that fits
// is neither changed nor repainted.
void CDravikView::PullObjectIntoPage(CDC& dc, CDravikDoc& doc, CObject* object, int kind)
{
    if (!object)
        return;
    const auto r = [&doc](const value_unit& v) { return ResolveValueUnit(doc, v); };
    RECT before{};
    RECT after{};
    switch (kind) {
    case KindLine: {
        auto& line = *static_cast<CFormLine*>(object);
        // The grid stays in force to the end of the case, so the values are measured and shifted
        // under the same one.
        const ScopedGrid grid(doc, line.gridNumber);
        // The ends may be stored in any order, so the smaller coordinate and the absolute
        // difference describe the line's extent.
        const HandleDragMove m = HandleDragMoveFor(doc, std::min(r(line.x1), r(line.x2)), std::min(r(line.y1), r(line.y2)),
                                                   std::abs(r(line.x2) - r(line.x1)), std::abs(r(line.y2) - r(line.y1)));
        if (!m.Any())
            return;
        before = line.displayRect;
        // Both ends get the same move, which keeps length and slope: ends at -200 and 500 become 0
        // and 700.
        HandleDragShift(line.x1, m.dx, doc);
        HandleDragShift(line.x2, m.dx, doc);
        HandleDragShift(line.y1, m.dy, doc);
        HandleDragShift(line.y2, m.dy, doc);
        line.CalcBounds(doc);
        line.NormalizeBounds(doc, false);
        after = line.displayRect;
        break;
    }
    case KindBox: {
        auto& box = *static_cast<CFormBox*>(object);
        const ScopedGrid grid(doc, box.gridNumber);
        const HandleDragMove m = HandleDragMoveFor(doc, r(box.x), r(box.y), r(box.width), r(box.height));
        if (!m.Any())
            return;
        before = box.displayRect;
        HandleDragShift(box.x, m.dx, doc);
        HandleDragShift(box.y, m.dy, doc);
        box.CalcBounds(doc);
        box.NormalizeBounds(doc, false);
        after = box.displayRect;
        break;
    }
    case KindCircle: {
        // The whole circle, from its left and top edge, comes onto the page.
        auto& circle = *static_cast<CFormCircle*>(object);
        const ScopedGrid grid(doc, circle.gridNumber);
        const int32_t radius = r(circle.radius);
        // With centre 300 and radius 500 the left edge is at -200, so the centre moves by 200 to
        // 500.
        const HandleDragMove m =
            HandleDragMoveFor(doc, r(circle.centreX) - radius, r(circle.centreY) - radius, 2 * radius, 2 * radius);
        if (!m.Any())
            return;
        before = circle.displayRect;
        HandleDragShift(circle.centreX, m.dx, doc);
        HandleDragShift(circle.centreY, m.dy, doc);
        circle.CalcBounds(doc);
        circle.NormalizeBounds(doc, false);
        after = circle.displayRect;
        break;
    }
    case KindPath: {
        auto& path = *static_cast<CFormPath*>(object);
        // Without points the limits below would keep their starting values, and their difference
        // would overflow.
        if (path.points.empty())
            return;
        const ScopedGrid grid(doc, path.gridNumber);
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (const path_point& p : path.points) {
            minX = std::min(minX, r(p.x));
            maxX = std::max(maxX, r(p.x));
            minY = std::min(minY, r(p.y));
            maxY = std::max(maxY, r(p.y));
        }
        // Moved as a whole, never further than its smallest coordinate.
        const HandleDragMove m = HandleDragMoveFor(doc, minX, minY, maxX - minX, maxY - minY);
        if (!m.Any())
            return;
        before = path.displayRect;
        for (path_point& p : path.points) {
            HandleDragShift(p.x, m.dx, doc);
            HandleDragShift(p.y, m.dy, doc);
        }
        path.NormalizeBounds(doc, false);
        after = path.displayRect;
        break;
    }
    case KindDataBox: {
        auto& box = *static_cast<CFormDataBox*>(object);
        const ScopedGrid grid(doc, box.gridNumber);
        // Judged by the stored width and height values, unlike the text below, which is measured
        // by its placed rectangle.
        const HandleDragMove m = HandleDragMoveFor(doc, r(box.x), r(box.y), r(box.boxWidth), r(box.boxHeight));
        if (!m.Any())
            return;
        before = box.displayRect;
        HandleDragShift(box.x, m.dx, doc);
        HandleDragShift(box.y, m.dy, doc);
        box.CalcBounds(doc);
        box.NormalizeBounds(doc, true);
        after = box.displayRect;
        break;
    }
    case KindText: {
        auto& text = *static_cast<CFormText*>(object);
        const ScopedGrid grid(doc, text.gridNumber);
        // The rectangle is in dots while the positions resolve in thousandths, so 250 dots count
        // as 250000. The image case below does the same with objectRect.
        const int32_t w = (text.placedRect.right - text.placedRect.left) * 1000;
        const int32_t h = (text.placedRect.bottom - text.placedRect.top) * 1000;
        const HandleDragMove m = HandleDragMoveFor(doc, r(text.x), r(text.y), w, h);
        if (!m.Any())
            return;
        before = text.displayRect;
        HandleDragShift(text.x, m.dx, doc);
        HandleDragShift(text.y, m.dy, doc);
        text.CalcBounds(doc);
        text.NormalizeBounds(doc, true);
        after = text.displayRect;
        break;
    }
    case KindImage: {
        auto& image = *static_cast<CFormImage*>(object);
        const ScopedGrid grid(doc, image.gridNumber);
        const int32_t w = (image.objectRect.right - image.objectRect.left) * 1000;
        const int32_t h = (image.objectRect.bottom - image.objectRect.top) * 1000;
        const HandleDragMove m = HandleDragMoveFor(doc, r(image.xPos), r(image.yPos), w, h);
        if (!m.Any())
            return;
        before = image.displayRect;
        // Only the position is moved; the size in pixels and the scales stay as they are.
        HandleDragShift(image.xPos, m.dx, doc);
        HandleDragShift(image.yPos, m.dy, doc);
        image.CalcBounds(doc);
        image.NormalizeBounds(doc);
        after = image.displayRect;
        break;
    }
    // Other kinds leave here, before the repaint, as they have no rectangles to join.
    default: return;
    }
    // One rectangle around the old and the new place, so that the object is both erased where it
    // was and drawn where it now stands.
    RECT union_{std::min(before.left, after.left), std::min(before.top, after.top),
                std::max(before.right, after.right), std::max(before.bottom, after.bottom)};
    DesignRectToDisplayOrdered(doc, union_);
    CRect both(union_);
    dc.LPtoDP(&both);
    // As in InvalidateDisplayRect, the edges are put in order before the margin in pixels is
    // added.
    both.NormalizeRect();
    both.InflateRect(kHandleDragPullMargin, kHandleDragPullMargin);
    InvalidateRect(&both, true);
}
