// Adding repeat instances where the user clicks, and removing selected
// ones; a step repeat that loses a middle instance becomes listed positions.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "model/ScopedGrid.h"
#include "job/JobEditingUtilities.h"
#include "platform/gdi/CDC.h"
#include "core/MilliDotsToDots.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"

namespace {

// Marks the object itself in selectedRepeats. DeleteSelectedRepeats turns it into -1, which sorts
// ahead of instance 0.
constexpr uint16_t kRepeatOfObjectItself = 0xFFFF;

// Returns a pointer into the object, or null for kinds that cannot repeat. RemoveRepeat uses the
// result untested, so its callers must have ruled out those kinds first.
FormRepeats* RepeatsOf(CObject* object, int kind)
{
    switch (kind) {
    case KindLine: return &static_cast<CFormLine*>(object)->repeats;
    case KindBox: return &static_cast<CFormBox*>(object)->repeats;
    case KindCircle: return &static_cast<CFormCircle*>(object)->repeats;
    case KindPath: return &static_cast<CFormPath*>(object)->repeats;
    default: return nullptr;
    }
}

// The position the repeats count from (internal units, grid-relative).
POINT ReferenceOf(CDravikDoc& doc, CObject* object, int kind)
{
    switch (kind) {
    case KindLine: {
        const auto& line = *static_cast<CFormLine*>(object);
        return {ResolveValueUnit(doc, line.x1), ResolveValueUnit(doc, line.y1)};
    }
    case KindBox: {
        const auto& box = *static_cast<CFormBox*>(object);
        return {ResolveValueUnit(doc, box.x), ResolveValueUnit(doc, box.y)};
    }
    case KindCircle: {
        const auto& circle = *static_cast<CFormCircle*>(object);
        return {ResolveValueUnit(doc, circle.centreX), ResolveValueUnit(doc, circle.centreY)};
    }
    case KindPath: {
        const auto& path = *static_cast<CFormPath*>(object);
        // A path counts from its first point; without points the reference falls back to 0, 0.
        if (path.points.empty())
            return {};
        return {ResolveValueUnit(doc, path.points[0].x), ResolveValueUnit(doc, path.points[0].y)};
    }
    default: return {};
    }
}

// New positions and steps are stored in the unit of the object's own x value. Paths have no case
// here and get unit 0.
uint32_t RepeatUnitOf(CObject* object, int kind)
{
    switch (kind) {
    case KindLine: return static_cast<CFormLine*>(object)->x1.Unit();
    case KindBox: return static_cast<CFormBox*>(object)->x.Unit();
    case KindCircle: return static_cast<CFormCircle*>(object)->centreX.Unit();
    default: return 0;
    }
}

// The value is resolved first because the offset is in internal units, whatever unit the value is
// held in.
void MoveValueBy(CDravikDoc& doc, value_unit& value, int32_t by) { SetPlainValue(value, ResolveValueUnit(doc, value) + by); }

// The whole object moved, its bounds recomputed.
void MoveRepeatedObject(CDravikDoc& doc, CObject* object, int kind, int32_t dx, int32_t dy)
{
    switch (kind) {
    case KindLine: {
        // Both ends get the same offset, which keeps the line's length and slope.
        auto& line = *static_cast<CFormLine*>(object);
        MoveValueBy(doc, line.x1, dx);
        MoveValueBy(doc, line.x2, dx);
        MoveValueBy(doc, line.y1, dy);
        MoveValueBy(doc, line.y2, dy);
        break;
    }
    // Width and height are separate values, so moving the corner moves the whole box.
    case KindBox: {
        auto& box = *static_cast<CFormBox*>(object);
        MoveValueBy(doc, box.x, dx);
        MoveValueBy(doc, box.y, dy);
        break;
    }
    case KindCircle: {
        auto& circle = *static_cast<CFormCircle*>(object);
        MoveValueBy(doc, circle.centreX, dx);
        MoveValueBy(doc, circle.centreY, dy);
        break;
    }
    case KindPath:
        for (path_point& p : static_cast<CFormPath*>(object)->points) {
            MoveValueBy(doc, p.x, dx);
            MoveValueBy(doc, p.y, dy);
        }
        break;
    default: return;
    }
    RecomputeMemberBounds(doc, object, kind);
}

// Whether the first instance goes down (1) or across (0) from the object.
int ChooseRepeatDirection(CDravikDoc& doc, CObject* object, int kind, POINT point)
{
    // The click arrives in milli-dots, while the rectangles and line ends it is compared with are
    // in dots.
    const POINT p{MilliDotsToDots(point.x), MilliDotsToDots(point.y)};
    // A tall or square rectangle repeats down when the click is above or below it, otherwise
    // across. A wide one repeats down when the click is within its width, otherwise across. For a
    // click at 150, 200, a rectangle at the origin 50 wide and 100 high gives 1, while one 100
    // wide and 50 high gives 0.
    const auto byRect = [&](const RECT& r) {
        const bool insideX = p.x >= r.left && p.x <= r.right;
        if (r.bottom - r.top >= r.right - r.left)
            return (p.y < r.top || p.y > r.bottom) ? 1 : 0;
        return insideX ? 1 : 0;
    };
    switch (kind) {
    case KindLine: {
        const auto& line = *static_cast<CFormLine*>(object);
        const int x1 = std::min(line.startXDots, line.endXDots), x2 = std::max(line.startXDots, line.endXDots);
        const int y1 = std::min(line.startYDots, line.endYDots), y2 = std::max(line.startYDots, line.endYDots);
        if (line.orientation == CFormLine::Horizontal) {
            if (p.x >= x1 && p.x <= x2)
                return 1;
            // Past the ends, the larger distance decides. For a line from x 100 to 300 at y 50, a
            // click at 340, 120 is 40 past the end and 70 below, so the repeat goes down; at 400,
            // 120 it is 100 past the end and the repeat goes across.
            const int alongX = std::min(std::abs(p.x - x1), std::abs(p.x - x2));
            return std::abs(p.y - line.startYDots) > alongX ? 1 : 0;
        }
        if (line.orientation == CFormLine::Vertical) {
            if (p.y >= y1 && p.y <= y2)
                return 0;
            const int alongY = std::min(std::abs(p.y - y1), std::abs(p.y - y2));
            // The mirror case of the horizontal line, except for ties: equal distances go down
            // here and across there.
            return alongY >= std::abs(p.x - line.startXDots) ? 1 : 0;
        }
        // A slanted line is judged from its start point alone, with equal distances going down.
        return std::abs(p.y - line.startYDots) >= std::abs(p.x - line.startXDots) ? 1 : 0;
    }
    case KindBox: return byRect(static_cast<CFormBox*>(object)->objectRect);
    case KindPath: {
        const auto bounds = PathPointBounds(doc, *static_cast<CFormPath*>(object));
        // A path without bounds has nothing to compare with and repeats across.
        return bounds ? byRect(*bounds) : 0;
    }
    case KindCircle: {
        const auto& circle = *static_cast<CFormCircle*>(object);
        return std::abs(p.y - circle.centreYDots) >= std::abs(p.x - circle.centreXDots) ? 1 : 0;
    }
    default: return 0;
    }
}

// Compares resolved values, so the same position stored in another unit is found as well. The
// match must be exact.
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
    // The other modes already hold lists of positions and are left untouched.
    if (repeats.mode != RepeatEven && repeats.mode != RepeatStaggered)
        return;
    // A staggered repeat advances on both axes and needs paired lists (RepeatRandom); an even one
    // needs a list for its own axis (RepeatExact).
    const bool both = repeats.mode == RepeatStaggered;
    repeats.mode = both ? RepeatRandom : RepeatExact;
    // The view's mode must follow, since the next click adds an instance according to the view's
    // mode and not the object's.
    view.repeatMode = repeats.mode;
    const int32_t stepX = ResolveValueUnit(doc, repeats.stepX);
    const int32_t stepY = ResolveValueUnit(doc, repeats.stepY);
    // The positions count from the reference brought to a whole dot, while the steps are added
    // unrounded.
    const int32_t atX = MilliDotsToDots(reference.x) * 1000;
    const int32_t atY = MilliDotsToDots(reference.y) * 1000;
    repeats.xs.RemoveAll();
    repeats.ys.RemoveAll();
    // With three instances and one being removed, count is already 2, so k runs from 1 to 3. A
    // reference of 10000 and a step of 5000 give 15000, 20000 and 25000, and RemoveRepeat then
    // takes out the one at the removed index.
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
    // Read before the object moves, because the offset to the first instance is measured from the
    // old place.
    const POINT reference = ReferenceOf(doc, object, kind);
    if (index < 0) {
        POINT by{};
        switch (repeats.mode) {
        case RepeatExact: {
            OCArray<value_unit>& list = repeats.AlongX() ? repeats.xs : repeats.ys;
            if (list.IsEmpty())
                break;
            // Listed positions are absolute within the grid, so the offset is their difference
            // from the reference. With the reference at 1000 and the list 4000, 9000, the object
            // moves by 3000 and 9000 remains as its one instance. The other axis keeps an offset
            // of 0.
            const int32_t first = ResolveValueUnit(doc, list[0]);
            (repeats.AlongX() ? by.x : by.y) = first - (repeats.AlongX() ? reference.x : reference.y);
            list.RemoveAt(0);
            break;
        }
        case RepeatEven:
            (repeats.AlongX() ? by.x : by.y) = ResolveValueUnit(doc, repeats.AlongX() ? repeats.stepX : repeats.stepY);
            break;
        case RepeatRandom:
            // An entry of xs and the entry of ys at the same index form one position, so both
            // lists are needed and both lose their first entry.
            if (repeats.xs.IsEmpty() || repeats.ys.IsEmpty())
                break;
            by = {ResolveValueUnit(doc, repeats.xs[0]) - reference.x, ResolveValueUnit(doc, repeats.ys[0]) - reference.y};
            repeats.xs.RemoveAt(0);
            repeats.ys.RemoveAt(0);
            break;
        case RepeatStaggered: by = {ResolveValueUnit(doc, repeats.stepX), ResolveValueUnit(doc, repeats.stepY)}; break;
        default: break;
        }
        // With an empty list the offset is still 0, 0, and the object stays where it is.
        MoveRepeatedObject(doc, object, kind, by.x, by.y);
    } else if (repeats.mode == RepeatExact) {
        // For an existing instance, the listed modes drop its entry. Step modes have no entries:
        // the count lowered by the caller already takes away their last instance.
        OCArray<value_unit>& list = repeats.AlongX() ? repeats.xs : repeats.ys;
        if (index < list.GetSize())
            list.RemoveAt(index);
    } else if (repeats.mode == RepeatRandom) {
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
    // The repeats have changed even where the object itself did not move, so the bounds are
    // computed again.
    RecomputeMemberBounds(doc, object, kind);
}


// The object measured again for the page: 1 when it no longer fits.
int NormalizeRepeatedObject(CDravikDoc& doc, CObject* object, int kind)
{
    switch (kind) {
    case KindLine: {
        auto& line = *static_cast<CFormLine*>(object);
        line.CalcBounds(doc);
        return line.NormalizeBounds(doc, false);
    }
    case KindBox: {
        auto& box = *static_cast<CFormBox*>(object);
        box.CalcBounds(doc);
        return box.NormalizeBounds(doc, false);
    }
    case KindCircle: {
        auto& circle = *static_cast<CFormCircle*>(object);
        circle.CalcBounds(doc);
        return circle.NormalizeBounds(doc, false);
    }
    case KindPath: return static_cast<CFormPath*>(object)->NormalizeBounds(doc, false);
    default: return 0;
    }
}

// What one instance covers from its reference point (internal units), and
// the pen the page test leaves room for (dots).
struct RepeatExtent {
    // Offset from the reference point to the corner of the covered area. Paths alone set it,
    // because their first point need not be the top-left of their hull.
    POINT start{};
    POINT size{};
    // This default applies when no repeatable object is selected and for a path without points;
    // otherwise the object's own line or border width replaces it.
    int margin = 4;
};

RepeatExtent RepeatExtentOf(CDravikDoc& doc, CObject* object, int kind)
{
    RepeatExtent extent;
    switch (kind) {
    case KindLine: {
        const auto& line = *static_cast<CFormLine*>(object);
        const int32_t dx = ResolveValueUnit(doc, line.x2) - ResolveValueUnit(doc, line.x1);
        const int32_t dy = ResolveValueUnit(doc, line.y2) - ResolveValueUnit(doc, line.y1);
        // The size across a horizontal or vertical line is forced to 0, even if its stored ends
        // differ slightly. The other size may be negative when the second end comes first on the
        // page.
        extent.size = {line.orientation == CFormLine::Vertical ? 0 : dx,
                       line.orientation == CFormLine::Horizontal ? 0 : dy};
        extent.margin = line.width;
        break;
    }
    case KindBox: {
        const auto& box = *static_cast<CFormBox*>(object);
        extent.size = {ResolveValueUnit(doc, box.width), ResolveValueUnit(doc, box.height)};
        extent.margin = box.borderWidth;
        break;
    }
    case KindCircle: {
        // The diameter counted from the centre, as the page test has always taken it.
        const auto& circle = *static_cast<CFormCircle*>(object);
        const int32_t diameter = 2 * ResolveValueUnit(doc, circle.radius);
        extent.size = {diameter, diameter};
        extent.margin = circle.width;
        break;
    }
    case KindPath: {
        const auto& path = *static_cast<CFormPath*>(object);
        if (path.points.empty())
            break;
        const POINT first{ResolveValueUnit(doc, path.points[0].x), ResolveValueUnit(doc, path.points[0].y)};
        // Starts as the first point alone and not as 0, 0, which would stretch the hull to the
        // grid origin.
        RECT hull{first.x, first.y, first.x, first.y};
        for (const path_point& p : path.points) {
            const int32_t x = ResolveValueUnit(doc, p.x);
            const int32_t y = ResolveValueUnit(doc, p.y);
            hull = {std::min<int32_t>(hull.left, x), std::min<int32_t>(hull.top, y), std::max<int32_t>(hull.right, x),
                    std::max<int32_t>(hull.bottom, y)};
        }
        // The hull is placed where the first point goes.
        extent.start = {hull.left - first.x, hull.top - first.y};
        // For points 50, 50 then 20, 80 then 90, 50 the hull runs from 20, 50 to 90, 80, so start
        // is -30, 0 and size is 70, 30.
        extent.size = {hull.right - hull.left, hull.bottom - hull.top};
        extent.margin = path.width;
        break;
    }
    default: break;
    }
    return extent;
}

}  // namespace

