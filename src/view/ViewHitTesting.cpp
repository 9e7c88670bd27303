// What lies under the mouse: the search order of the design view's hit
// testing and its memory of recent hits, which lets repeated clicks on one
// spot walk down through the objects stacked there.

#include <cstdlib>
#include <ctime>

#include "model/MeasurementValues.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "view/CDravikView.h"
#include "view/OmrTrackMarks.h"
#include "view/HitShapes.h"
#include "view/ViewHitSearch.h"
#include "workspace/Workspace.h"

namespace {

// A point that moved less than this many dots rests.
constexpr int kHitRestDots = 4;

struct HitPermissions {
    bool staticPlane;
    bool dataPlane;
    bool background;
    bool secure;
};

HitPermissions HitPermissionsOf(int planes)
{
    // One bit is enough for the static and the data plane. The background and secure planes need
    // both of their bits, so a plane that is shown but not editable gives no hits.
    return {(planes & kPlaneStatic) != 0, (planes & kPlaneData) != 0,
            (planes & (kPlaneBackground | kPlaneBackgroundEditable)) == (kPlaneBackground | kPlaneBackgroundEditable),
            (planes & (kPlaneSecure | kPlaneSecureEditable)) == (kPlaneSecure | kPlaneSecureEditable)};
}

// The plane flags an object carries, as the hit test reads them.
struct HitPlaneFlags {
    bool background = false;
    bool secure = false;
    bool dataPlane = false;
};

HitPlaneFlags HitPlaneFlagsOf(const FormObjectBehaviour& behaviour, CObject& object)
{
    // BackgroundPlane may return null, which counts as not being in the background. The secure
    // flag is filled from OnTemplatePlane.
    const uint8_t* background = behaviour.BackgroundPlane(object);
    return {background && *background != 0, behaviour.OnTemplatePlane(object), behaviour.OnDataPlane(object)};
}

// The flags add up: an object on both the background and the data plane needs both permissions.
// The static permission matters just for an object that carries none of the three flags.
bool AdmittedForHit(const HitPlaneFlags& flags, const HitPermissions& allowed)
{
    if (flags.background && !allowed.background)
        return false;
    if (flags.secure && !allowed.secure)
        return false;
    if (flags.dataPlane && !allowed.dataPlane)
        return false;
    if (!flags.background && !flags.secure && !flags.dataPlane)
        return allowed.staticPlane;
    return true;
}

// Boxes and circles tested for their inside: the static plane must be shown.
bool AdmittedForInterior(const HitPlaneFlags& flags, const HitPermissions& allowed)
{
    // The data plane flag is not read here, unlike in AdmittedForHit.
    return allowed.staticPlane && (!flags.background || allowed.background) && (!flags.secure || allowed.secure);
}

int64_t HitClockNow(const CDravikView& view)
{
    // Without a hitClock of its own the view counts whole seconds. The rest test in
    // FindObjectAtPoint compares in the same unit, so a replacement clock should count that way
    // too.
    return view.hitTesting.hitClock ? view.hitTesting.hitClock() : static_cast<int64_t>(std::time(nullptr));
}

// The group rectangle (grid 0 current) where it meets the clip box.
bool PointInGroupRect(CDravikDoc& doc, const HitSearch& search)
{
    // This changes the document's current grid. FindObjectAtPoint holds a ScopedGrid around the
    // whole search for that reason; a new caller needs one as well.
    doc.SelectCurrentGrid(0);
    CRect group(doc.GroupRect);
    group.InflateRect(1, 1);
    CRect visible;
    return visible.IntersectRect(group, search.clip) && visible.PtInRect(search.point);
}

// Stricter than IsRectEmpty: a rectangle from (10,20) to (10,40) has no width, yet it does not
// count as empty here.
bool IsEmptyHitRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

ViewHit KindResult(CDravikView& view, CObject* object, int kind, bool selectedFirst)
{
    ViewHit hit;
    hit.what = ViewHit::What::Object;
    hit.object = object;
    hit.kind = kind;
    // Without selectedFirst the result stays a plain Object and hitGroupNumber keeps its earlier
    // value.
    if (!selectedFirst)
        return hit;
    const uint8_t* group = GroupNumberOf(object, kind);
    view.hitTesting.hitGroupNumber = group ? *group : 0;
    if (view.hitTesting.hitGroupNumber != 0)
        hit.what = ViewHit::What::GroupedObject;
    return hit;
}

ViewHit HitOf(ViewHit::What what)
{
    ViewHit hit;
    hit.what = what;
    return hit;
}

struct ListHit {
    CObject* object = nullptr;
    int kind = KindNone;
};

// Each list from head to tail, lines first; thin outlines before texts and
// pictures, the objects of the data plane after them, the insides of boxes
// and circles last.
ListHit SearchObjectLists(HitSearch& search, CDravikDoc& doc, const HitPermissions& allowed)
{
    for (const auto& kind : doc.ObjectLists.ListsInOrder({KindLine, KindBox, KindCircle, KindPath, KindText, KindImage,
                                                          KindLogo, KindOmr, KindDataBox, KindDDGraph})) {
        for (CObject* object : kind.list.AnyObjects()) {
            CObject* found = nullptr;
            // The planes must be checked first: the shape test records the object as a candidate
            // when it hits, and an object on a plane that is not admitted must not get into that
            // list.
            if (AdmittedForHit(HitPlaneFlagsOf(kind.behaviour, *object), allowed) &&
                HitTestObjectOfKind(search, object, kind.behaviour.Kind(), found))
                return {found, kind.behaviour.Kind()};
        }
    }
    // Only boxes and circles are hit on their inside.
    const auto interior = [&](const auto& list, int kind, auto test) -> ListHit {
        // The behaviour is dereferenced without a check, so this helper may be called just for
        // kinds that have one.
        const FormObjectBehaviour& behaviour = *BehaviourOfKind(kind);
        for (CObject* object : list.AnyObjects()) {
            CObject* found = nullptr;
            if (AdmittedForInterior(HitPlaneFlagsOf(behaviour, *object), allowed) && test(search, object, found))
                return {found, kind};
        }
        return {};
    };
    if (const ListHit hit = interior(doc.ListOf<CFormBox>(), KindBox, HitTestBoxInterior); hit.object)
        return hit;
    return interior(doc.ListOf<CFormCircle>(), KindCircle, HitTestCircleInterior);
}

}  // namespace

