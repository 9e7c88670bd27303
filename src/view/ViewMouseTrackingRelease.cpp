// The left button's release in the design view: finishes the drag, the
// swivel or the placement the press started, and judges what came of it.

#include <algorithm>

#include "app/CMainFrame.h"
#include "view/ClickPlacedColumn.h"
#include "model/NumberedMessages.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/ObjectBounds.h"
#include "view/EditFinish.h"
#include "view/ViewKeys.h"
#include "view/RubberBandDrawing.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Ends whatever the left button's press and the following moves began. OnLButtonUp first settles
// the states that need no geometry, then turns the device point into a page point, snaps it if the
// option is on, and takes one branch: handle drag, line swivel, group move, single move, zoom area
// or placement. FinishPlacement goes by the armed tool: most drawn objects are judged by
// NormalizeBounds, then removed or selected. The branches share the view's trackedObject, its
// selectedObject and selectedKind pair, and editMode, which goes back to previousEditMode once a
// drag is over.
constexpr uint32_t kMouseReleaseGridSnap = 0x1;           // preference word 0
constexpr uint32_t kMouseReleaseSelectAfterDraw = 1u << 19;  // preference word 3
constexpr uint32_t kMouseReleaseAttachedMoveRefused = 8091;
constexpr int kMouseReleaseEditCursor = 372;
constexpr uint32_t kMouseReleaseRightToLeft = 1u << 21;  // option word 1: "Right 2 Left"
// Compared with a circle's radius, not with a side: a radius of 4 dots is dropped, one of 5 is
// kept.
constexpr int kMouseReleaseSmallestSide = 5;              // dots
// A text or area drawn smaller than this is a click: it gets a default size.
constexpr int kMouseReleaseClickWidth = 11;
constexpr int kMouseReleaseClickHeight = 6;

// These values are compared directly with the view's toolMode, so they must stay equal to the
// numbers the tools use there.
enum MouseReleaseTool {
    kReleaseToolLine = 0,
    kReleaseToolBox = 1,
    kReleaseToolCircle = 2,
    kReleaseToolPath = 3,
    kReleaseToolText = 5,
    kReleaseToolConditionalText = 9,
    kReleaseToolConditionalImage = 10,
    kReleaseToolMarquee = 13,
    kReleaseToolZoomArea = 15,
    kReleaseToolBarcode = 19,
};

const Workspace* MouseReleaseWorkspace() { return GetWorkspace(); }

// `word` indexes OptionWords and `bit` is a mask within that word. Without a workspace every
// option reads as off.
bool MouseReleaseOption(int word, uint32_t bit)
{
    const Workspace* workspace = MouseReleaseWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[word] & bit) != 0;
}

uint32_t MouseReleaseFormUnit()
{
    const Workspace* workspace = MouseReleaseWorkspace();
    return workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : UnitInch;
}

// A text's line height for the current font: the larger of 40 dots and
// (size + 10) x 5 / 100, the size in hundredths of a point.
int32_t MouseReleaseLineHeight()
{
    const Workspace* workspace = MouseReleaseWorkspace();
    const int32_t size = workspace ? workspace->m_CurrentFontSize : 1200;
    // Size 1200 gives 1210 * 5 / 100 = 60 dots; size 700 would give 35 and is raised to 40. The
    // division drops the fraction.
    return std::max<int32_t>(40, (size + 10) * 5 / 100);
}

// Texts, data boxes and images attached to a box or circle do not move on
// their own.
bool MouseReleaseAttachedToShape(int kind, const CObject* object)
{
    // Kinds that are neither text nor picture keep KindNone. `kind` must describe the object
    // truly, because the casts below rely on it alone.
    int attachedTo = KindNone;
    if (IsTextObjectKind(kind))
        attachedTo = static_cast<const CFormText*>(object)->attachment.kind;
    else if (IsPictureKind(kind))
        attachedTo = static_cast<const CFormImage*>(object)->imageBlock.kind;
    return IsTieContainerKind(attachedTo);
}

