// Adding repeat instances where the user clicks, and removing selected
// ones; a step repeat that loses a middle instance becomes listed positions.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/ScopedGrid.h"
#include "job/JobEditingUtilities.h"
#include "platform/gdi/CDC.h"
#include "core/MilliDotsToDots.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "units/Length.h"

namespace {

// Adds a repeat instance at a click and deletes selected instances of an object. The exact and
// random modes list positions, while the even and staggered modes keep a step and a count; the
// count does not include the object itself. AddRepeatAtPoint first asks IsRepeatPointInside, then
// saves an undo snapshot, changes the lists or steps, and takes the instance back if the object no
// longer fits. DeleteSelectedRepeats works from the highest index down. Both lower the count
// before they call RemoveRepeat, which relies on that.
constexpr uint16_t kRepeatOfObjectItself = 0xFFFF;

// Null means that the object cannot take repeats by clicking. RemoveRepeat dereferences the result
// unchecked, so its callers must have tested it.
FormRepeats* RepeatsOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? behaviour->ClickRepeats(*object) : nullptr;
}

// The position the repeats count from (internal units, grid-relative).
POINT ReferenceOf(CDravikDoc& doc, CObject* object, int kind)
{
    // Its first anchor point: the line's start, the box's corner, the
    // circle's centre, the path's first point.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->ClickRepeats(*object))
        return {};
    return AnchorPointOf(doc, *behaviour, *object);
}

uint32_t RepeatUnitOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->RepeatUnit(*object) : 0;
}

// The value is resolved to internal units first, so that the shift is added on the same scale.
void MoveValueBy(CDravikDoc& doc, value_unit& value, int32_t by) { SetPlainValue(value, ResolveValueUnit(doc, value) + by); }

// The whole object moved, its bounds recomputed.
void MoveRepeatedObject(CDravikDoc& doc, CObject* object, int kind, int32_t dx, int32_t dy)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->ClickRepeats(*object))
        return;
    behaviour->VisitAnchor(*object, [&](value_unit& value, PositionAxis axis) {
        MoveValueBy(doc, value, axis == PositionAxis::X ? dx : dy);
    });
    RecomputeMemberBounds(doc, object, kind);
}

// Whether the first instance goes down (1) or across (0) from the object.
int ChooseRepeatDirection(CDravikDoc& doc, CObject* object, int kind, POINT point)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour)
        return 0;
    return behaviour->RepeatDirectionAt(doc, *object, {MilliDotsToDots(point.x), MilliDotsToDots(point.y)});
}

// Compares resolved values for equality, so a position one internal unit away counts as a
// different one.
bool ListHolds(CDravikDoc& doc, const OCArray<value_unit>& list, int32_t value)
{
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        if (ResolveValueUnit(doc, list[i]) == value)
            return true;
    }
    return false;
}

// Steps become the positions of the instances (count + 1 of them: the
// count has already lost the instance being taken away).
void ConvertStepsToPositions(CDravikDoc& doc, CDravikView& view, FormRepeats& repeats, POINT reference, uint32_t unit)
{
    if (repeats.mode != RepeatEven && repeats.mode != RepeatStaggered)
        return;
    const bool both = repeats.mode == RepeatStaggered;
    // Staggered steps run both ways and need both lists, so they become random; even steps become
    // exact with one list.
    repeats.mode = both ? RepeatRandom : RepeatExact;
    // The view's mode follows the object, so that the next click adds a listed position and not
    // another step.
    view.repeatMode = repeats.mode;
    const int32_t stepX = ResolveValueUnit(doc, repeats.stepX);
    const int32_t stepY = ResolveValueUnit(doc, repeats.stepY);
    // The reference is taken to whole dots before the steps are added.
    const int32_t atX = Length::FromDots(MilliDotsToDots(reference.x)).MilliDots();
    const int32_t atY = Length::FromDots(MilliDotsToDots(reference.y)).MilliDots();
    repeats.xs.RemoveAll();
    repeats.ys.RemoveAll();
    // If 4 instances were there, the count is now 3 and k runs from 1 to 4. With a reference of
    // 1000 and a step of 500 the list becomes 1500, 2000, 2500, 3000, and RemoveRepeat then takes
    // out the deleted entry.
    for (int k = 1; k <= repeats.count + 1; ++k) {
        if (both || repeats.AlongX())
            repeats.xs.Add(value_unit::Resolved(atX + k * stepX, unit));
        if (both || !repeats.AlongX())
            repeats.ys.Add(value_unit::Resolved(atY + k * stepY, unit));
    }
}

