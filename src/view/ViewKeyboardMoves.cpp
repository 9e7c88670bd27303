// The arrow keys move the selection, or every member of the group, by one
// keyboard step; with Ctrl they resize it. The step follows the keyboard
// snap, and the keys turn with the drawing.

#include <algorithm>
#include <cstdlib>

#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "data/DataBoxMeasure.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectVisitor.h"
#include "core/MilliDotsToDots.h"
#include "model/PositionAttachedText.h"
#include "model/UpdateTextObjectMetrics.h"
#include "platform/gdi/CDC.h"
#include "model/ApplyTextTabStops.h"
#include "view/CDravikView.h"
#include "view/HandleDragFit.h"
#include "view/GroupEditing.h"
#include "view/ViewKeyMove.h"
#include "view/ViewMouseHelpers.h"
#include "workspace/Workspace.h"

namespace {

// Thousandths of a dot in one dot. Shapes keep whole dots for drawing beside finer stored values,
// so a coordinate of 25 dots is stored as 25000, and both have to be written together.
constexpr int32_t kKeyMoveMilli = 1000;
// "Keyboard Snap": option word 0, bits 4-5.
constexpr unsigned kKeyMoveSnapShift = 4;
// Arrow numbers: Left 0, Up 1, Right 2, Down 3.
constexpr int kKeyMoveLeft = 0;
constexpr int kKeyMoveUp = 1;
constexpr int kKeyMoveRight = 2;
constexpr int kKeyMoveDown = 3;

// Maps the virtual key codes 37 to 40 to the arrow numbers. Any other key gives -1, which the
// resize and move methods take as nothing to do.
int KeyMoveArrowNumber(UINT key)
{
    switch (key) {
    case 37: return kKeyMoveLeft;
    case 38: return kKeyMoveUp;
    case 39: return kKeyMoveRight;
    case 40: return kKeyMoveDown;
    default: return -1;
    }
}

// The arrow as it acts on a drawing turned by `rotation` quarter turns clockwise.
int KeyMoveTurnArrow(int arrow, int rotation)
{
    // Turning goes backwards through the arrow numbers: with one quarter turn, Right (2) becomes
    // (2 + 3) % 4 = 1, Up. Adding 3 instead of taking away 1 keeps Left from going negative: (0 +
    // 3) % 4 = 3, Down.
    switch (rotation) {
    case 1: return (arrow + 3) % 4;
    case 2: return (arrow + 2) % 4;
    case 3: return (arrow + 1) % 4;
    default: return arrow;
    }
}

// Callers treat every arrow that is not across as vertical, so -1 must be filtered out before this
// is asked.
bool KeyMoveAcross(int arrow) { return arrow == kKeyMoveLeft || arrow == kKeyMoveRight; }
// Coordinates rise to the right and downwards, so Right and Down add the step while Left and Up
// take it away.
bool KeyMoveGrows(int arrow) { return arrow == kKeyMoveRight || arrow == kKeyMoveDown; }

uint32_t KeyMoveFormUnit()
{
    // The unit sits in the top four bits of option word 0. Without a workspace it falls back to 0.
    const Workspace* workspace = GetWorkspace();
    return workspace ? (workspace->m_Preferences.OptionWords[0] >> 28) & 0xF : 0;
}

void KeyMoveSetDots(value_unit& value, int32_t dots) { SetPlainValue(value, dots * kKeyMoveMilli); }

// The shift is in milli-dots, so callers multiply their dots by kKeyMoveMilli first. The value is
// resolved before the addition and stored again as a plain value.
void KeyMoveShiftValue(CDravikDoc& doc, value_unit& value, int32_t internal)
{
    SetPlainValue(value, ResolveValueUnit(doc, value) + internal);
}

bool KeyMoveIsAttached(int kind, const CObject* object)
{
    // The object is dereferenced without a check, so callers must have ruled out null. A kind
    // without a behaviour counts as not attached.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->FollowsContainer(*object);
}

}  // namespace