// The position and rectangle the object had at the press, from the copy
// the press kept.
void RestorePressPosition(CDravikDoc& doc, int kind, CObject* object)
{
    if (IsTextObjectKind(kind)) {
        // A plain text is restored from the kept CFormText if there is one; other text kinds, or a
        // plain text without that copy, use the kept data box. With neither copy the object is
        // left as it is.
        const CFormText* copy = IsPlainTextKind(kind) && doc.Working.Of<CFormText>() ? doc.Working.Of<CFormText>().get()
                                                                      : doc.Working.Of<CFormDataBox>().get();
        if (!copy)
            return;
        auto* text = static_cast<CFormText*>(object);
        text->x = copy->x;
        text->y = copy->y;
        text->placedRect = copy->placedRect;
        // The bounds are worked out from the position and rectangle, so this has to follow the
        // three assignments.
        text->CalcBounds(doc);
    } else if (IsPictureKind(kind) && doc.Working.Of<CFormImage>()) {
        auto* image = static_cast<CFormImage*>(object);
        image->xPos = doc.Working.Of<CFormImage>()->xPos;
        image->yPos = doc.Working.Of<CFormImage>()->yPos;
        image->objectRect = doc.Working.Of<CFormImage>()->objectRect;
        image->CalcBounds(doc);
        image->NormalizeBounds(doc);
    }
}

}  // namespace

LRESULT ViewMouseTracking::OnLButtonUpMessage(WPARAM keyFlags, LPARAM point)
{
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The casts to int16_t keep the sign: a drag can end left of or above the window, where a low
    // word of 0xFFFB means -5, not 65531.
    OnLButtonUp(*dc, static_cast<UINT>(keyFlags),
                {static_cast<int16_t>(LOWORD(static_cast<WPARAM>(point))),
                 static_cast<int16_t>(HIWORD(static_cast<WPARAM>(point)))});
    return 0;
}

void ViewMouseTracking::OnLButtonUp(CDC& dc, UINT, POINT point)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // Multi-up placement finishes its own drags and is served before the capture test, so it does
    // not depend on mouseCaptured.
    if (doc && view_.multiUpPlacementMode) {
        view_.placementSheet.OnImpositionLButtonUp(*doc);
        return;
    }
    // A release without a captured press has nothing to finish here. The placing modes also leave
    // with their state untouched.
    if (!doc || !mouseCaptured || view_.editMode == EditMode::PlacingObject || creasePlacing || perforationPlacing)
        return;
    // The press was given up or already dealt with, so only flags are left to clear. For a locked
    // press the selection feedback is drawn again first, for the single object or for the group.
    if (dragAbandoned || pressHandled) {
        mouseCaptured = false;
        if (pressHandled && lockedPress && view_.selectedObject) {
            if (doc->GroupMembers[0].IsEmpty())
                view_.selection.SelectObjectWithFeedback(dc, *doc, view_.selectedObject);
            else
                view_.selection.DrawGroupSelectionFeedback(dc, *doc, false, true);
        }
        pressHandled = lockedPress = dragAbandoned = false;
        return;
    }
    // A press in selection mode that grabbed neither a handle nor a line's end moved nothing, so
    // no point is converted and no object is judged.
    if (view_.editMode == EditMode::Selection && !handleDragging && !lineSwivelling) {
        mouseCaptured = false;
        view_.cursors.UpdateCursor();
        return;
    }
    POINT p = DevicePointToPage(dc, *doc, point);
    // Snapping works on page coordinates and so follows the conversion; every branch below that
    // takes `p` gets the snapped point.
    if (MouseReleaseOption(0, kMouseReleaseGridSnap))
        p = SnapPointToGrid(*doc, p, false);
    const SIZE extent = TrackingPageExtent(*doc);

    // The handle and swivel flags are tested before the edit modes, so they win whatever mode is
    // set.
    if (handleDragging) {
        view_.editFinish.ApplyHandleDrag(dc, *doc, p, p, true, draggedHandle);
        view_.cursors.UpdateCursor();
        view_.editMode = previousEditMode;
        FinishEditedSelection(dc, *doc);
    } else if (lineSwivelling) {
        view_.rubberBands.TrackLineSwivel(dc, *doc, p, true);
        view_.cursors.UpdateCursor();
        view_.editMode = previousEditMode;
        FinishEditedSelection(dc, *doc);
    } else if ((IsMoveOrCopyDrag(view_.editMode)) && !doc->GroupMembers[0].IsEmpty()) {
        // The trackers clear the copy-drag flag after each move; the edit
        // mode still tells a copy drag.
        const bool copying = view_.editMode == EditMode::CopyDrag;
        view_.cursors.UpdateCursor();
        // `copying` has to be read before this line, which overwrites the mode it is taken from.
        view_.editMode = previousEditMode;
        view_.keyboard.FinishGroupMove(dc, *doc, p, extent, copying);
    } else if (IsMoveOrCopyDrag(view_.editMode)) {
        FinishSelectionMove(dc, *doc, p, extent);
    } else if (view_.editMode == EditMode::ToolArmed && view_.toolMode == kReleaseToolZoomArea) {
        const POINT corner = RubberBandDots(p);
        // The last rectangle is drawn before its corner is overwritten, because its old extent is
        // lost afterwards. Each draw is skipped for a rectangle without extent.
        if (RubberBandRectHasExtent(zoomAreaRect))
            view_.zoomScroll.DrawZoomAreaRect(dc, *doc, zoomAreaRect);
        zoomAreaRect.right = corner.x;
        zoomAreaRect.bottom = corner.y;
        if (RubberBandRectHasExtent(zoomAreaRect))
            view_.zoomScroll.DrawZoomAreaRect(dc, *doc, zoomAreaRect);
        view_.zoomScroll.FinishZoomArea(dc, *doc);
    } else if (view_.editMode == EditMode::ToolArmed && view_.trackedObject) {
        // A command between press and release may have taken the object
        // from the form: there is nothing left to place.
        if (TrackedObjectHeld(*doc))
            FinishPlacement(dc, *doc, p, extent);
        else
            DropTrackedObject();
    }

    // The window shows the cursor again at the next pointer move.
    handleDragging = false;
    lineSwivelling = false;
    // A path takes one release per point, so the capture flag stays set while it is in progress.
    // The other drags end here.
    if (!PathInProgress(*doc))
        mouseCaptured = false;
    // The path tool keeps the last tracked point, since its drawing goes on after this release.
    if (view_.toolMode != kReleaseToolPath)
        lastTrackPoint = {};
}

