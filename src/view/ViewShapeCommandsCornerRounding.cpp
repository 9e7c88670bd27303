// Rounding and squaring the corners of the selected boxes and paths, and
// the predicates the roundness commands and the context menus share.

#include "view/CornerRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "job/JobEditingUtilities.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// Works out what roundness the selection has, whether it may change and how far it can go, then
// writes it to boxes and paths. Each query and the change itself first decide between the group
// list and the single selected object. SetSelectionCornerRoundness asks GetSelectionCornerRadius
// whether the corners agree before it touches anything, then runs a box pass and a path pass, each
// with its own undo snapshot that is rolled back when nothing changed. Boxes keep one radius and a
// mask of four corner bits; paths keep a flag, kind and distance on each vertex.
constexpr int kCornerRoundingAll = 15;
// Rounding of a closed path's closing corner when no radius is chosen.
constexpr int kCornerRoundingClosingDefault = 37;

bool CornerRoundingGrouped(EditMode editMode, const CDravikDoc& doc)
{
    return editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty();
}

// With a group the kind and object arguments are ignored and one member of the wanted kind is
// enough. The match is on the exact kind, not on a family of kinds as with IsBoxKind.
bool CornerRoundingHolds(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc, int wanted)
{
    if (CornerRoundingGrouped(editMode, doc)) {
        const auto& members = doc.GroupMembers[0];
        for (int i = members.GetSize() - 1; i >= 0; --i)
            if (members[i].kind == wanted)
                return true;
        return false;
    }
    return object && kind == wanted;
}

// The straight distance in dots, with the fraction cut off: offsets of 30 and 40 give 50, offsets
// of 10 and 10 give 14.
int32_t CornerRoundingDistance(CDravikDoc& doc, const path_point& a, const path_point& b)
{
    // The differences are held as doubles so that squaring long distances cannot overflow an
    // integer.
    const double dx = ResolveValueUnitDots(doc, a.x) - ResolveValueUnitDots(doc, b.x);
    const double dy = ResolveValueUnitDots(doc, a.y) - ResolveValueUnitDots(doc, b.y);
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

// A vertex counts as rounded with a radius; kind 5 takes the geometry's.
int CornerRoundingVertexRadius(CDravikDoc& doc, const CFormPath& path, const path_point& point)
{
    if (!point.rounded)
        return 0;
    // A vertex of the largest rounding is stored with distance 0, so its radius has to come from
    // the path's geometry.
    if (point.kind == CornerMax)
        return PathMaxCornerRadius(doc, path);
    return point.distance;
}

}  // namespace

// Only the exact preset radii map to named kinds: 25 gives CornerMedium, 30 gives CornerCustom.
// Negative choices are caught first, as the default case would otherwise take them for custom.
int CornerRoundingKindFor(int radiusChoice)
{
    if (radiusChoice < 0)
        return CornerMax;
    switch (radiusChoice) {
    case 0: return CornerNone;
    case 12: return CornerSmall;
    case 25: return CornerMedium;
    case 37: return CornerLarge;
    default: return CornerCustom;
    }
}

bool SelectionHasBox(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc)
{
    return CornerRoundingHolds(kind, editMode, object, doc, KindBox);
}

bool SelectionHasCircle(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc)
{
    return CornerRoundingHolds(kind, editMode, object, doc, KindCircle);
}

bool SelectionHasDataBox(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc)
{
    return CornerRoundingHolds(kind, editMode, object, doc, KindDataBox);
}

// Returns whether the selection holds a path at all. allClosed stays true only if every path found
// is closed, and someLong needs just one path of more than two points.
bool GetSelectionPathState(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc, bool& allClosed,
                           bool& someLong)
{
    allClosed = true;
    someLong = false;
    bool any = false;
    const auto take = [&](const CFormPath& path) {
        any = true;
        allClosed = allClosed && path.closed != 0;
        someLong = someLong || path.points.size() > 2;
    };
    if (CornerRoundingGrouped(editMode, doc)) {
        const auto& members = doc.GroupMembers[0];
        // Members without an object are passed over and do not count as paths.
        for (int i = members.GetSize() - 1; i >= 0; --i)
            if (IsPathKind(members[i].kind) && members[i].object)
                take(*static_cast<const CFormPath*>(members[i].object));
    } else if (object && IsPathKind(kind)) {
        take(*static_cast<const CFormPath*>(object));
    }
    // allClosed started as true, so without this a selection with no path would report closed
    // paths.
    if (!any)
        allClosed = false;
    return any;
}

