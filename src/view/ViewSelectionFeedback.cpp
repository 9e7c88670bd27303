// The marks of the selected object: handles drawn so that drawing them again
// removes them, the outline redrawn in the selection colour and back, and
// the handles of the box or circle an item is attached to.

#include <algorithm>
#include <cstdlib>

#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/HandleSizeToLogical.h"
#include "core/MilliDotsToDots.h"
#include "model/PositionAttachedText.h"
#include "model/ScopedGrid.h"
#include "model/MeasurementValues.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "view/CDravikView.h"
#include "view/FeedbackSuppression.h"
#include "view/SelectionStatus.h"

namespace {

// Draws and removes the marks on the selected object, and keeps the view's record of what is
// selected and where its handles can be hit. SelectObjectWithFeedback and RedrawSelectionFeedback
// both go through DrawKindFeedback, with select true or false, which chooses the marks by the
// object's type. Handle outlines are drawn with R2_NOTXORPEN, so a second drawing in the same
// place restores the screen. Removing them therefore needs the same geometry and kind as the
// drawing did: take the feedback off first, change the object or the selection next, then select
// again.
constexpr COLORREF kSelectionMagenta = 0xFF1EFF;
// A COLORREF keeps blue in the highest of its three colour bytes and red in the lowest, so this
// value is pure blue.
constexpr COLORREF kContainerHandleBlue = 0xFF0000;
constexpr COLORREF kFeedbackFrameGrey = 0xC0C0C0;

// Half a handle (5 pixels, at least 5 logical units) and the one pixel a
// handle reaches further (at least 1 logical unit).
struct HandleMetrics {
    SIZE half{5, 5};
    SIZE extra{1, 1};
};

HandleMetrics HandleMetricsOf(const CDC& dc)
{
    HandleMetrics metrics;
    HandleSizeToLogical(dc, metrics.half);
    SIZE pixel{1, 1};
    dc.DPtoLP(&pixel);
    // The converted pixel can be negative where the logical y axis runs upwards, or 0 where a
    // logical unit is larger than a pixel. The absolute value and the floor of 1 keep the handle
    // arithmetic below positive: -3 becomes 3, 0 becomes 1.
    metrics.extra.cx = std::max(std::abs(pixel.cx), 1);
    metrics.extra.cy = std::max(std::abs(pixel.cy), 1);
    return metrics;
}

// A handle around p reaching the extra pixel further right and down.
RECT HandleAround(POINT p, const HandleMetrics& m)
{
    // With p at (100, 100), half 5 and extra 1 the rectangle runs from 95 to 106. GDI leaves out
    // the right and bottom edge when it draws a rectangle, so 95 to 105 is painted, evenly around
    // p.
    return {p.x - m.half.cx, p.y - m.half.cy, p.x + m.half.cx + m.extra.cx, p.y + m.half.cy + m.extra.cy};
}

}  // namespace

// The index is the handle's place in its caller's list, and highlightedHandles must be sorted for
// the binary search to find it. An outlined handle takes the pen, brush and raster operation
// already in the device context, so callers set these first.
void ViewSelection::DrawHandle(CDC& dc, const RECT& rect, int index) const
{
    if (std::binary_search(view_.highlightedHandles.begin(), view_.highlightedHandles.end(), index))
        dc.FillSolidRect(&rect, kSelectionMagenta);
    else
        dc.Rectangle(&rect);
}

