// What the marquee of the selection-rectangle tool selects, and the group
// drag: the objects inside the marquee become the group selection, and the
// members move with the group's bounds.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormGroup.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "model/MeasurementValues.h"
#include "model/FitTextToContainer.h"
#include "model/GeometryObjects.h"
#include "model/GeometryTables.h"
#include "core/MilliDotsToDots.h"
#include "model/ScopedGrid.h"
#include "view/AttachedFollow.h"
#include "view/PageCellPlacement.h"
#include "view/ReattachTextObject.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/RubberBandDrawing.h"
#include "view/ViewMouseHelpers.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// The member's lock byte; null for kinds that keep none here.
uint8_t* MarqueeLockByte(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsFreeObject() ? behaviour->LockByte(*object) : nullptr;
}

// The scratch copies of the kinds a group moves (the free objects) change places.
void SwapFreeObjectScratch(WorkingCopies& a, WorkingCopies& b)
{
    for (const FormObjectBehaviour* behaviour : BehavioursInListOrder())
        if (behaviour->IsFreeObject())
            behaviour->SwapScratch(a, b);
}

// The cell origin turned into an offset from the anchor (loose) or back.
void MarqueeShiftOrigin(CDravikDoc& doc, value_unit& cellX, value_unit& cellY, const value_unit& x,
                        const value_unit& y, int sign)
{
    cellX = value_unit::Resolved(ResolveValueUnit(doc, cellX) + sign * ResolveValueUnit(doc, x), cellX.Unit());
    cellY = value_unit::Resolved(ResolveValueUnit(doc, cellY) + sign * ResolveValueUnit(doc, y), cellY.Unit());
}

// Sets an attached member loose for a group move; returns its attachment
// mode (0 for every other kind).
int MarqueeSetLoose(CDravikDoc& doc, CObject* object, int kind)
{
    if (IsTextObjectKind(kind)) {
        auto& text = *static_cast<CFormText*>(object);
        const int mode = text.frameKind;
        text.frameKind = kAttachNone;
        if (mode != kAttachNone) {
            const ScopedGrid grid(doc, text.gridNumber);
            MarqueeShiftOrigin(doc, text.frameX, text.frameY, text.x, text.y, -1);
        }
        return mode;
    }
    if (IsPictureKind(kind)) {
        auto& image = *static_cast<CFormImage*>(object);
        const int mode = static_cast<int>(image.placement);
        image.placement = kAttachNone;
        if (mode != kAttachNone) {
            const ScopedGrid grid(doc, image.gridNumber);
            MarqueeShiftOrigin(doc, image.frameSizeX, image.frameSizeY, image.xPos, image.yPos, -1);
        }
        return mode;
    }
    return kAttachNone;
}

// After the move: a text goes back into the cell at its moved origin, an
// image into the cell under its anchor; either is let go when there is none.
void MarqueeTakeBack(CDravikDoc& doc, CObject* object, int kind, int mode)
{
    if (mode == kAttachNone)
        return;
    if (IsTextObjectKind(kind)) {
        auto& text = *static_cast<CFormText*>(object);
        text.frameKind = mode;
        {
            const ScopedGrid grid(doc, text.gridNumber);
            MarqueeShiftOrigin(doc, text.frameX, text.frameY, text.x, text.y, 1);
        }
        if (!ReattachTextObject(doc, text, IsPlainTextKind(kind) ? kFitTextIsText : 0)) {
            text.value81 = kPlacementDetached;
            doc.SetModifiedFlag(true);
        }
        return;
    }
    if (!IsPictureKind(kind))
        return;
    auto& image = *static_cast<CFormImage*>(object);
    image.placement = static_cast<uint32_t>(mode);
    int32_t x = 0;
    int32_t y = 0;
    {
        const ScopedGrid grid(doc, image.gridNumber);
        MarqueeShiftOrigin(doc, image.frameSizeX, image.frameSizeY, image.xPos, image.yPos, 1);
        x = ResolveValueUnit(doc, image.xPos) + doc.GridOriginX;
        y = ResolveValueUnit(doc, image.yPos) + doc.GridOriginY;
    }
    uint16_t stacking = image.stackingNumber;
    const int type = HitTestGeometryTables(doc, y, x, stacking);
    if (type == HitNone) {
        image.placement = kAttachNone;
        doc.SetModifiedFlag(true);
        return;
    }
    const FoundFrame& cell = doc.Geometry.Found();
    PlaceOnPage(doc, image, x, y, MilliDotsToDots(cell.innerWidth), MilliDotsToDots(cell.innerHeight), type);
}