// Closes a handle drag or a swivel: reselects the object, has it normalised and acts on the
// result. Result 1 deletes the object, result 2 turns a box into a line, and otherwise the object
// stays as edited. Objects tied to a shape are then brought along and the rectangle is repainted.
void ViewMouseTracking::FinishEditedSelection(CDC& dc, CDravikDoc& doc)
{
    CObject* object = view_.selectedObject;
    if (!object)
        return;
    view_.selection.SelectObjectWithFeedback(dc, doc, object);
    RECT rect{};
    const int kind = view_.selectedKind;
    const int result = view_.editFinish.NormalizeEditedObject(dc, doc, object, rect, kind, false);
    if (result == 2 && kind == KindBox) {
        // A flat box is a line on its edge.
        CFormLine* line = view_.editFinish.ConvertBoxToLine(doc, dc, static_cast<CFormBox*>(object));
        if (line) {
            // The box is deleted only once the line exists, so a failed conversion leaves the box
            // in place. `object` then moves on to the line, because the code below must not touch
            // the deleted box.
            view_.editFinish.DeleteObjectOfKind(doc, object, KindBox, true, 0, true);
            view_.selectedKind = KindLine;
            view_.selection.SelectObjectWithFeedback(dc, doc, line);
            object = line;
        }
    } else if (result == 1) {
        // The object is gone after this, so the method returns before anything below could use the
        // pointer.
        view_.editFinish.DeleteObjectOfKind(doc, object, kind, true, 0, true);
        return;
    }
    // Reads selectedKind rather than `kind`: after a conversion `kind` still says box while the
    // object is a line.
    if (view_.selectedKind == KindLine || view_.selectedKind == KindBox || view_.selectedKind == KindCircle ||
        IsOmrFieldKind(view_.selectedKind))
        view_.editFinish.FollowEditedGeometry(doc, view_.selectedKind, object);
    if (view_.selectedKind == CDravikView::kSelectedGroupKind)
        view_.selectedKind = KindNone;
    view_.InvalidateObjectRect(dc, &rect);
}