// Turns the snap mode into dots: 1 is a quarter of a grid cell, 2 a half, 3 the whole cell. Adding
// half the divisor rounds to the nearest dot: a cell of 50000 milli-dots gives 52000 / 4000 = 13
// in mode 1 and 51000 / 2000 = 25 in mode 2. Any other mode gives 0, meaning no grid step.
int KeyboardSnapStepDots(int mode, int32_t gridInternal)
{
    switch (mode) {
    case 1: return (gridInternal + 2000) / 4000;
    case 2: return (gridInternal + 1000) / 2000;
    case 3: return MilliDotsToDots(gridInternal);
    default: return 0;
    }
}

// Moves the stored positions of an object's repeats along with the object. Only the exact and
// random modes are shifted here; in other modes the list is left as it is. The delta is in dots
// and signed.
void ShiftRepeatPositions(CDravikDoc& doc, int repeatMode, OCArray<value_unit>& list, int16_t delta)
{
    if (repeatMode != RepeatExact && repeatMode != RepeatRandom)
        return;
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        // The position passes through whole dots, so a stored fraction of a dot does not survive
        // the shift.
        const auto dots = static_cast<int16_t>(ResolveValueUnitDots(doc, list[i]) + delta);
        KeyMoveSetDots(list[i], dots);
    }
}

// Gives the step for both axes in dots, already multiplied by the key's repeat count. Callers pick
// the axis of the arrow and add the sign themselves.
SIZE ViewKeyboard::GetKeyboardStep(CDravikDoc& doc, UINT repeat)
{
    int mode = 0;
    // OMR fields step by whole grid cells whatever the preference says. The kind asked is the
    // view's selected one, not that of a particular group member.
    if (IsOmrFieldKind(view_.selectedKind)) {
        mode = 3;
    } else if (const Workspace* workspace = GetWorkspace()) {
        mode = static_cast<int>((workspace->m_Preferences.OptionWords[0] >> kKeyMoveSnapShift) & 3);
    }
    SIZE step{KeyboardSnapStepDots(mode, doc.GridCellWidth), KeyboardSnapStepDots(mode, doc.GridCellHeight)};
    // Without a snap the step is one screen pixel converted to logical units, so it depends on the
    // mapping of the device context. The mapping may flip an axis, hence the absolute values.
    if (mode == 0) {
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        SIZE pixel{1, 1};
        dc->DPtoLP(&pixel);
        step = {std::abs(pixel.cx), std::abs(pixel.cy)};
    }
    // A repeat of 0 counts as one press. The step is raised to at least 1 before multiplying, so a
    // pixel smaller than a dot still moves something: a step of 0 with repeat 5 gives 5.
    const int times = repeat == 0 ? 1 : static_cast<int>(repeat);
    return {std::max(step.cx, 1) * times, std::max(step.cy, 1) * times};
}