// Instance `index` is gone (the count says so already); -1: the first
// instance takes the object's place.
void RemoveRepeat(CDravikDoc& doc, CObject* object, int kind, int index)
{
    FormRepeats& repeats = *RepeatsOf(object, kind);
    // Read before the object moves, since the shift is measured from the old place.
    const POINT reference = ReferenceOf(doc, object, kind);
    if (index < 0) {
        POINT by{};
        switch (repeats.mode) {
        case RepeatExact: {
            OCArray<value_unit>& list = repeats.AlongX() ? repeats.xs : repeats.ys;
            if (list.IsEmpty())
                break;
            // An object at 1000 with positions 3000 and 5000 moves by 2000 to 3000, and the list
            // keeps 5000. Listed positions are absolute, so the remaining instances stay where
            // they are.
            const int32_t first = ResolveValueUnit(doc, list[0]);
            (repeats.AlongX() ? by.x : by.y) = first - (repeats.AlongX() ? reference.x : reference.y);
            list.RemoveAt(0);
            break;
        }
        case RepeatEven:
            (repeats.AlongX() ? by.x : by.y) = ResolveValueUnit(doc, repeats.AlongX() ? repeats.stepX : repeats.stepY);
            break;
        case RepeatRandom:
            // A random position is a pair; if either list is empty, the object is not moved.
            if (repeats.xs.IsEmpty() || repeats.ys.IsEmpty())
                break;
            by = {ResolveValueUnit(doc, repeats.xs[0]) - reference.x, ResolveValueUnit(doc, repeats.ys[0]) - reference.y};
            repeats.xs.RemoveAt(0);
            repeats.ys.RemoveAt(0);
            break;
        case RepeatStaggered: by = {ResolveValueUnit(doc, repeats.stepX), ResolveValueUnit(doc, repeats.stepY)}; break;
        default: break;
        }
        MoveRepeatedObject(doc, object, kind, by.x, by.y);
    } else if (repeats.mode == RepeatExact) {
        // The step modes have no branch for an index of 0 or more: lowering the count has already
        // dropped their last instance.
        OCArray<value_unit>& list = repeats.AlongX() ? repeats.xs : repeats.ys;
        if (index < list.GetSize())
            list.RemoveAt(index);
    } else if (repeats.mode == RepeatRandom) {
        // Both lists lose the same index, which keeps each x with its own y.
        if (index < repeats.xs.GetSize())
            repeats.xs.RemoveAt(index);
        if (index < repeats.ys.GetSize())
            repeats.ys.RemoveAt(index);
    }
    // The lists go only after the object has taken its first instance's place.
    if (repeats.count == 0) {
        repeats.xs.RemoveAll();
        repeats.ys.RemoveAll();
    }
    RecomputeMemberBounds(doc, object, kind);
}


// The object measured again for the page: 1 when it no longer fits.
int NormalizeRepeatedObject(CDravikDoc& doc, CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->ClickRepeats(*object))
        return 0;
    return behaviour->FitBounds(doc, *object, BoundsPass::Moved);
}

RepeatCover RepeatExtentOf(CDravikDoc& doc, CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->RepeatCoverOf(doc, *object) : RepeatCover{};
}

}  // namespace