// Ends the move or copy drag of a single object. An attached text or picture that was really moved
// is refused and put back; otherwise the last tracking step runs, then the object is normalised,
// pulled into the page and followed by what is tied to it.
void ViewMouseTracking::FinishSelectionMove(CDC& dc, CDravikDoc& doc, POINT p, SIZE extent)
{
    CObject* object = view_.selectedObject;
    const int kind = view_.selectedKind;
    // With nothing selected only the mode and the copy flag need to be put back.
    if (!object) {
        view_.editMode = previousEditMode;
        copyDragging = false;
        return;
    }
    // The trackers clear the copy-drag flag after each move; the edit mode
    // still tells a copy drag.
    const bool copying = view_.editMode == EditMode::CopyDrag;
    if (copying) {
        // The copy stays where the object was; the object itself moves.
        view_.undo.DuplicateScratchObject(doc, kind);
        // The moving object gives up its attachment and so can go anywhere; copy drags never reach
        // the refusal below.
        if (IsObjectAttached(kind, object))
            DetachObject(kind, object);
    } else if (objectMoved && MouseReleaseAttachedToShape(kind, object)) {
        ReportError(doc, kMouseReleaseAttachedMoveRefused);
        RestorePressPosition(doc, kind, object);
        view_.InvalidateRect(nullptr, true);
        view_.editMode = previousEditMode;
        return;
    }
    view_.trackedObject = object;
    view_.rubberBands.TrackSelectionMove(dc, doc, p, extent, true);
    view_.cursors.UpdateCursor();
    view_.selection.SelectObjectWithFeedback(dc, doc, object);
    RECT rect{};
    view_.editFinish.NormalizeEditedObject(dc, doc, object, rect, kind, copying);
    // The order matters: the object is pulled into the page before tied objects follow, so they
    // follow its final position.
    view_.editFinish.PullObjectIntoPage(dc, doc, object, kind);
    if (TiedObjectsFollowEditsOfKind(kind) || IsOmrFieldKind(kind))
        view_.editFinish.FollowEditedGeometry(doc, kind, object);
    view_.editMode = previousEditMode;
    // A press and release without movement neither repaints the rectangle nor marks the document
    // as modified here.
    if (objectMoved) {
        view_.InvalidateObjectRect(dc, &rect);
        doc.SetModifiedFlag(true);
    }
    copyDragging = false;
}

// Tells whether the form still holds the tracked object, looking it up under the kind the tool
// makes. Drawing tools share their number with the kind, so toolMode serves as the kind except for
// the three tools mapped here.
bool ViewMouseTracking::TrackedObjectHeld(const CDravikDoc& doc) const
{
    int kind = view_.toolMode;
    if (kind == ViewTools::kToolConditionalText)
        kind = KindDataBox;
    else if (kind == ViewTools::kToolConditionalImage)
        kind = KindImage;
    else if (kind == ViewTools::kToolBarcode)
        kind = KindText;  // a symbol is placed as a text
    else if (BehaviourOfKind(kind) == nullptr)
        return true;  // the selection frame and the zoom area are the view's own
    return DocumentHoldsObject(doc, view_.trackedObject, kind);
}

// Forgets the view's pointer without touching the object, which may no longer exist. An unfinished
// path and the capture end with it.
void ViewMouseTracking::DropTrackedObject()
{
    view_.trackedObject = nullptr;
    pathInProgress = false;
    mouseCaptured = false;
}