// The object takes part in a marquee of the planes shown: objects of the
// background or secure plane only while that plane is shown and editable.
bool MarqueePlanesAdmit(int planes, bool background, bool secure)
{
    const int backgroundBoth = kPlaneBackground | kPlaneBackgroundEditable;
    const int secureBoth = kPlaneSecure | kPlaneSecureEditable;
    if (background && (planes & backgroundBoth) != backgroundBoth)
        return false;
    if (secure && (planes & secureBoth) != secureBoth)
        return false;
    return true;
}

bool MarqueeTakes(const RECT& marquee, const RECT& object, bool selectAll, bool partial)
{
    if (selectAll)
        return true;
    if (partial)
        return object.left <= marquee.right && object.right >= marquee.left && object.top <= marquee.bottom &&
               object.bottom >= marquee.top;
    const auto inside = [&](int32_t x, int32_t y) {
        return x >= marquee.left && x <= marquee.right && y >= marquee.top && y <= marquee.bottom;
    };
    return inside(object.left, object.top) && inside(object.right, object.bottom);
}

// "Partial Lasso": bit 0x8000 of option word 0.
bool MarqueePartialLasso()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[0] & 0x8000u) != 0;
}

// The line, boxes and texts an OMR field made around it go with their field.
bool MarqueeGoesWithOmrField(CObject* object, int kind, const std::vector<CFormOMR*>& fields)
{
    if (fields.empty())
        return false;
    switch (kind) {
    case KindLine: return static_cast<CFormLine*>(object)->IsAttachedToOmrField(fields);
    case KindBox: return static_cast<CFormBox*>(object)->IsAttachedToOmrFields(fields);
    case KindText: return static_cast<CFormText*>(object)->IsAttachedToOmrFields(fields);
    default: return false;
    }
}

// The free objects of one kind that the planes shown admit and the marquee
// takes. Texts and data boxes keep no plane bytes, nor pictures a secure
// byte: they count as outside those planes.
void MarqueeCollect(const FormObjectLists::KindList& kind, int planes, const RECT& marquee, bool selectAll,
                    bool partial, const std::vector<CFormOMR*>& omrFields, OCArray<s_FormGroupElements>& into)
{
    if (!kind.behaviour.IsFreeObject())
        return;
    for (CObject* object : kind.list.AnyObjects()) {
        if (MarqueeGoesWithOmrField(object, kind.behaviour.Kind(), omrFields))
            continue;
        const uint8_t* plane = kind.behaviour.BackgroundPlane(*object);
        const bool background = plane && *plane != 0;
        const bool secure = kind.behaviour.OnTemplatePlane(*object);
        if (!MarqueePlanesAdmit(planes, background, secure))
            continue;
        const FormObjectBehaviour::OwnPlane own = kind.behaviour.OwnPlaneOf(*object);
        if (own == FormObjectBehaviour::OwnPlane::Data && !(planes & kPlaneData))
            continue;
        if (own == FormObjectBehaviour::OwnPlane::Static && !background && !(planes & kPlaneStatic))
            continue;
        if (MarqueeTakes(marquee, kind.behaviour.DisplayRect(*object), selectAll, partial))
            into.Add({object, kind.behaviour.Kind()});
    }
}

}  // namespace