ViewHit ViewHitTesting::ProbeObjectAtPoint(CDC& dc, CDravikDoc& doc, POINT point)
{
    // A search changes the memory that drives the walk down the stack. These copies are put back
    // afterwards, so a mere look at a point neither advances the walk nor restarts the rest time.
    const OCArray<s_FormArrayElements> candidates = hitCandidates;
    const POINT restPoint = lastHitPoint;
    const int64_t restTime = lastHitMoveTime;
    const int16_t repeatIndex = hitRepeatIndex;
    const POINT offset = hitOffset;
    const ViewHit hit = FindObjectAtPoint(dc, doc, point, true);
    hitCandidates = candidates;
    lastHitPoint = restPoint;
    lastHitMoveTime = restTime;
    hitRepeatIndex = repeatIndex;
    hitOffset = offset;
    return hit;
}

bool ViewHitTesting::IsNewHitCandidate(const CObject* object) const
{
    // Objects are compared by address alone; the recorded kind plays no part.
    for (int i = hitCandidates.GetSize() - 1; i >= 0; --i) {
        if (hitCandidates[i].object == object)
            return false;
    }
    return true;
}

int ViewHitTesting::MapHandleForRotation(int handle) const
{
    int orientation = 0;
    if (IsLineKind(view_.selectedKind) && view_.selectedObject)
        orientation = static_cast<const CFormLine*>(view_.selectedObject)->orientation;
    // The leading :: is needed. Without it the name would find this method itself, not the free
    // function with four arguments.
    return ::MapHandleForRotation(handle, view_.designRotation, view_.selectedKind, orientation);
}

POINT ViewHitTesting::DisplayedPoint(const CDravikDoc& doc, POINT point) const
{
    view_.rotation.DesignPointToDisplay(doc, point);
    return point;
}