// A choice of 0 or more comes back unchanged, without a limit from the box's size. A negative one
// gives half the shorter side.
int DefaultBoxCornerRadius(CDravikDoc& doc, const CFormBox& box, int radiusChoice)
{
    if (radiusChoice >= 0)
        return radiusChoice;
    // Sizes can be negative, so the absolute values are compared: -200 by 80 gives 40.
    const int width = std::abs(ResolveValueUnitDots(doc, box.width));
    const int height = std::abs(ResolveValueUnitDots(doc, box.height));
    return std::min(width, height) / 2;
}

// Half the shorter of the two adjoining sides, so that neighbouring corners at their own limits
// still fit on the side they share. Sides of 100 and 60 dots give 30.
int PathVertexMaxRadius(CDravikDoc& doc, const CFormPath& path, int index)
{
    const int n = static_cast<int>(path.points.size());
    // A path of fewer than two points or an index outside it has no limit to measure and gives 0.
    if (n < 2 || index < 0 || index >= n)
        return 0;
    const path_point& here = path.points[index];
    // Neighbours wrap around the ends of the list: the first vertex is measured against the last
    // one and the second.
    const path_point& before = path.points[index == 0 ? n - 1 : index - 1];
    const path_point& after = path.points[index == n - 1 ? 0 : index + 1];
    return std::min(CornerRoundingDistance(doc, here, before), CornerRoundingDistance(doc, here, after)) / 2;
}

// Takes the largest of the vertex limits, not the smallest: limits of 30 and 50 give 50. An empty
// path gives 0.
int PathMaxCornerRadius(CDravikDoc& doc, const CFormPath& path)
{
    int largest = 0;
    for (int i = 0; i < static_cast<int>(path.points.size()); ++i)
        largest = std::max(largest, PathVertexMaxRadius(doc, path, i));
    return largest;
}

// These accessors return references so that SetSelectionCornerRoundness can compare and assign the
// fields in place.
int32_t& PathRoundedFlag(CFormPath& path) { return path.settingC; }
int32_t& PathClosingCornerFlag(CFormPath& path) { return path.settingD; }
int16_t& PathClosingCornerRadius(CFormPath& path) { return path.cornerSetting2; }

bool ViewShapeCommands::InGroupState(const CDravikDoc& doc) const
{
    return CornerRoundingGrouped(view_.editMode, doc);
}

// Returns whether the corners looked at agree and leaves a radius in the output argument. The
// radius may be filled in even when the answer is false, so a caller that wants a common radius
// must test the result first.
bool ViewShapeCommands::GetSelectionCornerRadius(EditMode mode, CDravikDoc& doc, int& radius)
{
    radius = 0;
    if (CornerRoundingGrouped(mode, doc)) {
        const auto& members = doc.GroupMembers[0];
        bool seen = false;
        for (int i = members.GetSize() - 1; i >= 0; --i) {
            const s_FormGroupElements& member = members[i];
            if (IsBoxKind(member.kind)) {
                const auto& box = *static_cast<const CFormBox*>(member.object);
                radius = box.radius;
                // Group boxes are judged by their mask: 0 and 15 pass, while a partly rounded box,
                // say with mask 5, ends the search.
                if (box.cornerMask != 0 && box.cornerMask != kCornerRoundingAll)
                    return false;
            } else if (IsPathKind(member.kind)) {
                const auto& path = *static_cast<const CFormPath*>(member.object);
                for (auto it = path.points.rbegin(); it != path.points.rend(); ++it) {
                    // Once a rounded vertex has been seen, a square one or another distance means
                    // the corners disagree. The seen flag is kept from one path to the next, so
                    // this holds across all the group's paths.
                    if (it->rounded) {
                        if (seen && it->distance != radius)
                            return false;
                        radius = it->distance;
                        seen = true;
                    } else if (seen) {
                        return false;
                    }
                }
            }
            // Data boxes keep no corner radius and never hold the group back.
        }
        return true;
    }
    if (!view_.selectedObject)
        return true;
    const std::vector<int>& picked = view_.highlightedHandles;
    if (IsBoxKind(view_.selectedKind)) {
        const auto& box = *static_cast<const CFormBox*>(view_.selectedObject);
        // With no handle picked, the answer comes from currentCorners and not from the box's own
        // mask: 0 and 15 count as uniform, and 0 leaves the radius at 0.
        if (picked.empty()) {
            if (view_.mouseTracking.currentCorners != 0)
                radius = box.radius;
            return view_.mouseTracking.currentCorners == 0 || view_.mouseTracking.currentCorners == kCornerRoundingAll;
        }
        radius = box.radius;
        // Reduces a handle to those of its corners that are rounded now; -1 marks an index outside
        // the table of eight. The picked handles agree when all give the same bits as the first.
        const auto cornersOf = [&box](int handle) {
            return handle >= 0 && handle < 8 ? kCornerRoundingHandleCorners[handle] & box.cornerMask : -1;
        };
        const int first = cornersOf(picked.front());
        for (const int handle : picked)
            if (cornersOf(handle) != first)
                return false;
        return true;
    }
    if (IsPathKind(view_.selectedKind)) {
        auto& path = *static_cast<CFormPath*>(view_.selectedObject);
        const int n = static_cast<int>(path.points.size());
        if (picked.empty()) {
            if (n < 2)
                return true;
            // The comparison uses effective radii, so a vertex of the largest kind is compared by
            // its computed radius and not by its stored 0.
            const int firstRadius = CornerRoundingVertexRadius(doc, path, path.points[0]);
            radius = firstRadius;
            for (const path_point& point : path.points)
                if (CornerRoundingVertexRadius(doc, path, point) != firstRadius)
                    return false;
            return true;
        }
        bool seen = false;
        for (const int index : picked) {
            // Indexes outside the path are skipped, so a pick list that no longer fits the path
            // cannot read past its points.
            if (index < 0 || index >= n)
                continue;
            const path_point& point = path.points[index];
            if (point.rounded) {
                if (seen && point.distance != radius)
                    return false;
                radius = point.distance;
                seen = true;
            } else if (seen) {
                return false;
            }
        }
        return true;
    }
    // A data box keeps no corners of its own.
    return true;
}