void ViewKeyboard::SelectObjectsInRect(CDC& dc, CFormGroup* marquee, CDravikDoc& doc, bool selectAll)
{
    if (!marquee)
        return;
    const RECT& f = marquee->framedArea;
    RECT area{std::min(f.left, f.right), std::min(f.top, f.bottom), std::max(f.left, f.right),
              std::max(f.top, f.bottom)};
    SIZE grow{4, 4};
    dc.DPtoLP(&grow);
    area = {area.left - std::abs(grow.cx), area.top - std::abs(grow.cy), area.right + std::abs(grow.cx),
            area.bottom + std::abs(grow.cy)};
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    members.RemoveAll();
    doc.GroupRect = {};
    const bool partial = MarqueePartialLasso();
    const std::vector<CFormOMR*> omrFields = doc.ListOf<CFormOMR>().Objects();
    // The members in this order of kinds: the first is the group's key.
    for (const auto& kind :
         doc.ObjectLists.ListsInOrder({KindLine, KindBox, KindCircle, KindPath, KindText, KindImage, KindDataBox}))
        MarqueeCollect(kind, view_.viewPlanes, area, selectAll, partial, omrFields, members);
    CRect bounds;
    for (int i = 0; i < members.GetSize(); ++i) {
        const RECT* shown = DisplayRectOf(members[i].object, members[i].kind);
        if (!shown)
            continue;
        if (bounds.IsRectEmpty())
            bounds = CRect(*shown);
        else
            bounds.UnionRect(bounds, CRect(*shown));
    }
    doc.GroupRect = bounds;
    if (!bounds.IsRectEmpty()) {
        view_.selection.DrawGroupSelectionFeedback(dc, doc, false, true);
        view_.InvalidateObjectRect(dc, &doc.GroupRect);
    }
}

void ViewKeyboard::TrackGroupMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, RECT* moved, bool finish,
                                 bool enter)
{
    if (finish) {
        MoveGroupMembers(dc, doc, moved, pageExtent, enter);
        return;
    }
    if (CRect(doc.GroupRect).IsRectEmpty())
        return;
    pointer = view_.rubberBands.ApplyAxisLock(
        pointer, {Length::FromDots(view_.mouseTracking.lastTrackPoint.x).MilliDots(),
                  Length::FromDots(view_.mouseTracking.lastTrackPoint.y).MilliDots()});
    const POINT p = RubberBandDots(pointer);
    if (groupMoveAnchor.x == 0 && groupMoveAnchor.y == 0) {
        groupMoveAnchor = view_.mouseTracking.lastTrackPoint;
        groupMoveStart = view_.mouseTracking.lastTrackPoint;
        groupMoveStartRect = doc.GroupRect;
    }
    view_.selection.DrawGroupSelectionFeedback(dc, doc, false, false);
    const POINT delta{p.x - groupMoveAnchor.x, p.y - groupMoveAnchor.y};
    groupMoveAnchor = p;
    RECT& r = doc.GroupRect;
    POINT first{r.left + delta.x, r.top + delta.y};
    const POINT wantedFirst = first;
    view_.mouseTracking.KeepPointOnPageDots(doc, first, 0, pageExtent.cx, pageExtent.cy);
    const POINT applied{delta.x + first.x - wantedFirst.x, delta.y + first.y - wantedFirst.y};
    groupMoveAnchor.x += first.x - wantedFirst.x;
    groupMoveAnchor.y += first.y - wantedFirst.y;
    POINT far{r.right + applied.x, r.bottom + applied.y};
    const POINT wantedFar = far;
    view_.mouseTracking.KeepPointOnPageDots(doc, far, 0, pageExtent.cx, pageExtent.cy);
    const POINT back{far.x - wantedFar.x, far.y - wantedFar.y};
    r = {first.x + back.x, first.y + back.y, far.x, far.y};
    groupMoveAnchor.x += back.x;
    groupMoveAnchor.y += back.y;
    view_.selection.DrawGroupSelectionFeedback(dc, doc, false, false);
}