// Works out where the next instance would lie and tests two opposite corners of it against the
// page, changing nothing in the repeats. Without a repeatable object it tests the point itself.
// AddRepeatAtPoint calls this before it takes its undo snapshot.
bool CDravikView::IsRepeatPointInside(CDravikDoc& doc, POINT point)
{
    FormRepeats* repeats = selectedObject ? RepeatsOf(selectedObject, selectedKind) : nullptr;
    POINT corner = point;
    RepeatExtent extent;
    // An optional lets the grid be set for an object alone yet stay in force to the end of the
    // method, where the grid origin is read.
    std::optional<ScopedGrid> grid;
    if (repeats) {
        grid.emplace(doc, GridNumberOf(selectedObject, selectedKind));
        const POINT reference = ReferenceOf(doc, selectedObject, selectedKind);
        extent = RepeatExtentOf(doc, selectedObject, selectedKind);
        // The first instance of a step repeat sets the step from the click.
        const bool first = repeats->count == 0;
        // Before the first instance the object's axis has not been chosen for this click, so it is
        // derived here as AddRepeatAtPoint will do.
        const bool alongX = first ? ChooseRepeatDirection(doc, selectedObject, selectedKind, point) == 0
                                  : repeats->AlongX();
        // The instance to be added is number count + 1, counted in steps from the object.
        const int32_t steps = repeats->count + 1;
        // Once a step exists, the click no longer affects where a step repeat puts its next
        // instance.
        const POINT step = first ? POINT{point.x - reference.x, point.y - reference.y}
                                 : POINT{ResolveValueUnit(doc, repeats->stepX), ResolveValueUnit(doc, repeats->stepY)};
        switch (repeatMode) {
        // One coordinate follows the click, the other stays level with the object.
        case RepeatExact: corner = alongX ? POINT{point.x, reference.y} : POINT{reference.x, point.y}; break;
        case RepeatEven:
            // With the reference at 10000, a step of 5000 and two instances present, the next one
            // lands at 10000 + 3 * 5000 = 25000 along the axis.
            corner = reference;
            (alongX ? corner.x : corner.y) += steps * (alongX ? step.x : step.y);
            break;
        case RepeatRandom: corner = point; break;
        case RepeatStaggered: corner = {reference.x + steps * step.x, reference.y + steps * step.y}; break;
        default: corner = reference; break;
        }
        corner.x += extent.start.x;
        corner.y += extent.start.y;
    }
    const SIZE page = TrackingPageExtent(doc);
    // The position of an object's instance is relative to its grid, so the grid origin is added in
    // dots; a bare point is tested without it.
    const POINT origin{repeats ? doc.GridOriginDotsX : 0, repeats ? doc.GridOriginDotsY : 0};
    for (const POINT at : {corner, POINT{corner.x + extent.size.x, corner.y + extent.size.y}}) {
        POINT dots{MilliDotsToDots(at.x) + origin.x, MilliDotsToDots(at.y) + origin.y};
        // A single corner reported off the page, with the pen margin counted in, refuses the
        // instance.
        if (KeepPointOnPageDots(doc, dots, extent.margin, page.cx, page.cy))
            return false;
    }
    return true;
}