// Moves the right or bottom edge of one object by the keyboard step while its left or top stays; a
// circle changes its radius about its centre. Each kind has its own handler, followed by a shared
// re-check, the update of tied objects and the geometry display.
void ViewKeyboard::ResizeObjectByKey(CDravikDoc& doc, UINT key, int kind, CObject* object, UINT repeat)
{
    int arrow = KeyMoveArrowNumber(key);
    if (!object || arrow < 0 || (view_.editMode != EditMode::ToolArmed && view_.editMode != EditMode::Selection))
        return;
    // The arrow is turned before the step is chosen, because a quarter turn swaps the axes and the
    // grid cell may differ in width and height.
    arrow = KeyMoveTurnArrow(arrow, view_.designRotation);
    const SIZE step = GetKeyboardStep(doc, repeat);
    const int32_t s = KeyMoveAcross(arrow) ? step.cx : step.cy;
    const int32_t signedStep = KeyMoveGrows(arrow) ? s : -s;
    const SIZE page = view_.mouseTracking.TrackingPageExtent(doc);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();

    bool resized = false;
    // A return inside a handler leaves only that handler. It then leaves resized false, and the
    // shared steps after the visit are skipped.
    VisitFormObject(
        kind, *object,
        [&](CFormLine& line) {
            const PreviousStateScope previous(doc.Working.Of<CFormLine>(), line);
            const bool horizontal = line.orientation == CFormLine::Horizontal;
            const bool vertical = line.orientation == CFormLine::Vertical;
            // A horizontal line can only change its length across and a vertical one only down,
            // otherwise it would become slanted. The arrows of the other axis do nothing.
            if ((horizontal && !KeyMoveAcross(arrow)) || (vertical && KeyMoveAcross(arrow)))
                return;
            POINT end{line.endXDots, line.endYDots};
            (KeyMoveAcross(arrow) ? end.x : end.y) += signedStep;
            if ((horizontal || vertical) && KeyMoveGrows(arrow))
                view_.mouseTracking.KeepPointOnPageDots(doc, end, line.width, page.cx, page.cy);
            line.endXDots = end.x;
            line.endYDots = end.y;
            // Only the coordinate on the arrow's axis is rewritten; the other keeps its stored
            // value, including any fraction of a dot.
            KeyMoveSetDots(KeyMoveAcross(arrow) ? line.x2 : line.y2, KeyMoveAcross(arrow) ? end.x : end.y);
            resized = true;
        },
        [&](CFormBox& box) {
            const PreviousStateScope previous(doc.Working.Of<CFormBox>(), box);
            POINT corner{box.objectRect.right, box.objectRect.bottom};
            (KeyMoveAcross(arrow) ? corner.x : corner.y) += signedStep;
            view_.mouseTracking.KeepPointOnPageDots(doc, corner, box.borderWidth, page.cx, page.cy);
            box.objectRect.right = corner.x;
            box.objectRect.bottom = corner.y;
            // The size is taken from the rectangle after the page clamp, so the stored width or
            // height agrees with what is drawn.
            const int32_t w = box.objectRect.right - box.objectRect.left;
            const int32_t h = box.objectRect.bottom - box.objectRect.top;
            KeyMoveSetDots(KeyMoveAcross(arrow) ? box.width : box.height, KeyMoveAcross(arrow) ? w : h);
            // Rounded corners may take at most half of the shorter side. A box of 30 by 100 dots
            // has half = 15, so a radius of 20 drops to 15; one of 14 also becomes 15, while 13
            // stays.
            const int32_t half = std::min(w, h) / 2;
            if (box.cornerMask != 0 && box.radius + 1 >= half)
                box.radius = static_cast<int16_t>(half);
            resized = true;
        },
        [&](CFormCircle& circle) {
            const PreviousStateScope previous(doc.Working.Of<CFormCircle>(), circle);
            int32_t r = circle.radiusDots + signedStep;
            // A growing circle may meet the right or the bottom page edge first, so both are
            // tested with one point and the smaller remainder wins. With the centre at 500, 300
            // and r = 205, a clamp of x from 705 to 700 leaves min(200, 205) = 200.
            if (KeyMoveGrows(arrow)) {
                POINT far{circle.centreXDots + r, circle.centreYDots + r};
                view_.mouseTracking.KeepPointOnPageDots(doc, far, circle.width, page.cx, page.cy);
                r = std::min(far.x - circle.centreXDots, far.y - circle.centreYDots);
            }
            circle.radiusDots = static_cast<int16_t>(r);
            KeyMoveSetDots(circle.radius, r);
            resized = true;
        },
        [&](CFormPath& path) {
            const std::optional<RECT> bounds = PathPointBounds(doc, path);
            if (!bounds)
                return;
            const bool across = KeyMoveAcross(arrow);
            const int32_t size = across ? bounds->right - bounds->left : bounds->bottom - bounds->top;
            // A path without extent on this axis has nothing to stretch, and the scaling below
            // divides by the size.
            if (size == 0)
                return;
            // Point coordinates are in milli-dots but the bounds in dots, so the origin is scaled
            // up. The 64-bit type keeps the product of distance and step below from overflowing.
            const int64_t origin = static_cast<int64_t>(across ? bounds->left : bounds->top) * kKeyMoveMilli;
            const uint32_t unit = KeyMoveFormUnit();
            for (path_point& p : path.points) {
                value_unit& v = across ? p.x : p.y;
                const int64_t at = ResolveValueUnit(doc, v);
                // Each point moves in proportion to its distance from the left or top edge. With
                // bounds from 100 to 300 dots and a step of 10, a point at 200 goes to 200000 +
                // 100000 * 10 / 200 = 205000, the far edge to 310000, and the near edge stays.
                const int64_t moved = at + (at - origin) * signedStep / size;
                v = value_unit::Resolved(static_cast<int32_t>(moved), unit);
            }
            resized = true;
        },
        // Texts and data boxes alike.
        [&](CFormText& text) {
            const RECT before = text.placedRect;
            if (KeyMoveAcross(arrow)) {
                // Without column widths, or for a barcode, only the right edge of the rectangle
                // moves. Otherwise the first column's width changes and the text is measured and
                // placed again.
                const bool plainFrame = !text.columns || text.columns->widths.GetSize() == 0 || text.IsBarcode();
                if (plainFrame) {
                    POINT corner{text.placedRect.right + signedStep, text.placedRect.bottom};
                    view_.mouseTracking.KeepPointOnPageDots(doc, corner, 0, page.cx, page.cy);
                    text.placedRect.right = corner.x;
                } else {
                    const int32_t width = ResolveValueUnitDots(doc, text.columns->widths[0]) + signedStep;
                    text.SetColumnWidth(doc, static_cast<int16_t>(width), KeyMoveFormUnit());
                    // The text breaks its lines anew in the new column.
                    ApplyTextTabStops(doc, text, false);
                    if (IsDataBoxKind(kind))
                        MeasureDataBox(doc, static_cast<CFormDataBox&>(text), false, false);
                    else
                        UpdateTextObjectMetrics(doc, text, false, false);
                    PositionAttachedText(doc, text, false, false);
                    text.CalcBounds(doc);
                    // The rectangle from before the change is invalidated, because the newly
                    // broken text may no longer cover all of it.
                    view_.InvalidateObjectRect(*dc, &before);
                }
            } else {
                // Both copies of the old rectangle must be taken here, before the lines below
                // change its bottom edge.
                view_.editFinish.selectionTimeRect = before;
                view_.editFinish.rectBeforeResize = before;
                // With custom line spacing the height is first set to spacing times measures, and
                // the step is added to that: 6 measures of 20 dots start from 120, whatever the
                // rectangle held.
                if (text.customLineSpacingOn && text.measureCount > 0)
                    text.placedRect.bottom =
                        text.placedRect.top + ResolveValueUnitDots(doc, text.lineSpacing) * text.measureCount;
                POINT corner{text.placedRect.right, text.placedRect.bottom + signedStep};
                view_.mouseTracking.KeepPointOnPageDots(doc, corner, 0, page.cx, page.cy);
                text.placedRect.bottom = corner.y;
                // A data box keeps its overflow: its free-resize switch has no
                // field in the record, so it counts as clear.
                const bool dataBox = IsDataBoxKind(kind);
                FitTextToFrame(view_, *dc, doc, text, 0, dataBox, false, dataBox);
            }
            resized = true;
        },
        [&](CFormImage& image) {
            RECT& r = image.objectRect;
            POINT corner{r.right, r.bottom};
            if (KeyMoveAcross(arrow)) {
                // A step that would bring the width to zero or below is refused before anything is
                // changed, so the image always keeps a positive extent from this test on.
                if (r.right + signedStep <= r.left)
                    return;
                corner.x += signedStep;
            } else {
                if (r.bottom + signedStep <= r.top)
                    return;
                corner.y += signedStep;
            }
            view_.mouseTracking.KeepPointOnPageDots(doc, corner, image.borderThickness, page.cx, page.cy);
            r.right = corner.x;
            r.bottom = corner.y;
            ApplyImageScaleAfterResize(image, KeyMoveAcross(arrow));
            resized = true;
        });
    if (!resized)
        return;
    // A re-check can remove the object, so a nonzero result ends the work before the pointer is
    // used again.
    if (RecheckObjectAfterEdit(*dc, doc, object, kind, true) != 0)
        return;
    if (TiedObjectsFollowEditsOfKind(kind))
        view_.editFinish.FollowEditedGeometry(doc, kind, object);
    view_.statusUpdates.ShowObjectGeometry(doc, kind, object);
}