// One roundable member is enough for a group. A single object is also tested for whether its
// picked corners can take the change together.
bool ViewShapeCommands::CanChangeCornerRoundness(EditMode mode, CDravikDoc& doc)
{
    if (CornerRoundingGrouped(mode, doc)) {
        const auto& members = doc.GroupMembers[0];
        for (int i = members.GetSize() - 1; i >= 0; --i)
            if (KindHasRoundableCorners(members[i].kind))
                return true;
        return false;
    }
    if (!view_.selectedObject)
        return false;
    const std::vector<int>& picked = view_.highlightedHandles;
    // Refuses only when the mask is 0, handles are picked and none of them is a valid handle free
    // of the given corners. A box passes its own mask and the tracked one; an OMR field passes its
    // mask twice.
    const auto rectangular = [&picked](int corners, int mask) {
        if (mask != 0 || picked.empty())
            return true;
        return std::any_of(picked.begin(), picked.end(), [corners](int h) {
            return h >= 0 && h < 8 && (kCornerRoundingHandleCorners[h] & corners) == 0;
        });
    };
    if (IsBoxKind(view_.selectedKind))
        return rectangular(static_cast<const CFormBox*>(view_.selectedObject)->cornerMask,
                           view_.mouseTracking.currentCorners);
    if (IsOmrFieldKind(view_.selectedKind)) {
        const int mask = static_cast<const CFormOMR*>(view_.selectedObject)->cornerMask;
        return rectangular(mask, mask);
    }
    if (!IsPathKind(view_.selectedKind))
        return false;
    const auto& points = static_cast<const CFormPath*>(view_.selectedObject)->points;
    const int n = static_cast<int>(points.size());
    // A difference is allowed only from a square reference to a vertex without radius.
    const auto agrees = [](const path_point& reference, const path_point& other) {
        if ((reference.rounded != 0) == (other.rounded != 0))
            return true;
        // A vertex of the largest rounding is flagged rounded but stores distance 0, so it passes
        // beside a square reference. A rounded reference beside a square vertex does not.
        return !reference.rounded && other.distance == 0;
    };
    if (!picked.empty()) {
        const path_point* first = nullptr;
        for (const int index : picked) {
            if (index < 0 || index >= n)
                continue;
            if (!first)
                first = &points[index];
            else if (!agrees(*first, points[index]))
                return false;
        }
        return true;
    }
    const auto& path = *static_cast<const CFormPath*>(view_.selectedObject);
    // The end points of an open path are left out. With five points, 2 and 3 are compared with 1;
    // with two points the loop has nothing to compare and the answer is true.
    const bool openLong = !path.closed && n > 1;
    const int reference = openLong ? 1 : 0;
    const int end = openLong ? n - 1 : n;
    for (int i = reference + 1; i < end; ++i)
        if (!agrees(points[reference], points[i]))
            return false;
    return true;
}