void CDravikView::AddRepeatAtPoint(CDravikDoc& doc, POINT point)
{
    FormRepeats* repeats = RepeatsOf(selectedObject, selectedKind);
    if (!selectedObject || !repeats)
        return;
    // Tested before the snapshot, so a refused click leaves no undo step.
    if (!IsRepeatPointInside(doc, point))
        return;
    // Read before the snapshot raises it; this is the level to return to if the new instance turns
    // out not to fit.
    const int16_t savedLevel = doc.UndoLevel;
    SaveUndoSnapshot(doc, true, true, false);
    const POINT reference = ReferenceOf(doc, selectedObject, selectedKind);
    const uint32_t unit = RepeatUnitOf(selectedObject, selectedKind);
    const bool first = repeats->count == 0;
    // Stores the direction in the view and in the object together, so that they agree.
    const auto chooseAxis = [&] {
        repeatDirection = ChooseRepeatDirection(doc, selectedObject, selectedKind, point);
        repeats->axis = repeatDirection;
    };
    switch (repeatMode) {
    case RepeatExact: {
        // The axis is fixed by the first instance. It must be set before the lines below ask
        // AlongX which coordinate and which list to use.
        if (first)
            chooseAxis();
        repeats->mode = repeatMode;
        const int32_t along = repeats->AlongX() ? point.x : point.y;
        OCArray<value_unit>& list = repeats->AlongX() ? repeats->xs : repeats->ys;
        // A position already in the list is not added a second time.
        if (ListHolds(doc, list, along))
            return;
        ++repeats->count;
        list.Add(value_unit::Resolved(along, unit));
        break;
    }
    case RepeatEven:
        ++repeats->count;
        // The first click sets axis and step; later ones just raise the count. With the reference
        // at 1000, a click at 4000 makes the step 3000, and the next click adds an instance at
        // 7000 wherever it falls.
        if (first) {
            repeats->mode = repeatMode;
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
        repeats->mode = repeatMode;
        repeats->xs.Add(value_unit::Resolved(point.x, unit));
        repeats->ys.Add(value_unit::Resolved(point.y, unit));
        break;
    case RepeatStaggered:
        ++repeats->count;
        if (first) {
            repeats->mode = repeatMode;
            // Axis 2 is neither across (0) nor down (1): a staggered repeat advances by both steps
            // at once.
            repeats->axis = repeatDirection = 2;
            repeats->stepX = value_unit::Resolved(point.x - reference.x, unit);
            repeats->stepY = value_unit::Resolved(point.y - reference.y, unit);
        }
        break;
    default: return;
    }
    doc.SetModifiedFlag();
    // The earlier test used a predicted rectangle; this one measures the object with the new
    // instance already in place.
    if (NormalizeRepeatedObject(doc, selectedObject, selectedKind) == 1) {
        // It no longer fits: the new instance and its undo step go again.
        --repeats->count;
        // RemoveRepeat expects the count to be lowered already. The lowered count is then also the
        // index of the entry just appended; in the step modes the lower count alone removes the
        // instance.
        RemoveRepeat(doc, selectedObject, selectedKind, repeats->count);
        RollBackUndoLevels(doc, doc.UndoLevel, savedLevel, 0, 0, {});
    }
}

// Returns 0 when there is nothing to do here, because no instance is selected or the kind cannot
// repeat, and 1 otherwise.
int CDravikView::DeleteSelectedRepeats(CDravikDoc& doc, CObject* object, int kind)
{
    FormRepeats* repeats = RepeatsOf(object, kind);
    if (selectedRepeats.empty() || !repeats)
        return 0;
    // The object itself (0xFFFF) comes first, then the instances in order.
    std::vector<int> indices;
    for (const uint16_t entry : selectedRepeats)
        indices.push_back(entry == kRepeatOfObjectItself ? -1 : entry);
    // Sorted so that the loops can work from the highest index down, which keeps the remaining
    // indices valid. The selection 0xFFFF, 3, 1 becomes -1, 1, 3 and is handled as 3, 1, -1.
    std::sort(indices.begin(), indices.end());
    const uint32_t unit = RepeatUnitOf(object, kind);
    int i = static_cast<int>(indices.size()) - 1;
    bool removed = false;
    // While instances go from the end, a step repeat can stay one. With four instances and 3 and 1
    // selected, index 3 just lowers the count to 3. Index 1 then lowers it to 2 and lies in the
    // middle, so the three positions are listed and the one at index 1 is dropped.
    while (i >= 0 && (repeats->mode == RepeatEven || repeats->mode == RepeatStaggered) && repeats->count > 0) {
        const int index = indices[static_cast<size_t>(i--)];
        --repeats->count;
        removed = true;
        if (index >= repeats->count)
            continue;  // the last instance: the step stays
        // A single step cannot express a gap, so the repeat must become a list before the instance
        // is taken out.
        ConvertStepsToPositions(doc, *this, *repeats, ReferenceOf(doc, object, kind), unit);
        RemoveRepeat(doc, object, kind, index);
        break;
    }
    // The rest of the selection is taken from the lists. The loop stops at a count of 0, so when
    // every instance has gone the object itself stays, as no instance is left to take its place.
    for (; i >= 0 && repeats->count > 0; --i) {
        --repeats->count;
        RemoveRepeat(doc, object, kind, indices[static_cast<size_t>(i)]);
        removed = true;
    }
    if (removed)
        RecomputeMemberBounds(doc, object, kind);
    if (const RECT* rect = DisplayRectOf(object, kind)) {
        CDC dc;
        OnPrepareDC(dc);
        InvalidateObjectRect(dc, rect);
    }
    // The entries are indices into the old set of instances and would now point at others.
    selectedRepeats.clear();
    if (removed)
        doc.SetModifiedFlag();
    return 1;
}