// Derives the scale, in thousandths, of the resized axis from the new rectangle, so the rectangle
// must be updated first. With known pixel dimensions the other axis keeps its scale.
void ApplyImageScaleAfterResize(CFormImage& image, bool across)
{
    const int32_t w = image.objectRect.right - image.objectRect.left;
    const int32_t h = image.objectRect.bottom - image.objectRect.top;
    const int32_t resolution = image.GetPixelScale().resolution;
    // The size is converted from 300 dots per inch to the image's own resolution: 600 dots at
    // resolution 200 become 200 * 600 / 300 = 400. A resolution of 0 or 300 leaves the size alone.
    int32_t converted = across ? w : h;
    if (resolution != 0 && resolution != 300)
        converted = resolution * converted / 300;
    if (image.pixelWidth > 0 && image.pixelHeight > 0) {
        // Images that keep their aspect or are data-driven use the converted size, others the
        // plain one. For 800 pixels across, a converted 400 gives scale 500, while a plain 600
        // gives 750.
        const bool useConverted = image.keepAspect != 0 || image.dataDriven != 0;
        const int32_t size = useConverted ? converted : (across ? w : h);
        if (across)
            image.xScale = static_cast<uint16_t>(size * 1000 / image.pixelWidth);
        else
            image.yScale = static_cast<uint16_t>(size * 1000 / image.pixelHeight);
    } else {
        const auto scale = static_cast<uint16_t>(image.resolution ? 3000 / image.resolution : 1000);
        image.xScale = scale;
        image.yScale = scale;
    }
    // The scales say the size; the image keeps no size-changed flag.
}