// Serves both the object's own handles and, with fill, the blue ones of its container. Without
// fill the recorded rectangles are cleared even when record is false, so removing the marks also
// leaves nothing to hit. With fill they stay, because the container's handles are drawn after the
// item's own.
void ViewSelection::DrawRectHandles(CDC& dc, POINT topLeft, POINT bottomRight, bool record, bool frame, bool fill)
{
    CBrush blue;
    // Leaving here is harmless to the caller's device context, as nothing has been selected into
    // it yet.
    if (fill && !blue.CreateSolidBrush(kContainerHandleBlue))
        return;
    CGdiObject* oldBrush = fill ? static_cast<CGdiObject*>(dc.SelectObject(&blue)) : dc.SelectStockObject(NULL_BRUSH);
    if (!fill)
        view_.hitTesting.handleRects.clear();
    // R2_NOTXORPEN gives the inverse of pen XOR screen: a black pen turns white to black, and on
    // the second pass black back to white. It applies to the blue brush as well as to the pen.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const HandleMetrics m = HandleMetricsOf(dc);
    if (frame) {
        CPen grey(PS_SOLID, 1, kFeedbackFrameGrey);
        CPen* oldPen = dc.SelectObject(&grey);
        dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x + m.extra.cx, bottomRight.y + m.extra.cy);
        // The grey pen must leave the device context before its scope ends and it is destroyed.
        dc.SelectObject(oldPen);
    }
    const int halfWidth = (bottomRight.x - topLeft.x) / 2;
    const int halfHeight = (bottomRight.y - topLeft.y) / 2;
    const POINT middle{topLeft.x + halfWidth, topLeft.y + halfHeight};
    // The handles at the middle of a side share the extra between both directions, where corner
    // handles put it on one. With half 5, an extra of 2 gives 6 each way; an extra of 1 is halved
    // to 0 and gives 5.
    const int spreadX = m.half.cx + m.extra.cx / 2;
    const int spreadY = m.half.cy + m.extra.cy / 2;
    std::vector<RECT> handles = {
        {topLeft.x - m.half.cx, middle.y - spreadY, topLeft.x + m.half.cx + m.extra.cx, middle.y + spreadY},
        {middle.x - spreadX, topLeft.y - m.half.cy, middle.x + spreadX, topLeft.y + m.half.cy + m.extra.cy},
        {bottomRight.x - m.half.cx, middle.y - spreadY, bottomRight.x + m.half.cx + m.extra.cx, middle.y + spreadY},
        {middle.x - spreadX, bottomRight.y - m.half.cy, middle.x + spreadX, bottomRight.y + m.half.cy + m.extra.cy},
    };
    const int room = 2 * (m.half.cx + m.extra.cx);
    const int roomY = 2 * (m.half.cy + m.extra.cy);
    // Corner handles need space beside the middle ones in both directions. With half 5 and extra 1
    // the room is 12, so width and height must both be at least 26: 26 / 2 = 13 passes, 25 / 2 =
    // 12 doesn't. A long thin rectangle keeps just the four middle handles.
    if (halfHeight > roomY && halfWidth > room) {
        // The corners get indices 4 to 7, clockwise from the top left, after 0 to 3 for left, top,
        // right and bottom. Recorded rectangles and highlighted indices both depend on this order.
        handles.push_back(HandleAround(topLeft, m));
        handles.push_back(HandleAround({bottomRight.x, topLeft.y}, m));
        handles.push_back(HandleAround(bottomRight, m));
        handles.push_back(HandleAround({topLeft.x, bottomRight.y}, m));
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        if (record)
            view_.hitTesting.handleRects.push_back(handles[i]);
        DrawHandle(dc, handles[i], static_cast<int>(i));
    }
    // The old brush goes back before the local blue one is destroyed, and the raster operation is
    // restored so that later drawing isn't inverted.
    dc.SelectObject(oldBrush);
    dc.SetROP2(oldRop);
}

// The circle's version of DrawRectHandles, with the same rules for clearing, recording and filling
// and the same index order: left, top, right, bottom, then the diagonals clockwise from the top
// left.
void ViewSelection::DrawCircleHandles(CDC& dc, POINT centre, int radius, bool record, bool fill)
{
    CBrush blue;
    if (fill && !blue.CreateSolidBrush(kContainerHandleBlue))
        return;
    CGdiObject* oldBrush = fill ? static_cast<CGdiObject*>(dc.SelectObject(&blue)) : dc.SelectStockObject(NULL_BRUSH);
    if (!fill)
        view_.hitTesting.handleRects.clear();
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const HandleMetrics m = HandleMetricsOf(dc);
    const int h = m.half.cx;
    const int hy = m.half.cy;
    const int o = m.extra.cx;
    const int oy = m.extra.cy;
    const POINT c = centre;
    const int r = radius;
    // The right handle puts its extra pixel upwards and the bottom one puts it to the left, unlike
    // HandleAround. With centre (100, 100), radius 50, half 5 and extra 1, the right handle spans
    // x 145 to 156 and y 94 to 105.
    std::vector<RECT> handles = {
        HandleAround({c.x - r, c.y}, m),
        HandleAround({c.x, c.y - r}, m),
        {c.x + r - h, c.y - oy - hy, c.x + r + o + h, c.y + hy},
        {c.x - o - h, c.y + r - hy, c.x + h, c.y + r + hy + oy},
    };
    // Diagonal handles are left out on small circles, where they would crowd the others. The
    // division drops the remainder, so with half 5 a radius of 17 gives 5 and fails, while 18
    // gives 6 and passes.
    if (r / 3 > h && r / 3 > hy) {
        // The offset along both axes of a point on the circle at 45 degrees: about 35 for a radius
        // of 50.
        const int d = RoundDivSqrt2(r);
        handles.push_back(HandleAround({c.x - d, c.y - d}, m));
        handles.push_back(HandleAround({c.x + d, c.y - d}, m));
        handles.push_back(HandleAround({c.x + d, c.y + d}, m));
        handles.push_back(HandleAround({c.x - d, c.y + d}, m));
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        if (record)
            view_.hitTesting.handleRects.push_back(handles[i]);
        DrawHandle(dc, handles[i], static_cast<int>(i));
    }
    dc.SelectObject(oldBrush);
    dc.SetROP2(oldRop);
}