// Works out where the next instance would land, then tests the two opposite corners of the area it
// would cover. AddRepeatAtPoint calls this before it changes anything.
bool ViewSelection::IsRepeatPointInside(CDravikDoc& doc, POINT point)
{
    FormRepeats* repeats = view_.selectedObject ? RepeatsOf(view_.selectedObject, view_.selectedKind) : nullptr;
    POINT corner = point;
    RepeatCover extent;
    // Kept in an optional outside the block so that the object's grid is still in force when the
    // grid origin is read further down.
    std::optional<ScopedGrid> grid;
    if (repeats) {
        grid.emplace(doc, GridNumberOf(view_.selectedObject, view_.selectedKind));
        const POINT reference = ReferenceOf(doc, view_.selectedObject, view_.selectedKind);
        extent = RepeatExtentOf(doc, view_.selectedObject, view_.selectedKind);
        // The first instance of a step repeat sets the step from the click.
        const bool first = repeats->count == 0;
        const bool alongX = first ? ChooseRepeatDirection(doc, view_.selectedObject, view_.selectedKind, point) == 0
                                  : repeats->AlongX();
        // The new instance is one step past the last. With a count of 2, a reference of 1000 and a
        // step of 500 it lands at 1000 + 3 * 500 = 2500, wherever the click was. For the first
        // instance the step is the distance to the click, so it lands on the click.
        const int32_t steps = repeats->count + 1;
        const POINT step = first ? POINT{point.x - reference.x, point.y - reference.y}
                                 : POINT{ResolveValueUnit(doc, repeats->stepX), ResolveValueUnit(doc, repeats->stepY)};
        switch (view_.repeatMode) {
        case RepeatExact: corner = alongX ? POINT{point.x, reference.y} : POINT{reference.x, point.y}; break;
        case RepeatEven:
            corner = reference;
            (alongX ? corner.x : corner.y) += steps * (alongX ? step.x : step.y);
            break;
        case RepeatRandom: corner = point; break;
        case RepeatStaggered: corner = {reference.x + steps * step.x, reference.y + steps * step.y}; break;
        default: corner = reference; break;
        }
        // So far corner is the instance's anchor; start leads from there to the corner of the
        // covered area.
        corner.x += extent.start.x;
        corner.y += extent.start.y;
    }
    const SIZE page = view_.mouseTracking.TrackingPageExtent(doc);
    // With repeats the coordinates are relative to the grid and need its origin to become page
    // positions; a bare click is tested without it.
    const POINT origin{repeats ? doc.GridOriginDotsX : 0, repeats ? doc.GridOriginDotsY : 0};
    for (const POINT at : {corner, POINT{corner.x + extent.size.x, corner.y + extent.size.y}}) {
        POINT dots{MilliDotsToDots(at.x) + origin.x, MilliDotsToDots(at.y) + origin.y};
        if (view_.mouseTracking.KeepPointOnPageDots(doc, dots, extent.margin, page.cx, page.cy))
            return false;
    }
    return true;
}