// Shifts one object along the arrow's axis, holding it at the page edge where its handler clamps.
// It works like the resize: a handler for the kind, then the shared re-check, tied objects and
// display.
void ViewKeyboard::MoveObjectByKey(CDravikDoc& doc, UINT key, int kind, CObject* object, UINT repeat)
{
    int arrow = KeyMoveArrowNumber(key);
    if (!object || arrow < 0 || (view_.editMode != EditMode::ToolArmed && view_.editMode != EditMode::Selection))
        return;
    if (view_.pagePlacement.active)
        arrow = KeyMoveTurnArrow(arrow, view_.pagePlacement.rotation);
    // An attached object takes its place from its container, so the arrow keys leave it alone.
    if (KeyMoveIsAttached(kind, object))
        return;
    const SIZE step = GetKeyboardStep(doc, repeat);
    const bool across = KeyMoveAcross(arrow);
    const bool grows = KeyMoveGrows(arrow);
    const int32_t s = across ? step.cx : step.cy;
    const int32_t signedStep = grows ? s : -s;
    const SIZE page = view_.mouseTracking.TrackingPageExtent(doc);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // Picks the coordinate of the moved axis.
    const auto axis = [across](POINT& p) -> auto& { return across ? p.x : p.y; };

    bool moved = false;
    VisitFormObject(
        kind, *object,
        [&](CFormLine& line) {
            const PreviousStateScope previous(doc.Working.Of<CFormLine>(), line);
            POINT start{line.startXDots, line.startYDots};
            POINT end{line.endXDots, line.endYDots};
            // The distance from start to end is kept aside because only the leading end is
            // clamped. The other is rebuilt from it, so a line stopped by the page edge keeps its
            // length.
            const int32_t extent = axis(end) - axis(start);
            if (grows) {
                axis(end) += s;
                view_.mouseTracking.KeepPointOnPageDots(doc, end, line.width, page.cx, page.cy);
                axis(start) = axis(end) - extent;
            } else {
                axis(start) -= s;
                view_.mouseTracking.KeepPointOnPageDots(doc, start, line.width, page.cx, page.cy);
                axis(end) = axis(start) + extent;
            }
            line.startXDots = start.x;
            line.startYDots = start.y;
            line.endXDots = end.x;
            line.endYDots = end.y;
            KeyMoveSetDots(across ? line.x1 : line.y1, axis(start));
            KeyMoveSetDots(across ? line.x2 : line.y2, axis(end));
            ShiftRepeatPositions(doc, line.repeats.mode, across ? line.repeats.xs : line.repeats.ys,
                                 static_cast<int16_t>(signedStep));
            moved = true;
        },
        [&](CFormBox& box) {
            const PreviousStateScope previous(doc.Working.Of<CFormBox>(), box);
            RECT& r = box.objectRect;
            const int32_t size = across ? r.right - r.left : r.bottom - r.top;
            POINT first{r.left, r.top};
            POINT far{r.right, r.bottom};
            // The edge that leads the movement is clamped and the opposite one follows at the old
            // size. With a page limit of 1000, a box from 900 to 990 and a step of 20 wants 1010,
            // gets 1000, and its near edge lands on 910.
            if (grows) {
                axis(far) += s;
                view_.mouseTracking.KeepPointOnPageDots(doc, far, box.borderWidth, page.cx, page.cy);
                axis(first) = axis(far) - size;
            } else {
                axis(first) -= s;
                view_.mouseTracking.KeepPointOnPageDots(doc, first, box.borderWidth, page.cx, page.cy);
                axis(far) = axis(first) + size;
            }
            r = {first.x, first.y, far.x, far.y};
            KeyMoveSetDots(across ? box.x : box.y, axis(first));
            ShiftRepeatPositions(doc, box.repeats.mode, across ? box.repeats.xs : box.repeats.ys,
                                 static_cast<int16_t>(signedStep));
            moved = true;
        },
        [&](CFormCircle& circle) {
            const PreviousStateScope previous(doc.Working.Of<CFormCircle>(), circle);
            const int32_t r = circle.radiusDots;
            POINT centre{circle.centreXDots, circle.centreYDots};
            axis(centre) += signedStep;
            // The clamp needs the circle's leading edge, not its centre, so the radius is added
            // for the test and removed afterwards. A centre at 950 with radius 40 and step 20 puts
            // the edge at 1010; clamped to 1000, it leaves the centre at 960.
            const int32_t toEdge = grows ? r : -r;
            POINT edge{centre.x + toEdge, centre.y + toEdge};
            view_.mouseTracking.KeepPointOnPageDots(doc, edge, circle.width, page.cx, page.cy);
            axis(centre) = axis(edge) - toEdge;
            circle.centreXDots = centre.x;
            circle.centreYDots = centre.y;
            KeyMoveSetDots(across ? circle.centreX : circle.centreY, axis(centre));
            ShiftRepeatPositions(doc, circle.repeats.mode, across ? circle.repeats.xs : circle.repeats.ys,
                                 static_cast<int16_t>(signedStep));
            moved = true;
        },
        [&](CFormPath& path) {
            // All points get the same shift in milli-dots, so the path keeps its shape.
            for (path_point& p : path.points)
                KeyMoveShiftValue(doc, across ? p.x : p.y, signedStep * kKeyMoveMilli);
            ShiftRepeatPositions(doc, path.repeats.mode, across ? path.repeats.xs : path.repeats.ys,
                                 static_cast<int16_t>(signedStep));
            moved = true;
        },
        // Texts and data boxes alike.
        [&](CFormText& text) {
            RECT& r = text.placedRect;
            // The part of the step that really takes effect, always counted as a positive
            // distance; the direction is put back when the anchor and the repeats are shifted.
            int32_t applied = s;
            if (!grows) {
                POINT first{r.left, r.top};
                axis(first) -= s;
                const POINT wanted = first;
                const int width = IsDataBoxKind(kind) ? GetObjectLineWidth(kind, object) : 0;
                // The clamp pushes the edge back, which shortens the step. With the left edge at 5
                // and a step of 10 the wanted position is -5; clamped to 0, it leaves 10 - 5 = 5.
                if (view_.mouseTracking.KeepPointOnPageDots(doc, first, width, page.cx, page.cy))
                    applied = s - (axis(first) - (across ? wanted.x : wanted.y));
                (across ? r.left : r.top) = axis(first);
            } else if (IsPlainTextKind(kind)) {
                POINT far{r.right, r.bottom};
                axis(far) += s;
                const POINT wanted = far;
                if (view_.mouseTracking.KeepPointOnPageDots(doc, far, 0, page.cx, page.cy))
                    applied = s + (axis(far) - (across ? wanted.x : wanted.y));
                (across ? r.right : r.bottom) = axis(far);
            } else {
                (across ? r.right : r.bottom) += s;
            }
            // The anchor moves by the clamped distance, not the full key step, so it does not run
            // ahead of the edge held on the page.
            KeyMoveShiftValue(doc, across ? text.x : text.y, (grows ? applied : -applied) * kKeyMoveMilli);
            if (IsDataBoxKind(kind)) {
                auto& box = static_cast<CFormDataBox&>(text);
                // The repeats of a data box move by the same clamped distance as its anchor, which
                // keeps their spacing to it.
                ShiftRepeatPositions(doc, box.repeatMode, across ? box.positionsAcross : box.positionsDown,
                                     static_cast<int16_t>(grows ? applied : -applied));
            }
            moved = true;
        },
        [&](CFormImage& image) {
            RECT& r = image.objectRect;
            POINT corner = grows ? POINT{r.right, r.bottom} : POINT{r.left, r.top};
            axis(corner) += signedStep;
            const POINT wanted = corner;
            // Signed here, unlike for texts, so one correction serves both directions: a step of
            // -10 from 5 wants -5, the clamp gives 0, and -10 + 5 leaves -5.
            int32_t applied = signedStep;
            // The position moves by what the clamp let through, so that the
            // image stays where its rectangle was clamped to.
            if (view_.mouseTracking.KeepPointOnPageDots(doc, corner, image.borderThickness, page.cx, page.cy))
                applied += axis(corner) - (across ? wanted.x : wanted.y);
            if (across) {
                r.left += applied;
                r.right += applied;
            } else {
                r.top += applied;
                r.bottom += applied;
            }
            KeyMoveShiftValue(doc, across ? image.xPos : image.yPos, applied * kKeyMoveMilli);
            moved = true;
        });
    if (!moved)
        return;
    if (RecheckObjectAfterEdit(*dc, doc, object, kind, true) != 0)
        return;
    if (TiedObjectsFollowEditsOfKind(kind))
        view_.editFinish.FollowEditedGeometry(doc, kind, object);
    view_.statusUpdates.ShowObjectGeometry(doc, kind, object);
    // No alignment guides are shown for paths.
    if (IsPathKind(kind))
        return;
    if (const RECT* shown = DisplayRectOf(object, kind)) {
        // The display rectangle is relative to the grid origin, so the origin is added to get the
        // place on the drawing that the guides are compared with.
        const RECT onDrawing{shown->left + doc.GridOriginDotsX, shown->top + doc.GridOriginDotsY,
                             shown->right + doc.GridOriginDotsX, shown->bottom + doc.GridOriginDotsY};
        view_.planes.ShowAlignmentGuides(*dc, doc, onDrawing);
    }
}