// Puts one handle on each distinct end or corner point, so a handle's index is also its index in
// path.points. The path's grid must already be current, since the origin is read from the
// document; DrawKindFeedback sees to that. Old rectangles are always dropped, and new ones
// recorded when select is set.
void ViewSelection::DrawPathHandles(CDC& dc, CDravikDoc& doc, const CFormPath& path, bool select, bool lastOnly)
{
    view_.hitTesting.handleRects.clear();
    size_t count = path.points.size();
    // The ends are compared by resolved value, not as stored. A closed square of five points thus
    // gets four handles; without this two handles would fall on the same spot and cancel each
    // other. A single point keeps its handle.
    if (count > 1 && ResolveValueUnit(doc, path.points.front().x) == ResolveValueUnit(doc, path.points.back().x) &&
        ResolveValueUnit(doc, path.points.front().y) == ResolveValueUnit(doc, path.points.back().y))
        --count;  // a closed path ends on its first point
    const HandleMetrics m = HandleMetricsOf(dc);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const POINT origin{MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY)};
    // With lastOnly the loop starts at the last handle left after the closing point was dropped.
    // The test for an empty path keeps the unsigned count - 1 from wrapping round.
    for (size_t i = lastOnly && count > 0 ? count - 1 : 0; i < count; ++i) {
        const POINT p = view_.hitTesting.DisplayedPoint(doc, {ResolveValueUnitDots(doc, path.points[i].x) + origin.x,
                                                   ResolveValueUnitDots(doc, path.points[i].y) + origin.y});
        const RECT handle = HandleAround(p, m);
        if (select)
            view_.hitTesting.handleRects.push_back(handle);
        DrawHandle(dc, handle, static_cast<int>(i));
    }
    dc.SelectObject(oldBrush);
    dc.SetROP2(oldRop);
}

namespace {

// The handles of a line: the start's reach the extra pixel right and down,
// the end's by the line's direction.
std::vector<RECT> LineHandleRects(POINT a, POINT b, bool horizontal, const HandleMetrics& m)
{
    const int h = m.half.cx;
    const int hy = m.half.cy;
    const int o = m.extra.cx;
    const int oy = m.extra.cy;
    // The end handle of a horizontal line takes its extra on the left and below, that of another
    // line on the right and above. With b.x 200, half 5 and extra 1 a horizontal line's end handle
    // spans x 194 to 205.
    const RECT end = horizontal ? RECT{b.x - o - h, b.y - hy, b.x + h, b.y + hy + oy}
                                : RECT{b.x - h, b.y - oy - hy, b.x + o + h, b.y + hy};
    return {HandleAround(a, m), end};
}

template <typename Shape>
void RedrawShapeOutline(CDC& dc, CDravikDoc& doc, const Shape& shape, bool select, const DesignPlacement& placement)
{
    // The object draws its own selection colour when asked to.
    shape.DrawOnView(dc, doc, select, &placement);
}

}  // namespace