RECT ViewHitTesting::DisplayedRect(const CDravikDoc& doc, const RECT& rect, bool ordered) const
{
    RECT shown = rect;
    if (ordered) {
        view_.rotation.DesignRectToDisplayOrdered(doc, shown);
        return shown;
    }
    // The two corners are turned one by one and not sorted, so in a turned view left may end up
    // greater than right. Ask for the ordered form when the result goes to PtInRect or
    // IntersectRect.
    POINT a{rect.left, rect.top};
    POINT b{rect.right, rect.bottom};
    view_.rotation.DesignPointToDisplay(doc, a);
    view_.rotation.DesignPointToDisplay(doc, b);
    return {a.x, a.y, b.x, b.y};
}

OmrTrackHitLayout ViewHitTesting::DocumentOmrTrackHitLayout(CDravikDoc& doc) const
{
    // The cells are where the page renderer draws the marks.
    const OmrTrackMarkLayout marks = view_.rendering.CurrentOmrTrackLayout(doc);
    OmrTrackHitLayout layout;
    layout.density = marks.perInch[marks.landscape ? 1 : 0];
    layout.pageLength = marks.paperAlong;
    layout.narrowPitch = marks.narrowPitch != 0;
    const auto track = [](int density) { return density == 5 ? 0 : density == 6 ? 1 : 2; };
    // The layout is captured by value because these functions outlive this call. The document is
    // captured by reference in onMarkOfDensity, so the result must not be kept longer than the
    // document.
    layout.markPrinted = [marks, track](int density, int cell) {
        // The cell is checked against 0 to 111 before it is used as an index; a cell outside that
        // range counts as not printed.
        return cell >= 0 && cell < 112 && marks.pitchMarks[static_cast<size_t>(track(density))][static_cast<size_t>(cell)] != 0;
    };
    layout.pitchCellRect = [marks](int density, int cell) { return ComputeOmrTrackMarkRect(marks, cell, density); };
    layout.edgeCellRect = [marks](int cell) { return ComputeOmrEdgeMarkRect(marks, cell); };
    layout.onMarkOfDensity = [&doc, marks](POINT point, int densityMask) {
        return PointOnOMRMarkOfDensity(doc, marks, point, densityMask);
    };
    return layout;
}

bool PointOnOMRMarkOfDensity(CDravikDoc& doc, const OmrTrackMarkLayout& layout, POINT point, int densityMask)
{
    const int side = layout.landscape ? 1 : 0;
    for (CFormOMR* mark : doc.ListOf<CFormOMR>().Objects()) {
        const int density = mark->trackDensity[side];
        // Each density has its own bit, so a mask of 5 (1 + 4) asks for densities 5 and 8. Another
        // density gets 0 and is skipped whatever the mask.
        const int bit = density == 5 ? 1 : density == 6 ? 2 : density == 8 ? 4 : 0;
        if ((bit & densityMask) == 0)
            continue;
        // The mark's grid has to be current before its lengths are resolved and GridOriginX and
        // GridOriginY are read, as those belong to the current grid.
        const ScopedGrid grid(doc, mark->gridNumber);
        const int32_t along = ResolveValueUnit(doc, mark->trackPosition[side]);
        const POINT position{along + doc.GridOriginX, along + doc.GridOriginY};
        const int32_t trackOffset = layout.offsets[density == 5 ? 0 : density == 6 ? 1 : 2];
        const RECT rect = OmrMarkObjectRect(layout, position, ResolveValueUnit(doc, mark->trackLength[side]),
                                            trackOffset, layout.markLength);
        if (CRect(rect).PtInRect(point))
            return true;
    }
    return false;
}