// Completes the object the armed tool has been drawing. trackedObject must be set and be of the
// class the tool makes, since each case casts it unchecked. Where a drawn object is rejected, the
// pointers to it are dropped before it is removed; the shape and area cases then put back the
// remembered modified flag, so the failed drawing alone does not mark the document.
void ViewMouseTracking::FinishPlacement(CDC& dc, CDravikDoc& doc, POINT p, SIZE extent)
{
    const POINT dots = RubberBandDots(p);
    const bool selectAfterDraw = MouseReleaseOption(3, kMouseReleaseSelectAfterDraw);
    // Selects whatever trackedObject holds at the time of the call, so a case that replaces the
    // object must update trackedObject first.
    const auto select = [&](int kind) {
        view_.selectedKind = kind;
        view_.selection.SelectObjectWithFeedback(dc, doc, view_.trackedObject);
    };
    switch (view_.toolMode) {
    case kReleaseToolLine: {
        auto* line = static_cast<CFormLine*>(view_.trackedObject);
        view_.rubberBands.TrackLineRubberBand(dc, doc, p, extent, true, RubberBandGrip::NewLineEnd);
        // A diagonal keeps its ends in the order they were drawn; other lines have theirs put in
        // order.
        if (line->orientation != CFormLine::Diagonal)
            line->OrderEndPoints();
        // A result of 1 rejects the line. Selection and trackedObject are cleared before
        // RemoveLine, so the view keeps no pointer to it.
        if (line->NormalizeBounds(doc, false) == 1) {
            DeselectObject(dc, view_.selectedObject);
            view_.trackedObject = nullptr;
            doc.RemoveLine(line, 0);
            doc.SetModifiedFlag(rememberedModified);
            view_.tools.ReturnToSelectTool();
            return;
        }
        select(KindLine);
        // The border colour last chosen on the ribbon colours the new line.
        if (view_.selectionFormat.lastBorderColour != -1)
            view_.selectionFormat.ApplyColourToSelection(
                doc, static_cast<uint32_t>(view_.selectionFormat.lastBorderColour), ViewSelectionFormat::kNoCmykValue,
                false, true, false, view_.selectionFormat.borderFifthPercent, false);
        // A line has no label whose font the ribbon would show.
        if (selectAfterDraw)
            view_.tools.ReturnToSelectTool();
        return;
    }
    case kReleaseToolBox: {
        auto* box = static_cast<CFormBox*>(view_.trackedObject);
        view_.rubberBands.TrackBoxRubberBand(dc, doc, p, extent, true, RubberBandGrip::NewCorner);
        // The drag may run in any direction. Ordering the corners first keeps the width and height
        // computed below from going negative.
        OrderCorners(box->objectRect);
        const RECT& r = box->objectRect;
        const uint32_t unit = MouseReleaseFormUnit();
        // The rectangle holds dots, while position and size are stored in the form's unit, so each
        // value is converted by way of thousandths of a dot.
        box->x = value_unit::Resolved(Length::FromDots(r.left).MilliDots(), unit);
        box->y = value_unit::Resolved(Length::FromDots(r.top).MilliDots(), unit);
        box->width = value_unit::Resolved(Length::FromDots(r.right - r.left).MilliDots(), unit);
        box->height = value_unit::Resolved(Length::FromDots(r.bottom - r.top).MilliDots(), unit);
        // A result of 1 removes the box, 2 asks for a line in its place, and anything else keeps
        // it.
        const int judged = box->NormalizeBounds(doc, false);
        if (judged == 1) {
            DeselectObject(dc, view_.selectedObject);
            view_.trackedObject = nullptr;
            doc.RemoveBox(box, 0);
            doc.SetModifiedFlag(rememberedModified);
            view_.tools.ReturnToSelectTool();
            return;
        }
        // If no line can be made, control falls through and the flat box is selected as a box.
        if (judged == 2) {
            CFormLine* line = view_.editFinish.ConvertBoxToLine(doc, dc, box);
            if (line) {
                // The line was made from the box, so the box may go only now. trackedObject is
                // switched to the line before `select` reads it.
                DeselectObject(dc, view_.selectedObject);
                doc.RemoveBox(box, 0);
                view_.trackedObject = line;
                select(KindLine);
                if (selectAfterDraw)
                    view_.tools.ReturnToSelectTool();
                return;
            }
        }
        select(KindBox);
        if (selectAfterDraw)
            view_.tools.ReturnToSelectTool();
        return;
    }
    case kReleaseToolCircle: {
        auto* circle = static_cast<CFormCircle*>(view_.trackedObject);
        circle->radius = value_unit::Resolved(Length::FromDots(circle->radiusDots).MilliDots(), MouseReleaseFormUnit());
        view_.rubberBands.TrackCircleRubberBand(dc, doc, p, extent, true, RubberBandGrip::NewCorner);
        // A circle under the limit gets no bounds, and the test below drops it without calling
        // NormalizeBounds.
        if (circle->radiusDots >= kMouseReleaseSmallestSide)
            circle->CalcBounds(doc);
        // As for a box: its shown rectangle and the page's geometry tables
        // take it, so a click finds it at once; off the page it goes.
        if (circle->radiusDots < kMouseReleaseSmallestSide || circle->NormalizeBounds(doc, false) == 1) {
            DeselectObject(dc, view_.selectedObject);
            view_.trackedObject = nullptr;
            doc.RemoveCircle(circle);
            doc.SetModifiedFlag(rememberedModified);
            view_.tools.ReturnToSelectTool();
            return;
        }
        select(KindCircle);
        if (selectAfterDraw)
            view_.tools.ReturnToSelectTool();
        return;
    }
    case kReleaseToolPath: {
        auto* path = static_cast<CFormPath*>(view_.trackedObject);
        // The temporary segment is erased before the path is normalised and drawn for good with
        // its handles. No other case leaves its tool armed regardless of the select-after-draw
        // option.
        view_.rubberBands.ErasePathSegment(dc, doc);
        path->NormalizeBounds(doc, false);
        path->DrawOnView(dc, doc, false, RubberBandPlacement(view_));
        view_.selection.DrawPathHandles(dc, doc, *path, true, true);
        return;  // the path goes on; the capture stays
    }
    case kReleaseToolText:
    case kReleaseToolBarcode: FinishTextPlacement(dc, doc, extent); return;
    case kReleaseToolConditionalText: {
        auto* box = static_cast<CFormDataBox*>(view_.trackedObject);
        OrderCorners(box->placedRect);
        // A copy of the rectangle as drawn: the size test below uses it even if NormalizeBounds
        // changes placedRect.
        const RECT r = box->placedRect;
        box->SetAnchorFromRect({r.left, r.top}, {r.right, r.bottom});
        StoreResolvedDots(box->boxWidth, r.right - r.left);
        StoreResolvedDots(box->boxHeight, r.bottom - r.top);
        // Here any result other than 0 removes the area, while the shape cases remove only on 1.
        if (box->NormalizeBounds(doc, false)) {
            DeselectObject(dc, view_.selectedObject);
            view_.trackedObject = nullptr;
            doc.RemoveDataBox(box);
            doc.SetModifiedFlag(rememberedModified);
            view_.tools.ReturnToSelectTool();
            return;
        }
        // One short side is enough for the default size. At font size 1200 the height is 60 dots
        // and the width 60 * 3 / 4 = 45, measured from the drawn top left corner.
        if (r.right - r.left < kMouseReleaseClickWidth || r.bottom - r.top < kMouseReleaseClickHeight) {
            const int32_t height = MouseReleaseLineHeight();
            StoreResolvedDots(box->boxHeight, height);
            StoreResolvedDots(box->boxWidth, height * 3 / 4);
            box->placedRect = {r.left, r.top, r.left + height * 3 / 4, r.top + height};
        }
        select(KindDataBox);
        view_.tools.ReturnToSelectTool();
        // Cleared before the dialog opens, because OnLButtonUp gets to its own clearing only after
        // this call has returned.
        mouseCaptured = false;
        view_.ruleObjects.OpenRuleDialogForNewArea(dc, doc, KindDataBox);
        return;
    }
    case kReleaseToolConditionalImage: {
        auto* image = static_cast<CFormImage*>(view_.trackedObject);
        OrderCorners(image->objectRect);
        // A reference, so the default size assigned below goes straight into objectRect.
        RECT& r = image->objectRect;
        image->SetPositionFromRect({r.left, r.top}, 3);
        // An area of 8 by 50 dots becomes 30 by 40, because one short side is enough. The top left
        // corner stays, so the position set above remains right.
        if (r.right - r.left < kMouseReleaseClickWidth || r.bottom - r.top < kMouseReleaseClickHeight)
            r = {r.left, r.top, r.left + 30, r.top + 40};
        // Taken after the default size is applied, so the frame matches the final rectangle.
        image->frameWidth = static_cast<uint16_t>(r.right - r.left);
        image->frameHeight = static_cast<uint16_t>(r.bottom - r.top);
        // The area drawn is the picture's size: each record's picture fills it.
        image->customScale = 1;
        image->hasConditions = 1;
        if (image->NormalizeBounds(doc) == 1) {
            DeselectObject(dc, view_.selectedObject);
            view_.trackedObject = nullptr;
            doc.RemoveImage(image);
            doc.SetModifiedFlag(rememberedModified);
            view_.tools.ReturnToSelectTool();
            return;
        }
        select(KindImage);
        view_.tools.ReturnToSelectTool();
        mouseCaptured = false;
        view_.ruleObjects.OpenRuleDialogForNewArea(dc, doc, KindImage);
        return;
    }
    case kReleaseToolMarquee: {
        view_.rubberBands.TrackMarqueeRubberBand(dc, doc, p, extent, true, RubberBandGrip::NewCorner);
        // The group can be null, so it is tested before each use of its members.
        CFormGroup* group = doc.GetFormGroup();
        if (group)
            group->NormalizeBounds(doc);
        view_.keyboard.SelectObjectsInRect(dc, group, doc, false);
        view_.tools.ReturnToSelectTool();
        // The members make the group selection; one member is selected alone.
        if (group && !doc.GroupMembers[0].IsEmpty()) {
            // The frame shrinks from the rectangle drawn to the area the caught members cover. The
            // group must be the selection before a single member is collapsed out of it.
            group->framedArea = doc.GroupRect;
            view_.selectedObject = group;
            view_.trackedObject = group;
            view_.selection.CollapseSingleMemberGroup(dc, doc);
        } else if (view_.selectedObject == group) {
            // Nothing was caught: the empty group must not remain selected or tracked.
            view_.selectedObject = nullptr;
            view_.trackedObject = nullptr;
        }
        return;
    }
    default: (void)dots; return;
    }
}