// Draws the marks when select is true and takes them off when it is false. A null object draws
// nothing, yet with select it is still stored as the selection together with the kind.
void ViewSelection::DrawKindFeedback(CDC& dc, CDravikDoc& doc, CObject* object, int kind, bool select)
{
    // A kind left from another object (a group member deleted under a
    // single selection's kind) is never read into this one.
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind); object && behaviour && !behaviour->IsExactly(*object))
        return;
    // The object's grid has to be in force before the origin is read below, because the line, box,
    // circle and path positions are relative to that origin.
    const ScopedGrid grid(doc, GridNumberOf(object, kind));
    const POINT origin{MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY)};
    // The box or circle an item sits in gets blue handles, never recorded.
    const auto containerHandles = [&](const attachment_block& link) {
        const std::optional<ContainerPlacement> placement = AttachedContainerOf(doc, link);
        if (!placement)
            return;
        // A circle arrives here as its bounding rectangle, so its centre and radius are worked
        // back from the displayed edges: 100 to 200 gives centre 150 and radius 50.
        const RECT shown = view_.hitTesting.DisplayedRect(doc, placement->container, true);
        if (placement->containerType == kContainerCircle)
            DrawCircleHandles(dc, {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2},
                              (shown.right - shown.left) / 2, false, true);
        else
            DrawRectHandles(dc, {shown.left, shown.top}, {shown.right, shown.bottom}, false, false, true);
    };
    const auto rectHandles = [&](const RECT& r, bool frame) {
        const RECT shown = view_.hitTesting.DisplayedRect(doc, r, true);
        DrawRectHandles(dc, {shown.left, shown.top}, {shown.right, shown.bottom}, select, frame, false);
    };
    if (object) {
        VisitFormObject(
            kind, *object,
            [&](const CFormLine& line) {
                // Lines don't use the handle helpers, so the old rectangles are cleared and the
                // raster operation is set and restored here. Handle 0 is the start and handle 1
                // the end.
                view_.hitTesting.handleRects.clear();
                const POINT a =
                    view_.hitTesting.DisplayedPoint(doc, {line.startXDots + origin.x, line.startYDots + origin.y});
                const POINT b =
                    view_.hitTesting.DisplayedPoint(doc, {line.endXDots + origin.x, line.endYDots + origin.y});
                const HandleMetrics m = HandleMetricsOf(dc);
                CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
                const int oldRop = dc.SetROP2(R2_NOTXORPEN);
                const auto handles = LineHandleRects(a, b, line.orientation == CFormLine::Horizontal, m);
                for (size_t i = 0; i < handles.size(); ++i) {
                    if (select)
                        view_.hitTesting.handleRects.push_back(handles[i]);
                    DrawHandle(dc, handles[i], static_cast<int>(i));
                }
                dc.SelectObject(oldBrush);
                dc.SetROP2(oldRop);
                // The outline is repainted in one colour or the other, not toggled, so it must
                // come after the raster operation is restored.
                RedrawShapeOutline(dc, doc, line, select, view_.pagePlacement);
            },
            [&](const CFormBox& box) {
                rectHandles({box.objectRect.left + origin.x, box.objectRect.top + origin.y,
                             box.objectRect.right + origin.x, box.objectRect.bottom + origin.y},
                            false);
                RedrawShapeOutline(dc, doc, box, select, view_.pagePlacement);
            },
            [&](const CFormCircle& circle) {
                DrawCircleHandles(dc,
                                  view_.hitTesting.DisplayedPoint(doc, {circle.centreXDots + origin.x,
                                                                        circle.centreYDots + origin.y}),
                                  circle.radiusDots, select, false);
                RedrawShapeOutline(dc, doc, circle, select, view_.pagePlacement);
            },
            [&](const CFormPath& path) {
                DrawPathHandles(dc, doc, path, select, false);
                RedrawShapeOutline(dc, doc, path, select, view_.pagePlacement);
            },
            // Texts and data boxes alike.
            [&](const CFormText& text) {
                // displayRect is passed on without adding the grid origin, unlike the objectRect
                // of a box. The item's own handles go first: drawn after the container's, they
                // would still clear the list, but the recorded ones must never include the blue
                // ones.
                rectHandles(text.displayRect, true);
                containerHandles(text.attachment);
            },
            [&](const CFormLogo& logo) {
                rectHandles(logo.displayRect, true);
                containerHandles(logo.logoBlock);
            },
            [&](const CFormImage& image) {
                rectHandles(image.displayRect, true);
                containerHandles(image.imageBlock);
            },
            [&](const CFormDDGraph& graph) {
                rectHandles(graph.displayRect, true);
                containerHandles(graph.graphBlock);
            },
            [&](const CFormOMR& field) {
                if (select)
                    savedGridNumber = doc.CurrentGridNumber;
                rectHandles(field.displayRect, true);
            });
    }
    // Removing the marks leaves selectedKind and selectedObject as they were;
    // RedrawSelectionFeedback still reads the kind afterwards.
    if (select) {
        view_.selectedKind = kind;
        view_.selectedObject = object;
    }
}