void ViewSelection::AddRepeatAtPoint(CDravikDoc& doc, POINT point)
{
    FormRepeats* repeats = RepeatsOf(view_.selectedObject, view_.selectedKind);
    if (!view_.selectedObject || !repeats)
        return;
    // Checked ahead of the snapshot, so a refused click leaves no undo step.
    if (!IsRepeatPointInside(doc, point))
        return;
    // Remembered before the snapshot, so that the rollback at the end can return to this level.
    const int16_t savedLevel = doc.UndoLevel;
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    const POINT reference = ReferenceOf(doc, view_.selectedObject, view_.selectedKind);
    const uint32_t unit = RepeatUnitOf(view_.selectedObject, view_.selectedKind);
    const bool first = repeats->count == 0;
    const auto chooseAxis = [&] {
        repeatDirection = ChooseRepeatDirection(doc, view_.selectedObject, view_.selectedKind, point);
        repeats->axis = repeatDirection;
    };
    switch (view_.repeatMode) {
    case RepeatExact: {
        // The axis must be settled first, because AlongX decides which coordinate and which list
        // are used below.
        if (first)
            chooseAxis();
        repeats->mode = view_.repeatMode;
        const int32_t along = repeats->AlongX() ? point.x : point.y;
        OCArray<value_unit>& list = repeats->AlongX() ? repeats->xs : repeats->ys;
        if (ListHolds(doc, list, along))
            return;
        // The count and the list grow together, as an exact repeat holds one entry for each
        // instance.
        ++repeats->count;
        list.Add(value_unit::Resolved(along, unit));
        break;
    }
    case RepeatEven:
        ++repeats->count;
        // The first click fixes the step and the axis; later clicks raise the count. An object at
        // 1000 and a first click at 1500 give a step of 500, so the next instance stands at 2000.
        if (first) {
            repeats->mode = view_.repeatMode;
            chooseAxis();
            if (repeats->AlongX())
                repeats->stepX = value_unit::Resolved(point.x - reference.x, unit);
            else
                repeats->stepY = value_unit::Resolved(point.y - reference.y, unit);
        }
        break;
    case RepeatRandom:
        if (ListHolds(doc, repeats->xs, point.x) && ListHolds(doc, repeats->ys, point.y))
            return;
        ++repeats->count;
        repeats->mode = view_.repeatMode;
        repeats->xs.Add(value_unit::Resolved(point.x, unit));
        repeats->ys.Add(value_unit::Resolved(point.y, unit));
        break;
    case RepeatStaggered:
        ++repeats->count;
        if (first) {
            repeats->mode = view_.repeatMode;
            // Axis 2 stands for both directions at once, unlike 0 (across) and 1 (down).
            repeats->axis = repeatDirection = 2;
            repeats->stepX = value_unit::Resolved(point.x - reference.x, unit);
            repeats->stepY = value_unit::Resolved(point.y - reference.y, unit);
        }
        break;
    default: return;
    }
    doc.SetModifiedFlag();
    if (NormalizeRepeatedObject(doc, view_.selectedObject, view_.selectedKind) == 1) {
        // It no longer fits: the new instance and its undo step go again.
        --repeats->count;
        // The lowered count is the index of the instance just added: with 3 instances it drops to
        // 2, the last entry.
        RemoveRepeat(doc, view_.selectedObject, view_.selectedKind, repeats->count);
        RollBackUndoLevels(doc, doc.UndoLevel, savedLevel, 0, 0, {});
    }
}

// Returns 0 when there is no repeat selection or the object cannot repeat, otherwise 1, even if no
// instance was removed.
int ViewSelection::DeleteSelectedRepeats(CDravikDoc& doc, CObject* object, int kind)
{
    FormRepeats* repeats = RepeatsOf(object, kind);
    if (view_.selectedRepeats.empty() || !repeats)
        return 0;
    // The object itself (0xFFFF) comes first, then the instances in order.
    std::vector<int> indices;
    // As -1 the object sorts below instance 0; left as 0xFFFF it would sort last and be handled
    // first.
    for (const uint16_t entry : view_.selectedRepeats)
        indices.push_back(entry == kRepeatOfObjectItself ? -1 : entry);
    std::sort(indices.begin(), indices.end());
    const uint32_t unit = RepeatUnitOf(object, kind);
    int i = static_cast<int>(indices.size()) - 1;
    bool removed = false;
    // Steps can lose instances at the end without a change of mode. With a count of 4 and
    // instances 1 and 3 selected, instance 3 goes by lowering the count to 3. Instance 1 lowers it
    // to 2 but lies in the middle, so three positions are listed and entry 1 is removed.
    while (i >= 0 && (repeats->mode == RepeatEven || repeats->mode == RepeatStaggered) && repeats->count > 0) {
        const int index = indices[static_cast<size_t>(i--)];
        --repeats->count;
        removed = true;
        if (index >= repeats->count)
            continue;  // the last instance: the step stays
        ConvertStepsToPositions(doc, view_, *repeats, ReferenceOf(doc, object, kind), unit);
        RemoveRepeat(doc, object, kind, index);
        break;
    }
    // Going down, a removal does not shift the indices still to come. The loop ends when the count
    // reaches 0, so if the object and all its instances are selected, the object itself remains.
    for (; i >= 0 && repeats->count > 0; --i) {
        --repeats->count;
        RemoveRepeat(doc, object, kind, indices[static_cast<size_t>(i)]);
        removed = true;
    }
    if (removed)
        RecomputeMemberBounds(doc, object, kind);
    if (const RECT* rect = DisplayRectOf(object, kind)) {
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.InvalidateObjectRect(dc, rect);
    }
    // The stored indices no longer match the instances that are left.
    view_.selectedRepeats.clear();
    if (removed)
        doc.SetModifiedFlag();
    return 1;
}