// The tests run from the most specific target to the most general, and the first hit ends the
// search: member marks, handles, OMR cells, the selected object, recent candidates, the group
// rectangle, the object lists and last the pictures behind. Changing the order changes what a
// press picks wherever two of these overlap.
ViewHit ViewHitTesting::FindObjectAtPoint(CDC& dc, CDravikDoc& doc, POINT point, bool selectedFirst)
{
    using What = ViewHit::What;
    const auto member = [](int i) {
        ViewHit hit = HitOf(What::Member);
        hit.member = i;
        return hit;
    };
    const ScopedGrid keepGrid(doc, doc.CurrentGridNumber);
    // The page origin is part of every object's grid origin here, so the
    // point relative to the page is the point itself.
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];

    if (view_.lineDataMode) {
        if (view_.viewPlanes & kPlaneData) {
            for (int i = 0; i < members.GetSize(); ++i) {
                const auto* box = IsDataBoxKind(members[i].kind) ? static_cast<const CFormDataBox*>(members[i].object)
                                                                 : nullptr;
                // In this mode the marks of data boxes with a line data number are the sole
                // targets. A press elsewhere gives Nothing instead of going on to the objects.
                if (box && box->lineDataNumber != 0 && PointOnMemberMark(members[i].marker, point))
                    return member(i);
            }
        } else {
            // The mode ends itself when the data plane is not shown. This call still returns
            // Nothing; the next one searches as usual.
            view_.lineDataMode = false;
        }
        return HitOf(What::Nothing);
    }
    for (int i = 0; i < members.GetSize(); ++i) {
        if (PointOnMemberMark(members[i].marker, point))
            return member(i);
    }
    if ((view_.selectedObject || members.GetSize() > 0) && !handleRects.empty()) {
        // The handle rectangles are kept as displayed, so the point has to be turned the same way
        // before they are compared.
        const POINT shown = DisplayedPoint(doc, point);
        // Going from the last to the first lets the later handle win where two overlap. The index
        // found is then mapped for the view's rotation.
        for (int i = static_cast<int>(handleRects.size()) - 1; i >= 0; --i) {
            if (CRect(handleRects[static_cast<size_t>(i)]).PtInRect(shown)) {
                ViewHit hit = HitOf(What::Handle);
                hit.handle = MapHandleForRotation(i);
                return hit;
            }
        }
    }
    if (doc.HasOmrFields) {
        // A layout function set on the view replaces the document's own layout. It may return no
        // layout, and the OMR tracks are then left out of this search.
        const std::optional<OmrTrackHitLayout> layout =
            omrTrackLayout ? omrTrackLayout(doc) : std::optional<OmrTrackHitLayout>(DocumentOmrTrackHitLayout(doc));
        if (layout) {
            if (const auto track = FindOmrTrackCell(*layout, point)) {
                ViewHit hit = HitOf(track->pitchTrack ? What::OmrPitchCell : What::OmrEdgeCell);
                hit.cell = track->cell;
                hit.cellRect = track->rect;
                if (track->pitchTrack)
                    hitMarkDensity = track->density;
                return hit;
            }
        }
    }
    // The selected object answers anywhere in its display rectangle, ahead of objects stacked
    // above it, so pressing inside it keeps the selection. This path leaves the candidates
    // unchanged.
    if (selectedFirst && view_.HasSelectedKind() && view_.selectedObject && view_.selectedKind >= KindLine && view_.selectedKind < view_.kSelectedGroupKind) {
        const RECT* rect = DisplayRectOf(view_.selectedObject, view_.selectedKind);
        if (rect && CRect(*rect).PtInRect(point)) {
            ViewHit hit = HitOf(What::Object);
            hit.object = view_.selectedObject;
            hit.kind = view_.selectedKind;
            return hit;
        }
    }

    HitSearch search{view_, doc, point, 0, CRect(), false};
    RECT clipBox{};
    search.clipType = dc.GetClipBox(&clipBox);
    // The last simple clip box is remembered and stands in when the device context reports another
    // region type. It is stored before the growth by 1 below; otherwise it would grow with each
    // reuse.
    if (search.clipType == SIMPLEREGION) {
        lastClipBox_ = clipBox;
    } else {
        clipBox = lastClipBox_;
        if (!CRect(clipBox).IsRectEmpty())
            search.clipType = SIMPLEREGION;
    }
    search.clip = CRect(clipBox);
    search.clip.InflateRect(1, 1);

    const int64_t now = HitClockNow(view_);
    bool retestCandidates = true;
    // The distance is taken from the last stored point, not from the previous call, so small steps
    // add up. From (100,100), a point at (103,104) still rests, while x 106 counts as a move.
    if (std::abs(point.x - lastHitPoint.x) > kHitRestDots || std::abs(point.y - lastHitPoint.y) > kHitRestDots) {
        lastHitMoveTime = now;
        lastHitPoint = point;
        retestCandidates = selectedFirst;
    } else if (!selectedFirst) {
        // With a move stored at second 50, a call in second 50 returns the same object again. From
        // second 51 on the candidates are left alone, AcceptHit refuses them, and the search
        // reaches the next object down.
        retestCandidates = now < lastHitMoveTime + 1;
    }
    if (retestCandidates) {
        search.retest = true;
        // Newest first, so the object returned last is tried first. Going backwards also means
        // RemoveAt does not shift the entries still to come.
        for (int i = hitCandidates.GetSize() - 1; i >= 0; --i) {
            // A copy is needed, as a hit appends to the same array while the entry is still in
            // use.
            const s_FormArrayElements entry = hitCandidates[i];
            // An object removed since the last test (a text turned into a
            // data box, a deleted object) leaves the candidates unread.
            if (!DocumentHoldsObject(doc, entry.object, entry.kind)) {
                hitCandidates.RemoveAt(i);
                continue;
            }
            CObject* found = nullptr;
            if (search.clipType != 0 && search.clipType != NULLREGION && entry.object &&
                HitTestObjectOfKind(search, entry.object, entry.kind, found))
                return KindResult(view_, found, entry.kind, selectedFirst);
            // An entry that no longer lies under the point is dropped, so when the loop ends
            // without a hit the list is empty.
            hitCandidates.RemoveAt(i);
        }
        // The list search must not run as a retest: solid boxes and circles would then answer on
        // their inside in the first pass, ahead of texts and pictures.
        search.retest = false;
    }

    // HitRepeatedShape writes the index just for a repetition, so -1 after the list search means
    // the object's own place was hit.
    hitRepeatIndex = -1;
    const HitPermissions allowed = HitPermissionsOf(view_.viewPlanes);
    // Without Shift the group rectangle covers the objects inside it. With Shift held they are
    // searched first, and the same rectangle is tried again below for points where no object lies.
    if (!view_.shiftDown && !IsEmptyHitRect(doc.GroupRect) && PointInGroupRect(doc, search))
        return HitOf(What::GroupRect);
    if (const ListHit hit = SearchObjectLists(search, doc, allowed); hit.object)
        return KindResult(view_, hit.object, hit.kind, selectedFirst);
    if (!CRect(doc.GroupRect).IsRectEmpty() && PointInGroupRect(doc, search))
        return HitOf(What::GroupRect);
    // The pictures behind the open forms, the last one first.
    if (Workspace* workspace = GetWorkspace()) {
        const auto& images = workspace->m_JobWindow.backgroundImages;
        for (auto it = images.rbegin(); it != images.rend(); ++it) {
            CFormImage* image = it->get();
            CObject* found = nullptr;
            // A picture marked as background needs the background permission; other pictures do
            // not.
            if (image && (allowed.background || !image->inBackground) &&
                HitTestObjectOfKind(search, image, KindImage, found)) {
                // Not a form object: the walk down the stack never returns it.
                const int last = hitCandidates.GetSize() - 1;
                // AcceptHit has just appended the picture. It has to come out again, or the next
                // retest would offer it as an ordinary object.
                if (last >= 0 && hitCandidates[last].object == image)
                    hitCandidates.RemoveAt(last);
                ViewHit hit = HitOf(What::TemplateImage);
                hit.object = found;
                hit.kind = KindImage;
                return hit;
            }
        }
    }
    // The mouse handlers set the hover cursor from what was hit.
    hitCandidates.RemoveAll();
    // With the candidates cleared, the next search at this spot starts again from the top of the
    // stack.
    return HitOf(What::Nothing);
}