// Resizes the group's members one after another with the same key and step, then redraws the group
// feedback once with the new bounds.
void ViewKeyboard::ResizeGroupByKey(CDravikDoc& doc, UINT key, int count, UINT repeat)
{
    offPageAsked = false;
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    // The list is used directly, not as a copy, and walked from the end: a member removed by its
    // re-check then does not shift those still to come.
    for (int i = std::min(count, members.GetSize()) - 1; i >= 0; --i) {
        // Tested again on each pass, since the list may have become shorter than the index.
        if (i < members.GetSize())
            ResizeObjectByKey(doc, key, members[i].kind, members[i].object, repeat);
    }
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    view_.selection.DrawGroupSelectionFeedback(*dc, doc, true, true);
}

// Moves the members by one step each, skipping locked ones and, through MoveObjectByKey, attached
// ones.
void ViewKeyboard::MoveGroupByKey(CDravikDoc& doc, UINT key, int count, UINT repeat)
{
    offPageAsked = false;
    // Each member's move would otherwise update the geometry display. The flag has to be cleared
    // again after the loop, so no early return may be put in between.
    view_.statusUpdates.geometryDisplaySuppressed = true;
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    for (int i = std::min(count, members.GetSize()) - 1; i >= 0; --i) {
        // A member removed by its re-check shortens the list.
        if (i < members.GetSize() && !IsObjectLocked(members[i].kind, members[i].object))
            MoveObjectByKey(doc, key, members[i].kind, members[i].object, repeat);
    }
    view_.statusUpdates.geometryDisplaySuppressed = false;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    view_.selection.DrawGroupSelectionFeedback(*dc, doc, true, true);
}