// Finishes a new text or barcode: orders its frame, judges it, sets the column width and opens the
// editor over it. Unlike the other placements, a rejected text is removed only after the user
// agrees.
void ViewMouseTracking::FinishTextPlacement(CDC& dc, CDravikDoc& doc, SIZE extent)
{
    auto* text = static_cast<CFormText*>(view_.trackedObject);
    RECT r = text->placedRect;
    OrderCorners(r);
    text->placedRect = r;
    text->SetAnchorFromRect({r.left, r.top}, {r.right, r.bottom});
    view_.rubberBands.TrackTextFrameRubberBand(dc, doc, {}, extent, true, RubberBandGrip::NewCorner);
    // Either short side, or a barcode, calls for the default column, while `click` below needs
    // both sides short. A drag of 200 by 3 dots therefore gets the default width but is still
    // judged as a flat frame; one of 8 by 4 counts as a click in both tests.
    const bool clickPlaced =
        r.right - r.left < kMouseReleaseClickWidth || r.bottom - r.top < kMouseReleaseClickHeight || barcodePlacing;
    // A plain click leaves an empty frame that the default column fills
    // below, so it is no reason to ask; a frame dragged flat or off the page is.
    const bool click = r.right - r.left < kMouseReleaseClickWidth && r.bottom - r.top < kMouseReleaseClickHeight;
    bool asked = false;
    // The question is put only if NormalizeBounds objects; if the user declines, the text is kept
    // and placement goes on.
    if (text->NormalizeBounds(doc, click) != 0 && AskRemoveOffPageObject(asked, KindText)) {
        DeselectObject(dc, view_.selectedObject);
        view_.trackedObject = nullptr;
        doc.RemoveText(text, 0);
        view_.tools.ReturnToSelectTool();
        return;
    }
    if (clickPlaced) {
        text->SetColumnWidth(doc, ClickPlacedColumnWidth(doc), UnitDefault);
    } else if (text->columns) {
        // A frame drawn at full size passes on its drawn width only if the text has columns.
        text->SetColumnWidth(doc, static_cast<int16_t>(r.right - r.left), UnitDefault);
    }
    view_.tools.ReturnToSelectTool();
    view_.selectedKind = KindText;
    view_.selectedObject = text;
    // A placed barcode takes the kind, font and Code 39 choice the barcode
    // menu chose.
    if (barcodePlacing)
        view_.textFormatting.ApplyQuickBarcode(doc);
    view_.cursors.currentCursorId = kMouseReleaseEditCursor;
    // The new text reads in the direction "Right 2 Left" chooses.
    if (const Workspace* workspace = GetWorkspace())
        text->rightToLeft = (workspace->m_Preferences.OptionWords[1] & kMouseReleaseRightToLeft) != 0 ? 1 : 0;
    // The new text is typed at once, in the ribbon's font.
    view_.inPlaceText.newTextEdit = true;
    // newTextEdit is set before the call so that it holds while the editor opens, and is taken
    // back if opening fails. The text itself stays in the form and selected.
    if (!view_.inPlaceText.OpenEditorOver(dc, doc, KindText, *text)) {
        view_.inPlaceText.newTextEdit = false;
        return;
    }
    // Font and colour are applied to the open editor, so they come after the successful call. A
    // last colour of -1 means none has been chosen.
    view_.fonts.SetEditorFont(GetMainFrame(), doc, false);
    if (view_.selectionFormat.lastBorderColour != -1)
        view_.inPlaceText.inPlaceEditor.Control().SetColour(
            static_cast<uint32_t>(view_.selectionFormat.lastBorderColour));
    // The editor is laid over the text's frame, its paragraph marks shown as
    // the options say; the frame keeps no paragraph setting to align by.
}