// Covers the single selected object only; the group list is not looked at. The choice of -1 makes
// the box helper return half the shorter side.
int ViewShapeCommands::GetMaxCornerRadius(CDravikDoc& doc)
{
    if (!view_.selectedObject)
        return 0;
    if (IsBoxKind(view_.selectedKind))
        return DefaultBoxCornerRadius(doc, *static_cast<const CFormBox*>(view_.selectedObject), -1);
    if (IsPathKind(view_.selectedKind))
        return PathMaxCornerRadius(doc, *static_cast<const CFormPath*>(view_.selectedObject));
    // A data box keeps no corner radius.
    return 0;
}

// A negative radius with apply set asks for the largest rounding. A group holding boxes and paths
// goes through both passes below.
void ViewShapeCommands::SetSelectionCornerRoundness(int apply, int radius)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const int t = apply ? radius : 0;
    CDC dc;
    view_.OnPrepareDC(dc);
    int previous = 0;
    // This must be read before the first write: the box pass changes the masks and radii it is
    // computed from, and the path pass still relies on the same answer.
    const bool uniform = GetSelectionCornerRadius(view_.editMode, *doc, previous);
    const bool grouped = CornerRoundingGrouped(view_.editMode, *doc);
    const auto& members = doc->GroupMembers[0];

    if (SelectionHasBox(view_.selectedKind, view_.editMode, view_.selectedObject, *doc)) {
        // The level from before the snapshot is kept so that a command that changes nothing can be
        // rolled back to it and leaves no empty undo step.
        const int16_t savedLevel = doc->UndoLevel;
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        bool changed = false;
        CFormBox* single = nullptr;
        if (grouped) {
            // In a group the bits depend only on whether the corners agreed: 15 if so, else 0. The
            // apply flag shows only in the radius.
            const int bits = uniform ? kCornerRoundingAll : 0;
            for (int i = 0; i < members.GetSize(); ++i) {
                if (!IsBoxKind(members[i].kind))
                    continue;
                auto& box = *static_cast<CFormBox*>(members[i].object);
                // The largest rounding is worked out for each box in turn, so members of different
                // sizes end with different radii.
                const int r = DefaultBoxCornerRadius(*doc, box, t);
                // Boxes that already match are skipped, which keeps changed false when the whole
                // group matches.
                if (box.cornerMask == bits && box.radius == r)
                    continue;
                box.cornerMask = bits;
                box.radius = static_cast<int16_t>(r);
                box.NormalizeBounds(*doc, false);
                view_.InvalidateObjectRect(dc, &box.displayRect);
                changed = true;
            }
            view_.mouseTracking.currentCorners = kCornerRoundingAll;
        } else {
            single = static_cast<CFormBox*>(view_.selectedObject);
            // The area is invalidated before the mask and radius change, while displayRect still
            // describes the box as drawn.
            view_.InvalidateObjectRect(dc, &single->displayRect);
            const int r = DefaultBoxCornerRadius(*doc, *single, t);
            const int before = single->cornerMask;
            int bits = before;
            // Rounding adds the picked handles' corners to the mask and squaring takes them away;
            // with no handle picked the mask becomes 15 or 0. If it was 5 and a handle covers bit
            // 2, rounding gives 7 and squaring 5. Rounding corners that disagreed leaves the mask
            // alone.
            if (uniform && apply) {
                if (view_.highlightedHandles.empty())
                    bits = kCornerRoundingAll;
                for (const int h : view_.highlightedHandles)
                    if (h >= 0 && h < 8)
                        bits |= kCornerRoundingHandleCorners[h];
            } else if (!apply) {
                if (view_.highlightedHandles.empty())
                    bits = 0;
                for (const int h : view_.highlightedHandles)
                    if (h >= 0 && h < 8)
                        bits &= ~kCornerRoundingHandleCorners[h];
            }
            single->cornerMask = bits;
            single->radius = static_cast<int16_t>(r);
            // Kept in step with the mask because GetSelectionCornerRadius reads it when no handle
            // is picked.
            view_.mouseTracking.currentCorners = bits;
            single->NormalizeBounds(*doc, false);
            changed = bits != before || r != previous;
        }
        if (!changed) {
            RollBackUndoLevels(*doc, doc->UndoLevel, savedLevel, 0, 0, {});
        } else {
            // Only a lone box is followed up; for a group the pointer is still null.
            if (single)
                view_.editFinish.FollowEditedGeometry(*doc, KindBox, single);
            doc->SetModifiedFlag(true);
        }
    }

    bool allClosed = false, someLong = false;
    if (GetSelectionPathState(view_.selectedKind, view_.editMode, view_.selectedObject, *doc, allClosed, someLong)) {
        // The closing corner is stored as a plain radius, so the largest rounding, where the
        // choice is -1, falls back to 37. A choice of 25 stays 25, and squaring gives 0.
        const int closingRadius = apply ? (t < 1 ? kCornerRoundingClosingDefault : t) : 0;
        const int kind = CornerRoundingKindFor(t);
        // The largest rounding stores 0 here; the vertex kind tells it apart from a distance
        // chosen as 0.
        const int16_t stored = static_cast<int16_t>(t < 0 ? 0 : t);
        const int16_t savedLevel = doc->UndoLevel;
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        bool changed = false;
        // A vertex set to not rounded keeps its old distance and loses only its flag and kind, so
        // 25 is still stored afterwards.
        const auto setVertex = [&changed, kind, stored](path_point& point, int rounded) {
            const int newKind = rounded ? kind : CornerNone;
            const int16_t newDistance = rounded ? stored : point.distance;
            if (point.rounded != rounded || point.kind != newKind || point.distance != newDistance)
                changed = true;
            point.rounded = rounded;
            point.kind = newKind;
            point.distance = newDistance;
        };
        const auto setFlag = [&changed](auto& field, auto value) {
            if (field != value)
                changed = true;
            field = value;
        };
        if (grouped) {
            for (int i = 0; i < members.GetSize(); ++i) {
                if (!IsPathKind(members[i].kind))
                    continue;
                auto& path = *static_cast<CFormPath*>(members[i].object);
                setFlag(PathRoundedFlag(path), int32_t{uniform});
                if (path.closed) {
                    // This test has to come before the flag is written, since it asks whether the
                    // flag is about to change. The radius need not set changed, as the setFlag
                    // call below does so in the same case.
                    if (PathClosingCornerFlag(path) != int32_t{uniform})
                        PathClosingCornerRadius(path) = static_cast<int16_t>(closingRadius);
                    setFlag(PathClosingCornerFlag(path), int32_t{uniform});
                }
                const int n = static_cast<int>(path.points.size());
                // An open path keeps its two end points out of the rounding: of five points, 1 to
                // 3 are set, and of two points none. When the corners disagreed the range covers
                // every point.
                const int s = !path.closed && uniform ? 1 : 0;
                for (int v = s; v < n - s; ++v)
                    setVertex(path.points[v], uniform ? 1 : 0);
                view_.InvalidateObjectRect(dc, &path.displayRect);
            }
        } else if (IsPathKind(view_.selectedKind) && view_.selectedObject) {
            auto& path = *static_cast<CFormPath*>(view_.selectedObject);
            const int n = static_cast<int>(path.points.size());
            const int rounded = uniform ? (apply ? 1 : 0) : 0;
            if (view_.highlightedHandles.empty()) {
                setFlag(PathRoundedFlag(path), int32_t{rounded});
                if (path.closed) {
                    setFlag(PathClosingCornerFlag(path), int32_t{rounded});
                    setFlag(PathClosingCornerRadius(path), static_cast<int16_t>(uniform ? closingRadius : 0));
                }
                const int s = !path.closed && uniform ? 1 : 0;
                for (int v = s; v < n - s; ++v)
                    setVertex(path.points[v], rounded);
            } else {
                // With vertices picked, only those are set; the path's own rounded flag and
                // closing corner stay as they are.
                for (const int index : view_.highlightedHandles)
                    if (index >= 0 && index < n)
                        setVertex(path.points[index], uniform ? 1 : 0);
            }
            if (changed)
                view_.InvalidateObjectRect(dc, &path.displayRect);
        }
        view_.mouseTracking.currentCorners = view_.mouseTracking.currentCorners ? 0 : 1;
        if (changed)
            doc->SetModifiedFlag(true);
        else
            RollBackUndoLevels(*doc, doc->UndoLevel, savedLevel, 0, 0, {});
    }
    // A data box keeps no corner radius: its roundness command stands greyed.
}