void ViewKeyboard::MoveGroupMembers(CDC& dc, CDravikDoc& doc, RECT* moved, SIZE pageExtent, bool enter)
{
    // Without group bounds the drag moved nothing.
    if (CRect(doc.GroupRect).IsRectEmpty())
        return;
    OCArray<s_FormGroupElements> members = doc.GroupMembers[0];
    // How far the group bounds went during the drag.
    const POINT delta{doc.GroupRect.left - groupMoveStartRect.left, doc.GroupRect.top - groupMoveStartRect.top};
    CObject* const keptSelected = view_.selectedObject;
    CObject* const keptTracked = view_.trackedObject;
    const int keptKind = view_.selectedKind;
    const POINT keptGrab = view_.mouseTracking.grabOffset;
    // The drag copies of the members go through the document's scratch
    // objects; the caller's come back afterwards.
    WorkingCopies kept;
    SwapFreeObjectScratch(kept, doc.Working);
    view_.statusUpdates.geometryDisplaySuppressed = true;
    CRect all;
    view_.selection.ClearGroupSelection(dc, doc, false);
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (uint8_t* lock = MarqueeLockByte(members[i].object, members[i].kind))
            *lock = 0;
    }
    // Attached texts, data boxes and images go loose for the move (their
    // containers' trackers would otherwise drag them too) and keep their cell
    // origin as an offset from their anchor.
    std::vector<int> keptModes(static_cast<size_t>(members.GetSize()), 0);
    for (int i = members.GetSize() - 1; i >= 0; --i)
        keptModes[static_cast<size_t>(i)] = MarqueeSetLoose(doc, members[i].object, members[i].kind);
    view_.mouseTracking.grabOffset = {};
    for (int i = 0; i < members.GetSize(); ++i) {
        view_.selectedKind = members[i].kind;
        view_.selectedObject = view_.trackedObject = members[i].object;
        view_.undo.SaveDragStartCopy(doc);
        const POINT target{Length::FromDots(groupMoveStart.x + delta.x).MilliDots(),
                           Length::FromDots(groupMoveStart.y + delta.y).MilliDots()};
        view_.mouseTracking.lastTrackPoint = groupMoveStart;
        view_.rubberBands.TrackSelectionMove(dc, doc, target, pageExtent, false);
        view_.mouseTracking.lastTrackPoint = groupMoveStart;
        view_.rubberBands.TrackSelectionMove(dc, doc, target, pageExtent, true);
        RECT rect{};
        // A moved member always leaves its old place in the geometry tables:
        // without a copy drag nothing stands there any more, and a stale
        // cell would take in the texts put back below.
        (void)enter;
        view_.editFinish.NormalizeEditedObject(dc, doc, members[i].object, rect, members[i].kind, true);
        if (const RECT* shown = DisplayRectOf(members[i].object, members[i].kind)) {
            if (all.IsRectEmpty())
                all = CRect(*shown);
            else
                all.UnionRect(all, CRect(*shown));
        }
    }
    for (int i = 0; i < members.GetSize(); ++i)
        MarqueeTakeBack(doc, members[i].object, members[i].kind, keptModes[static_cast<size_t>(i)]);
    SwapFreeObjectScratch(kept, doc.Working);
    view_.selectedObject = keptSelected;
    view_.trackedObject = keptTracked;
    view_.selectedKind = keptKind;
    view_.mouseTracking.grabOffset = keptGrab;
    if (moved)
        *moved = all;
    view_.selection.DrawGroupSelectionFeedback(dc, doc, true, true);
    groupMoveAnchor = {};
    view_.statusUpdates.geometryDisplaySuppressed = false;
}

void ViewKeyboard::FinishGroupMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool copying)
{
    TrackGroupMove(dc, doc, pointer, pageExtent, nullptr, false, false);
    // A copy drag leaves a copy of every member where it stood.
    if (copying)
        view_.undo.DuplicateGroupMembers(doc);
    RECT moved{};
    TrackGroupMove(dc, doc, pointer, pageExtent, &moved, true, copying || view_.mouseTracking.copyDragging);
    view_.editFinish.EraseEditedArea(doc, dc, moved);
    doc.SetModifiedFlag(true);
}