// The caller must have set selectedKind to the object's kind beforehand, as it is read here and
// not worked out. A null object or suppressed feedback clears the whole selection, kind and
// tracked object included, and empties the status displays.
void ViewSelection::SelectObjectWithFeedback(CDC& dc, CDravikDoc& doc, CObject* object)
{
    if (!object || IsFeedbackSuppressed(&doc)) {
        view_.selectedObject = nullptr;
        view_.trackedObject = nullptr;
        view_.selectedKind = KindNone;
        ShowSelectionStatus(doc, nullptr, KindNone);
        view_.statusUpdates.ClearSelectionStatus();
        return;
    }
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    view_.trackedObject = object;
    view_.selectedObject = object;
    // Where the selection was when selected: an edit repaints from there.
    if (const RECT* shown = view_.rendering.ObjectDisplayRect(object))
        view_.editFinish.selectionTimeRect = *shown;
    DrawKindFeedback(dc, doc, object, view_.selectedKind, true);
    dc.SelectObject(oldPen);
    ShowSelectionStatus(doc, object, view_.selectedKind);
    view_.statusUpdates.ShowSelectionOnRibbon(doc, object);
}

// Takes the marks off by drawing them a second time, so it must run before the object, its kind or
// its geometry changes. It doesn't clear the selection itself; callers select something
// afterwards. Nothing happens for a null object or while feedback is suppressed.
void ViewSelection::RedrawSelectionFeedback(CDC& dc, CDravikDoc& doc, CObject* object, bool keep)
{
    if (!object || IsFeedbackSuppressed(&doc))
        return;
    view_.planes.EraseAlignmentGuides(doc, dc);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    DrawKindFeedback(dc, doc, object, view_.selectedKind, false);
    // With keep the object is about to be marked again, so a pending repaint stays pending until a
    // real deselect.
    if (!keep && repaintOnDeselect) {
        view_.InvalidateObjectRect(dc, nullptr);
        repaintOnDeselect = false;
    }
    if (IsOmrFieldKind(view_.selectedKind)) {
        doc.SelectCurrentGrid(savedGridNumber);
    }
    dc.SelectObject(oldPen);
    attachedKind = KindNone;
}

// The handle is inserted at its lower bound, which keeps the list sorted and free of duplicates as
// DrawHandle's search needs: toggling 3 turns {1, 4} into {1, 3, 4}, and toggling it again gives
// {1, 4}.
void ViewSelection::ToggleHighlightedHandle(CDC& dc, CDravikDoc& doc, int handle)
{
    const auto at = std::lower_bound(view_.highlightedHandles.begin(), view_.highlightedHandles.end(), handle);
    if (at != view_.highlightedHandles.end() && *at == handle)
        view_.highlightedHandles.erase(at);
    else
        view_.highlightedHandles.insert(at, handle);
    SelectObjectWithFeedback(dc, doc, view_.selectedObject);
}

// The marks come off before the list changes and go on again after it, so the two drawings pair
// up. Passing keep leaves a pending repaint for the real deselect. The repeats stay sorted and
// unique in the same way as the highlighted handles.
void ViewSelection::ToggleSelectedRepeat(CDC& dc, CDravikDoc& doc, uint16_t index)
{
    RedrawSelectionFeedback(dc, doc, view_.selectedObject, true);
    const auto at = std::lower_bound(view_.selectedRepeats.begin(), view_.selectedRepeats.end(), index);
    if (at != view_.selectedRepeats.end() && *at == index)
        view_.selectedRepeats.erase(at);
    else
        view_.selectedRepeats.insert(at, index);
    SelectObjectWithFeedback(dc, doc, view_.selectedObject);
}
