// The design view's mouse: the left press (select, start a drag or place a
// new object), the double click, the right press that abandons a drag, Ctrl
// with the wheel, and the cursor request of the window.

#include <algorithm>
#include <memory>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "core/StringHelpers.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "data/ui/PlaceDataFieldBox.h"
#include "model/CompactDocumentFonts.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DesignPageSize.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectVisitor.h"
#include "model/Grids.h"
#include "model/Symbology.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/KeyState.h"
#include "view/CDravikView.h"
#include "view/ViewCursorIds.h"
#include "view/ViewMouseHelpers.h"
#include "workspace/Workspace.h"
#include "platform/ui/MessageMap.h"
#include "units/Length.h"

namespace {

// A surface the size of the view's client area: the press hit-tests only
// what the window shows (the group bounds among it).
std::shared_ptr<platform::RecordingSurface> ViewMouseClientSurface(const CWnd& view)
{
    RECT client{};
    view.GetClientRect(&client);
    platform::DeviceCaps caps;
    caps.width = client.right - client.left;
    caps.height = client.bottom - client.top;
    return std::make_shared<platform::RecordingSurface>(caps);
}

// Points travel in two units here: whole page dots for hit tests and rectangles, and thousandths
// of a dot for snapping, clamping and value_unit. Names such as `dots` and `internal` tell them
// apart.
constexpr int32_t kViewMouseMilli = 1000;
constexpr uint32_t kViewMouseReady = 57345;
// "Select After Draw": option word 3, bit 19.
constexpr uint32_t kViewMouseSelectAfterDraw = 1u << 19;
constexpr uint32_t kViewMouseCmykDefault = 1u << 18;  // option word 2
constexpr uint32_t kViewMouseEndPathPrompt = 59394;
constexpr UINT kViewMouseControlKey = 0x0008;  // MK_CONTROL
constexpr UINT kViewMouseShiftKey = 0x0004;    // MK_SHIFT
constexpr UINT kViewMouseLeftButton = 0x0001;  // MK_LBUTTON
constexpr UINT kViewMouseClientArea = 1;       // HTCLIENT
// Preferences: "Grid Snap" word 0 bit 0 with the fineness in bits 2-3;
// the form unit in word 0 bits 28-31.
constexpr uint32_t kViewMouseGridSnap = 1u << 0;
constexpr unsigned kViewMouseFinenessShift = 2;
constexpr unsigned kViewMouseFormUnitShift = 28;

const Preferences_record* ViewMousePreferences()
{
    // Null when there is no workspace. The readers below then act as if the options were clear: no
    // grid snap, form unit 0, fineness 0 and no CMYK default.
    const Workspace* workspace = GetWorkspace();
    return workspace ? &workspace->m_Preferences : nullptr;
}

bool ViewMouseGridSnap()
{
    const Preferences_record* prefs = ViewMousePreferences();
    return prefs && (prefs->OptionWords[0] & kViewMouseGridSnap);
}

uint32_t ViewMouseFormUnit()
{
    const Preferences_record* prefs = ViewMousePreferences();
    // The four top bits are the unit: an option word of 0x30000001 gives unit 3, with grid snap on
    // through bit 0.
    return prefs ? (prefs->OptionWords[0] >> kViewMouseFormUnitShift) & 0xF : 0;
}

value_unit ViewMouseDots(int32_t dots) { return value_unit::Resolved(dots * kViewMouseMilli, ViewMouseFormUnit()); }

POINT ViewMousePointOf(LPARAM point)
{
    // The casts keep the sign. A point left of or above the client area arrives as a large
    // unsigned word: 0xFFFB has to become -5, not 65531.
    return {static_cast<int16_t>(LOWORD(point)), static_cast<int16_t>(HIWORD(point))};
}

// Rounds towards minus infinity, where plain division rounds towards zero. With step 250, -1 gives
// -1 and -250 gives -1, while 0 to 249 give 0. Plain division would put -249 to 249 into one cell,
// nearly twice as wide as the others. The step must be positive.
int32_t ViewMouseFloorDiv(int32_t v, int32_t step) { return v >= 0 ? v / step : -((-v + step - 1) / step); }

// The outline colour of a new line, box, circle or path; null for the rest.
ColorReference* ViewMouseShapeColour(int tool, CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(tool);
    return object && behaviour ? behaviour->OutlineColour(*object) : nullptr;
}

// A new object's colour takes the model "CMYK Default" chooses.
void ViewMouseFollowCmykDefault(CDravikDoc& doc, ColorReference& colour)
{
    const Preferences_record* prefs = ViewMousePreferences();
    const bool cmykDefault = prefs && (prefs->OptionWords[2] & kViewMouseCmykDefault);
    // A colour already in the wanted model is left as it is. Otherwise its value is converted if
    // the default is CMYK, and the colour is found or added under the new model with the tint of
    // its present slot.
    if (IsDocColorCmyk(doc, colour.slot) == cmykDefault)
        return;
    const uint32_t rgb = GetDocColorValue(doc, colour, false);
    FindOrAddDocColor(doc, false, cmykDefault ? RgbToCmyk(rgb) : rgb, colour, GetDocColorTint(doc, colour.slot),
                      cmykDefault);
}

}  // namespace

// --- Messages

LRESULT ViewMouseTracking::OnLButtonDownMessage(WPARAM flags, LPARAM point)
{
    OnLButtonDown(static_cast<UINT>(flags), ViewMousePointOf(point));
    return 0;
}

LRESULT ViewMouseTracking::OnLButtonDblClkMessage(WPARAM flags, LPARAM point)
{
    OnLButtonDblClk(static_cast<UINT>(flags), ViewMousePointOf(point));
    return 0;
}

LRESULT ViewMouseTracking::OnRButtonDownMessage(WPARAM flags, LPARAM point)
{
    OnRButtonDown(static_cast<UINT>(flags), ViewMousePointOf(point));
    return 0;
}

LRESULT ViewMouseTracking::OnSetCursorMessage(WPARAM, LPARAM hitTest)
{
    // The low word holds the hit-test code. A result of 1 tells Windows that the cursor is dealt
    // with; 0 leaves it to the default handling.
    return OnSetCursor(LOWORD(hitTest)) ? 1 : 0;
}

// --- Coordinates and small services

POINT ViewMouseTracking::ClientToPageDots(CDC& dc, CDravikDoc& doc, POINT client) const
{
    // The order matters: the device point becomes a logical one through the mapping of the DC, and
    // that one is then taken out of the design rotation. The DC must therefore have gone through
    // OnPrepareDC first, as the handlers below do.
    POINT point = client;
    dc.DPtoLP(&point);
    view_.rotation.DesignPointToPage(doc, point);
    return point;
}

bool ViewMouseTracking::KeepPointOnPage(CDravikDoc& doc, POINT& point, int lineWidth, int32_t pageWidth,
                                        int32_t pageHeight)
{
    // The sizes are parameters by value, so the swap for a turned sheet stays inside this call and
    // the caller's page size is unchanged.
    SwapIfSheetTurned(IsDrawingTurnedQuarter(), pageWidth, pageHeight);
    // The page keeps no cutter-strip option: only the cutter's own strips count.
    const bool stripOption = false;
    const PageEdgeStrips strips = CutterStripMargins(stripOption, doc.PageSetup.flags & MultiUpSettings_record::kPortrait,
                                                     doc.PageSetup.flags & (1u << 27));
    // Half the line width is kept off the edge so that the whole stroke stays on the page. A width
    // of 5 gives 5 * 1000 / 2 = 2500 thousandths, two and a half dots.
    return KeepCoordinatesOnPage(point, lineWidth * kViewMouseMilli / 2, pageWidth * kViewMouseMilli,
                                 pageHeight * kViewMouseMilli, strips, kViewMouseMilli);
}

bool ViewMouseTracking::KeepPointOnPageDots(CDravikDoc& doc, POINT& dots, int lineWidth, int32_t pageWidth,
                                            int32_t pageHeight)
{
    SwapIfSheetTurned(IsDrawingTurnedQuarter(), pageWidth, pageHeight);
    const bool stripOption = false;  // as above
    const PageEdgeStrips strips = CutterStripMargins(stripOption, doc.PageSetup.flags & MultiUpSettings_record::kPortrait,
                                                     doc.PageSetup.flags & (1u << 27));
    // The same rule in whole dots, where the half width loses its fraction: a width of 5 keeps 2
    // dots off the edge.
    return KeepCoordinatesOnPage(dots, lineWidth / 2, pageWidth, pageHeight, strips, 1);
}

// Takes a point in thousandths of a dot and returns whole dots. It goes down to the grid line at
// or below the point, not to the nearest one.
POINT ViewMouseTracking::RoundToGridStep(const CDravikDoc& doc, int kind, POINT point) const
{
    int32_t divisor = 1;
    // OMR fields keep to whole grid cells, whatever fineness is set. For other kinds the two
    // fineness bits pick the divisor: 0 and 3 give whole cells, 1 quarter cells and 2 half cells.
    if (!IsOmrFieldKind(kind)) {
        const Preferences_record* prefs = ViewMousePreferences();
        const uint32_t fineness = prefs ? (prefs->OptionWords[0] >> kViewMouseFinenessShift) & 3 : 0;
        static constexpr int32_t kDivisors[] = {1, 4, 2, 1};
        divisor = kDivisors[fineness];
    }
    // A cell size of 0 counts as one dot, and the lower limit of 1 keeps the floor division from
    // dividing by zero. With a cell of 100000 and divisor 4 the step is 25000, so x = 60000 goes
    // to 50000 and comes back as 50 dots.
    const int32_t stepX = std::max<int32_t>((doc.GridCellWidth ? doc.GridCellWidth : kViewMouseMilli) / divisor, 1);
    const int32_t stepY = std::max<int32_t>((doc.GridCellHeight ? doc.GridCellHeight : kViewMouseMilli) / divisor, 1);
    return {MilliDotsToDots(ViewMouseFloorDiv(point.x, stepX) * stepX),
            MilliDotsToDots(ViewMouseFloorDiv(point.y, stepY) * stepY)};
}

void ViewMouseTracking::ComputeGrabOffset(CDC&, CDravikDoc& doc, POINT pressDots)
{
    // Without a display rectangle the corner stays at the origin, and the offset is then the press
    // point itself, rounded to the grid.
    POINT corner{};
    if (IsLineKind(view_.selectedKind)) {
        const auto* line = static_cast<const CFormLine*>(view_.selectedObject);
        corner = {line->startXDots, line->startYDots};
    } else if (IsCircleKind(view_.selectedKind)) {
        const auto* circle = static_cast<const CFormCircle*>(view_.selectedObject);
        corner = {circle->centreXDots, circle->centreYDots};
    } else if (const RECT* rect = DisplayRectOf(view_.selectedObject, view_.selectedKind)) {
        corner = {rect->left, rect->top};
        // The display rectangle is turned with the design, so its corner goes back to page
        // coordinates before it is compared with the press. The line start and circle centre above
        // are used as they are stored.
        view_.rotation.DesignPointToPage(doc, corner);
    }
    // The offset is rounded to the grid step, so an object off the grid
    // lands on it with the snapped pointer once it is dragged.
    grabOffset =
        RoundToGridStep(doc, view_.selectedKind,
                        {(pressDots.x - corner.x) * kViewMouseMilli, (pressDots.y - corner.y) * kViewMouseMilli});
}

void ViewMouseTracking::SelectHitObject(CDC& dc, CDravikDoc& doc, const ViewHit& hit)
{
    CObject* object = hit.object;
    templateItemSelected = hit.Is(ViewHit::What::TemplateImage);
    view_.selectedKind = hit.kind;
    view_.selection.SelectObjectWithFeedback(dc, doc, object);
    view_.statusUpdates.ShowObjectGrid(doc, view_.selectedKind, object);
    // The view's marks are reset ahead of the null test, so that neither an empty selection nor a
    // kind without such marks keeps the values of the object selected before.
    currentDiagonal = 0;
    currentQuadrants = 15;
    currentCorners = 0;
    if (!object)
        return;
    if (IsBoxKind(view_.selectedKind)) {
        const auto* box = static_cast<const CFormBox*>(object);
        currentDiagonal = box->diagonals;
        currentCorners = box->cornerMask;
    } else if (IsCircleKind(view_.selectedKind)) {
        const auto* circle = static_cast<const CFormCircle*>(object);
        currentDiagonal = circle->diagonals;
        currentQuadrants = circle->quarters;
    } else if (IsPathKind(view_.selectedKind)) {
        const auto& points = static_cast<const CFormPath*>(object)->points;
        // One rounded point is enough for the whole path to count as having corners.
        currentCorners = std::any_of(points.begin(), points.end(), [](const path_point& p) { return p.rounded != 0; })
                             ? 1
                             : 0;
    }
    // A data box draws no frame, so it has no corners to show.
}

// Removes the movement across the locked direction. With both arrow flags set both components
// become 0 and nothing moves.
void ViewMouseTracking::ApplyAxisLockToDelta(POINT& delta) const
{
    if (horizontalArrowDown)
        delta.y = 0;
    if (verticalArrowDown)
        delta.x = 0;
}

bool ViewMouseTracking::IsIdleForTimer() const
{
    // No single flag covers a drag: a handle drag and a swivel leave the edit mode at Selection,
    // so their own flags are tested as well.
    return view_.editMode == EditMode::Selection && !hitTestBusy && !handleDragging && !lineSwivelling &&
           !mouseCaptured;
}

bool ViewMouseTracking::IsDrawingTurnedQuarter() const
{
    // The rotation counts quarter turns, so 1 and 3 exchange width and height while 0 and 2 do
    // not. It matters only while the placement is active.
    return view_.pagePlacement.active && (view_.pagePlacement.rotation == 1 || view_.pagePlacement.rotation == 3);
}

// --- Left press

namespace {

SIZE ViewMousePageDots(const CDravikDoc& doc) { return GetDesignPageSize(doc); }

// The modifier flags from the message and the keyboard; a change updates
// the cursor.
void ViewMouseTakeModifiers(CDravikView& view, UINT flags)
{
    const bool shift = (flags & kViewMouseShiftKey) != 0;
    const bool ctrl = (flags & kViewMouseControlKey) != 0;
    // Mouse messages carry flags for Shift and Ctrl but not for Alt, so Alt is read from the
    // keyboard; the high bit of the result means the key is down.
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    // The key handlers run only on a difference, which also catches a key pressed or released
    // while its own message did not reach the view.
    if (shift != view.shiftDown)
        shift ? view.cursors.OnShiftKeyDown() : view.cursors.OnShiftKeyUp();
    if (ctrl != view.mouseTracking.ctrlDown)
        ctrl ? view.cursors.OnCtrlKeyDown() : view.cursors.OnCtrlKeyUp();
    if (alt != view.mouseTracking.altDown)
        alt ? view.cursors.OnAltKeyDown() : view.cursors.OnAltKeyUp();
}

int ViewMouseFindMember(const OCArray<s_FormGroupElements>& members, const CObject* object)
{
    for (int i = 0; i < members.GetSize(); ++i) {
        if (members[i].object == object)
            return i;
    }
    return -1;
}

bool ViewMouseGroupLocked(const OCArray<s_FormGroupElements>& members)
{
    // A single locked member holds the whole group in place. An empty list is not locked.
    for (int i = 0; i < members.GetSize(); ++i) {
        if (IsObjectLocked(members[i].kind, members[i].object))
            return true;
    }
    return false;
}

}  // namespace

// Sends a left press to whoever owns it. The placement sheet, position picking and a waiting
// object take it first and end the call. Otherwise an open text editor is closed, and the press
// goes to PressInSelection or PressWithTool. Those set the edit mode and the drag flags, from
// which the end of this method decides on the copy for the drag and on the capture.
void ViewMouseTracking::OnLButtonDown(UINT flags, POINT client)
{
    view_.jobCommands.EndFormShownState();
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc(ViewMouseClientSurface(view_));
    view_.OnPrepareDC(dc);
    // The placement sheet takes the press before the flags below are reset, so they keep the
    // values of the last press on the form.
    if (view_.multiUpPlacementMode) {
        view_.placementSheet.OnImpositionLButtonDown(*doc, ClientToPageDots(dc, *doc, client));
        return;
    }
    objectMoved = false;
    POINT dots = ClientToPageDots(dc, *doc, client);
    const SIZE page = ViewMousePageDots(*doc);
    // A press outside the page with an armed tool is ignored before any drag flag is touched. A
    // page dimension of 0 or less switches off the upper limit on that axis.
    if (view_.editMode == EditMode::ToolArmed &&
        (dots.x < 0 || dots.y < 0 || (page.cx > 0 && dots.x > page.cx) || (page.cy > 0 && dots.y > page.cy)))
        return;
    // These flags describe one press, and the right press reads some of them later. They are
    // cleared here so that an abandoned drag does not carry over into the next one.
    pressHandled = false;
    dragAbandoned = false;
    dragCancelled = false;
    mouseCaptured = false;
    ViewMouseTakeModifiers(view_, flags);
    // Snapping applies to the position a chosen tool draws at. `dots` stays unsnapped, because the
    // hit test must see where the pointer really is.
    POINT internal{dots.x * kViewMouseMilli, dots.y * kViewMouseMilli};
    if (ViewMouseGridSnap() && view_.ToolChosen())
        internal = SnapPointToGrid(*doc, internal, false);

    if (view_.editMode == EditMode::PickingPosition) {
        view_.planes.ApplyPositionClick(*doc, GetMainFrame(), dc);
        return;
    }
    if (view_.editMode == EditMode::PlacingObject) {
        view_.placing.DropPlacedObject(dc, *doc, dots);
        if (CMainFrame* frame = GetMainFrame())
            frame->SetStatusMessage(kViewMouseReady);
        // The drop is a single click, so the mode that was in force before the object waited for
        // its place comes back at once.
        view_.editMode = previousEditMode;
        return;
    }
    bool editorClosed = false;
    if (view_.editingInPlace) {
        view_.inPlaceText.EndInPlaceTextEdit(dc, *doc);
        editorClosed = true;
    }
    if (view_.editMode == EditMode::Selection) {
        PressInSelection(dc, *doc, dots, internal);
    } else if (view_.editMode == EditMode::ToolArmed) {
        // False means there is nothing to follow with the mouse: the object could not be made, or
        // a data field was already placed complete. The press then ends without a drag copy and
        // without capture.
        if (!PressWithTool(dc, *doc, internal))
            return;
    }
    // StartMoveDrag may just have changed the edit mode, so this test has to come after the press
    // was handled. A handle drag is known by its flag instead, and here its copy depends on
    // whether tied objects follow the kind.
    if (IsMoveOrCopyDrag(view_.editMode))
        view_.undo.SaveDragStartCopy(*doc);
    else if (handleDragging &&
             TiedObjectsFollowEditsOfKind(view_.selectedKind))
        view_.undo.SaveDragStartCopy(*doc);
    // This is the view's own flag for a press in progress. OnRButtonDown abandons a drag only
    // while it is set, and IsIdleForTimer counts the view as busy.
    if (IsToolOrDrag(view_.editMode) || view_.editMode == EditMode::Selection)
        mouseCaptured = true;
    if (editorClosed)
        view_.InvalidateRect(nullptr, true);
}

// Decides in a fixed order: a handle first, then Shift on an object, then a move of what is
// already selected. Whatever is left replaces the selection, or clears it over an empty place.
// Each of the first three returns, so just one of them handles a press.
void ViewMouseTracking::PressInSelection(CDC& dc, CDravikDoc& doc, POINT dots, POINT internal)
{
    pressPoint = {0, 0};
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    const bool grouped = members.GetSize() > 0;
    ViewHit hit;
    // The flag keeps a second hit test from starting inside this one. If a test is already
    // running, `hit` keeps its default value and the press goes on with that.
    if (!hitTestBusy) {
        hitTestBusy = true;
        // Nothing selected has no repeat copies either: the test then still
        // reports an object of a kept group as such, so a click selects its group.
        const bool selectedFirst = !HasRepeatCopies(view_.selectedKind, view_.selectedObject);
        hit = view_.hitTesting.FindObjectAtPoint(dc, doc, dots, selectedFirst);
        hitTestBusy = false;
    }
    const bool handle = hit.IsGrip();
    const bool objectHit = hit.HitsObject();
    const bool nothing = hit.Is(ViewHit::What::Nothing);
    // A snapshot is taken where the press may start an edit: on a handle, on the selected object,
    // or on anything while a group exists. A click that merely selects another object takes none.
    if (handle || (hit.object && hit.object == view_.selectedObject) || (!nothing && grouped))
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
    // The old selection's feedback is redrawn before it changes. A Shift click on an object is
    // left out because EditGroupByShiftClick does this itself, and doing it in both places would
    // repeat it.
    if (view_.selectedObject && !grouped && view_.HasSelectedKind() &&
        ((!view_.shiftDown) || handle || nothing))
        view_.selection.RedrawSelectionFeedback(dc, doc, view_.selectedObject, true);

    if (handle) {
        PressOnHandle(dc, doc, hit);
        return;
    }
    // Handles were dealt with above, so Shift here means adding an object to the group or taking
    // it out.
    if (view_.shiftDown && objectHit) {
        EditGroupByShiftClick(dc, doc, hit, dots);
        return;
    }
    // Without Shift, a press on the selected object or within the group's rectangle keeps the
    // selection and starts moving it.
    if (!view_.shiftDown && ((hit.object && hit.object == view_.selectedObject && view_.HasSelectedKind()) ||
                             (hit.Is(ViewHit::What::GroupRect) && grouped))) {
        StartMoveDrag(dc, doc, dots, internal, grouped);
        return;
    }
    // Anything else drops the selection and takes what was hit.
    view_.highlightedHandles.clear();
    // Object, tracked object and kind are cleared together, so the kind does not outlive the
    // object it belongs to while the new selection is made.
    view_.selectedRepeats.clear();
    view_.selectedObject = nullptr;
    view_.trackedObject = nullptr;
    view_.selectedKind = KindNone;
    // The object hit belongs to a kept group, so its whole group is selected. The hit test left
    // the group's number in hitGroupNumber, which another test could change, so it is used
    // straight away.
    if (hit.Is(ViewHit::What::GroupedObject)) {
        view_.selection.SelectKeptGroup(dc, doc, internal, view_.hitTesting.hitGroupNumber);
    } else if (objectHit) {
        // A group selected until now is dissolved before the single object takes its place.
        if (grouped && !view_.shiftDown) {
            view_.cursors.SetResourceCursor(view_cursor::kNoGroup);
            view_.selection.ClearGroupSelection(dc, doc, true);
        }
        SelectHitObject(dc, doc, hit);
    } else if (!view_.shiftDown) {
        view_.cursors.SetResourceCursor(view_cursor::kNoGroup);
        view_.selection.ClearGroupSelection(dc, doc, true);
    }
    pressHandled = true;
}

// The context menu and its commands act on what lies under the pointer:
// a right press there selects it as a left press would, or drops the
// selection over an empty place. A group selected together stays so.
void ViewMouseTracking::SelectUnderRightPress(CDC& dc, CDravikDoc& doc, POINT dots)
{
    // A running edit, drag or hit test is not disturbed, and a selected group stays together so
    // that the menu can act on all of it.
    if (view_.editMode != EditMode::Selection || view_.editingInPlace || hitTestBusy ||
        doc.GroupMembers[0].GetSize() > 0)
        return;
    hitTestBusy = true;
    // Unlike a left press, this asks for the selection first only if an object is selected.
    const bool selectedFirst = view_.selectedObject && !HasRepeatCopies(view_.selectedKind, view_.selectedObject);
    const ViewHit hit = view_.hitTesting.FindObjectAtPoint(dc, doc, dots, selectedFirst);
    hitTestBusy = false;
    // These hits already belong to the selection or to a group, and the selection is left as it
    // was.
    if (hit.IsGrip() || (hit.object && hit.object == view_.selectedObject) || hit.Is(ViewHit::What::GroupRect) ||
        hit.Is(ViewHit::What::GroupedObject))
        return;
    const bool objectHit = hit.HitsObject();
    // An empty place with nothing selected needs no change, so nothing is redrawn.
    if (!objectHit && !view_.selectedObject && !view_.HasSelectedKind())
        return;
    if (view_.selectedObject && view_.HasSelectedKind())
        view_.selection.RedrawSelectionFeedback(dc, doc, view_.selectedObject, true);
    view_.highlightedHandles.clear();
    view_.selectedRepeats.clear();
    view_.selectedObject = nullptr;
    view_.trackedObject = nullptr;
    view_.selectedKind = KindNone;
    if (objectHit)
        SelectHitObject(dc, doc, hit);
    else
        view_.selection.ClearGroupSelection(dc, doc, true);
}

// Handles a press on a grip of the selection. A barcode that cannot be resized swallows the press,
// Shift marks the grip, Ctrl turns an object that can swivel, and anything else begins a resize.
// The tests run in that order, so Shift wins over Ctrl where the kind marks its handles.
void ViewMouseTracking::PressOnHandle(CDC& dc, CDravikDoc& doc, const ViewHit& hit)
{
    const bool member = hit.Is(ViewHit::What::Member);
    // For a Member hit this is an index into the group, otherwise a handle number. The Shift
    // branch below keeps the two apart when it passes the value on.
    const int handle = member ? hit.member : hit.handle;
    if (IsTextObjectKind(view_.selectedKind) && view_.selectedObject &&
        static_cast<CFormText*>(view_.selectedObject)->IsBarcode() && !IsResizableBarcode()) {
        pressHandled = true;
        return;
    }
    // Every OMR mark takes all its edge handles: none names a style that
    // refuses some.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
    // A kind without a behaviour also takes the marking. While the selection-rectangle tool is
    // active the press is used up but marks nothing.
    if (view_.shiftDown && (!behaviour || behaviour->MarksHandlesWithShift())) {
        pressHandled = true;
        if (view_.toolMode != ViewTools::kToolSelectionRect) {
            if (member)
                view_.selection.MakeGroupKeyMember(dc, doc, handle);
            else
                view_.selection.ToggleHighlightedHandle(dc, doc, handle);
        }
        return;
    }
    // A swivel has its own flag and returns here, so the resize below does not start as well.
    if (ctrlDown && behaviour && view_.selectedObject && behaviour->Swivels(*view_.selectedObject)) {
        view_.undo.SaveDragStartCopy(doc);
        previousEditMode = view_.editMode;
        lineSwivelling = true;
        draggedHandle = handle;
        view_.cursors.SetResourceCursor(view_cursor::kSwivel);
        return;
    }
    // The copy is taken before the first movement, while the object still has its old shape.
    view_.undo.SaveDragStartCopy(doc);
    handleDragging = true;
    previousEditMode = view_.editMode;
    draggedHandle = handle;
    if (IsTextObjectKind(view_.selectedKind))
        view_.editFinish.rectBeforeResize = static_cast<const CFormText*>(view_.selectedObject)->placedRect;
    view_.cursors.SetHandleCursor(handle);
    // A group is resized through the group object, so its frame is first brought into page
    // coordinates from the display rectangle.
    if (doc.GroupMembers[0].GetSize() > 0) {
        CFormGroup* group = doc.GetFormGroup();
        if (group) {
            POINT first{doc.GroupRect.left, doc.GroupRect.top};
            POINT second{doc.GroupRect.right, doc.GroupRect.bottom};
            view_.rotation.DesignPointToPage(doc, first);
            view_.rotation.DesignPointToPage(doc, second);
            // The rotation can exchange which corner is the smaller one: corners (80, 10) and (20,
            // 50) have to become (20, 10) and (80, 50), or the frame would have its left beyond
            // its right.
            OrderCorners(first, second);
            group->framedArea = {first.x, first.y, second.x, second.y};
        }
        view_.trackedObject = group;
        // From here on the drag counts as one of the selection rectangle. The kind is changed last
        // because the tests above still needed the former one.
        view_.selectedKind = ViewTools::kToolSelectionRect;
    }
}

bool ViewMouseTracking::IsResizableBarcode() const
{
    // Only the 2-D symbols with a module scale may be resized by their handles.
    const auto* text = static_cast<const CFormText*>(view_.selectedObject);
    return text && ScaledSymbologyOf(*text);
}

// Toggles the object hit in the group being built. The first Shift click founds the group with the
// object selected before, and the click then adds its own object. Taking out a member so that one
// is left turns the group back into an ordinary single selection.
void ViewMouseTracking::EditGroupByShiftClick(CDC& dc, CDravikDoc& doc, const ViewHit& hitResult, POINT dots)
{
    CObject* hit = hitResult.object;
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (members.GetSize() == 0) {
        // With A selected and B clicked, A founds the group here and B joins it further down,
        // which gives two members. With nothing selected, the object hit is the founder.
        CObject* first = view_.selectedObject ? view_.selectedObject : hit;
        const int firstKind = view_.selectedObject ? view_.selectedKind : hitResult.kind;
        view_.highlightedHandles.clear();
        if (view_.selectedObject)
            view_.selection.RedrawSelectionFeedback(dc, doc, view_.selectedObject, true);
        s_FormGroupElements entry;
        entry.object = first;
        entry.kind = firstKind;
        members.Add(entry);
        CFormGroup* group = doc.GetFormGroup();
        if (group) {
            // The frame starts as a single point at the press, and NormalizeBounds then works it
            // out from there.
            group->framedArea = {dots.x, dots.y, dots.x, dots.y};
            group->NormalizeBounds(doc);
        }
        view_.selectedObject = group;
        view_.trackedObject = group;
        view_.selectedKind = KindNone;
        view_.toolMode = KindNone;
        view_.editMode = EditMode::Selection;
        // The object hit is the one just added. Going on would find it in the list and take it out
        // again, so the first Shift click ends here with a group of one.
        if (hit == first) {
            view_.selection.DrawGroupSelectionFeedback(dc, doc, true, true);
            view_.InvalidateObjectRect(dc, &doc.GroupRect);
            pressHandled = true;
            return;
        }
    }
    const int index = ViewMouseFindMember(members, hit);
    if (index < 0) {
        s_FormGroupElements entry;
        entry.object = hit;
        entry.kind = hitResult.kind;
        members.Add(entry);
    } else {
        members.RemoveAt(index);
        if (members.GetSize() <= 1) {
            // The entry is copied before the group is cleared, since a reference into the list
            // could not be relied on afterwards. With members A and B, a Shift click on B leaves A
            // here, and A is selected alone.
            const s_FormGroupElements last = members.GetSize() == 1 ? members[0] : s_FormGroupElements{};
            view_.selection.ClearGroupSelection(dc, doc, true);
            doc.GroupRect = {};
            if (last.object) {
                view_.selectedKind = last.kind;
                view_.selectedObject = last.object;
                view_.selection.SelectObjectWithFeedback(dc, doc, last.object);
            } else {
                view_.selectedKind = KindNone;
            }
            view_.InvalidateObjectRect(dc, nullptr);
            pressHandled = true;
            return;
        }
    }
    view_.selection.DrawGroupSelectionFeedback(dc, doc, true, true);
    view_.InvalidateObjectRect(dc, &doc.GroupRect);
    pressHandled = true;
}

// Begins moving the selection, or copying it with Ctrl. It stores where the drag started and sets
// the edit mode; the movement itself comes with later mouse messages.
void ViewMouseTracking::StartMoveDrag(CDC& dc, CDravikDoc& doc, POINT dots, POINT internal, bool grouped)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    const bool locked =
        grouped ? ViewMouseGroupLocked(members) : IsObjectLocked(view_.selectedKind, view_.selectedObject);
    // A lock forbids moving the object but not dragging a copy off it, so Ctrl passes. The press
    // still counts as handled, and lockedPress records why no drag began.
    if (!ctrlDown && locked) {
        lockedPress = true;
        pressHandled = true;
        return;
    }
    if (grouped) {
        // The union of the members' rectangles, as the feedback draws it.
        view_.selection.DrawGroupSelectionFeedback(dc, doc, true, false);
        view_.selection.DrawGroupSelectionFeedback(dc, doc, false, false);
        // Read after the feedback calls, which bring the rectangle up to date. OnRButtonDown puts
        // this value back when a group drag is abandoned.
        pressGroupRect = doc.GroupRect;
        POINT corner{doc.GroupRect.left, doc.GroupRect.top};
        view_.rotation.DesignPointToPage(doc, corner);
        // The distance from the group's corner to the pointer: a press at (120, 80) with the
        // corner at (100, 50) gives (20, 30).
        grabOffset = {dots.x - corner.x, dots.y - corner.y};
        lastTrackPoint = dots;
    } else {
        // The trackers move the tracked object: in a single drag, the selection.
        view_.trackedObject = view_.selectedObject;
        pressPoint = dots;
        dragPending = true;
        // A copy drag starts unsnapped even when grid snap is on. OMR fields take the snapped
        // branch even when it is off.
        if (ctrlDown) {
            grabOffset = {0, 0};
            lastTrackPoint = dots;
        } else if (IsOmrFieldKind(view_.selectedKind) || ViewMouseGridSnap()) {
            ComputeGrabOffset(dc, doc, dots);
            // Offset and origin are both brought to the grid. With a step of 10 dots, a corner at
            // 103 and a press at 118, the offset 15 becomes 10, and 118 less 10 is 108, so the
            // origin is 100: the object's corner has moved onto the grid line below it.
            snappedOrigin = RoundToGridStep(
                doc, view_.selectedKind,
                {internal.x - grabOffset.x * kViewMouseMilli, internal.y - grabOffset.y * kViewMouseMilli});
            snappedDrag = true;
        } else {
            grabOffset = {0, 0};
            lastTrackPoint = dots;
        }
    }
    // Saved before the mode changes, because abandoning the drag returns to it.
    previousEditMode = view_.editMode;
    if (ctrlDown) {
        view_.editMode = EditMode::CopyDrag;
        copyDragging = true;
    } else {
        view_.editMode = EditMode::MoveDrag;
    }
    view_.cursors.SetGroupCursor();
}

// Starts what the armed tool draws. True means that an object or a rectangle now follows the
// mouse; false means that nothing was started or that the work is already complete. The point
// arrives snapped where snapping applies and is then kept on the page.
bool ViewMouseTracking::PressWithTool(CDC& dc, CDravikDoc& doc, POINT internal)
{
    // Recorded before an object is added, so that abandoning the drawing with a right press can
    // put the modified state back.
    rememberedModified = doc.IsModified();
    const SIZE page = ViewMousePageDots(doc);
    // The press is kept on the page as for a hairline: the document keeps no
    // default line widths of its own.
    KeepPointOnPage(doc, internal, 0, page.cx, page.cy);
    const POINT dots{MilliDotsToDots(internal.x), MilliDotsToDots(internal.y)};
    // A further point of a path must not disturb the path being drawn, and the selection and zoom
    // rectangles add no object to the form. The other tools take an undo snapshot and then drop
    // the selection.
    if (!PathInProgress(doc) && view_.toolMode != ViewTools::kToolSelectionRect &&
        view_.toolMode != ViewTools::kToolZoomArea) {
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
        DeselectObject(dc, view_.selectedObject);
    }
    barcodePlacing = false;
    // A barcode is drawn as a text, so the tool becomes the text tool and the general start below
    // takes over. After this line toolMode no longer tells the two apart; barcodePlacing does, and
    // it is cleared on each press for that reason.
    if (view_.toolMode == ViewTools::kToolBarcode) {
        if (CMainFrame* frame = GetMainFrame()) {
            frame->m_Workspace.m_CurrentFontName = u"Arial";
            frame->SelectRibbonComboText(ID_SELECT_FONT, u"Arial", false);
        }
        view_.toolMode = KindText;
        barcodePlacing = true;
    }
    // Kinds whose behaviour offers a tool create their object through it. The switch below is for
    // the remaining tools.
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.toolMode); behaviour && behaviour->HasTool()) {
        if (!StartObjectWithTool(doc, *behaviour, dots))
            return false;
        if (ColorReference* colour = ViewMouseShapeColour(view_.toolMode, view_.trackedObject))
            ViewMouseFollowCmykDefault(doc, *colour);
        return true;
    }
    switch (view_.toolMode) {
    case ViewTools::kToolConditionalText: {
        CFormDataBox* box = doc.AddNewDataBox(1);
        if (!box)
            return false;
        box->conditionalText = 1;
        box->x = ViewMouseDots(dots.x);
        box->y = ViewMouseDots(dots.y);
        // Both rectangles start as a single point at the press, with no extent until the pointer
        // moves.
        box->displayRect = {dots.x, dots.y, dots.x, dots.y};
        box->placedRect = box->displayRect;
        // Its text comes from its rules: a conditional box takes no field run.
        view_.trackedObject = box;
        break;
    }
    case ViewTools::kToolConditionalImage: {
        CFormImage* image = doc.AddNewImage(1);
        if (!image)
            return false;
        image->hasConditions = 1;
        image->displayRect = {dots.x, dots.y, dots.x, dots.y};
        image->objectRect = image->displayRect;  // the area the image tracker grows from the press
        view_.trackedObject = image;
        break;
    }
    case ViewTools::kToolSelectionRect: {
        CFormGroup* group = doc.GetFormGroup();
        if (!group)
            return false;
        group->framedArea = {dots.x, dots.y, dots.x, dots.y};
        view_.trackedObject = group;
        break;
    }
    case ViewTools::kToolZoomArea: {
        POINT logical = dots;
        // The zoom rectangle is kept in display coordinates, unlike the frames above, so the page
        // point is turned back into the rotation.
        view_.rotation.DesignPointToDisplay(doc, logical);
        zoomRect = {logical.x, logical.y, logical.x, logical.y};
        break;
    }
    case ViewTools::kToolDataField:
        // The field is placed complete by the click, with no frame to drag out. The tool goes back
        // to selecting, and false keeps the caller from starting a drag.
        PlaceChosenField(dc, doc, dots);
        view_.tools.ReturnToSelectTool();
        view_.cursors.UpdateCursor();
        return false;
    default:
        break;
    }
    if (ColorReference* colour = ViewMouseShapeColour(view_.toolMode, view_.trackedObject))
        ViewMouseFollowCmykDefault(doc, *colour);
    return true;
}

// Returns the path being drawn, or null. The flag alone is not enough, because the tracked path
// may have left the document in the meantime, so the document is asked too. A stale flag is
// cleared on the way, which makes this more than a plain query.
CFormPath* ViewMouseTracking::PathInProgress(const CDravikDoc& doc)
{
    if (pathInProgress && DocumentHoldsObject(doc, view_.trackedObject, KindPath))
        return static_cast<CFormPath*>(view_.trackedObject);
    pathInProgress = false;
    return nullptr;
}

bool ViewMouseTracking::StartObjectWithTool(CDravikDoc& doc, const FormObjectBehaviour& behaviour, POINT dots)
{
    // Fetched before the start and handed over so that a press can carry on with the same path.
    // Comparing it with the result below tells a new path from a continued one.
    CObject* inProgress = PathInProgress(doc);
    CObject* object = behaviour.StartWithTool(doc, ToolPress{dots, ViewMouseFormUnit(), currentCorners, inProgress});
    // On failure the tracked object stays as it was and the press starts nothing.
    if (!object)
        return false;
    view_.trackedObject = object;
    // What the view keeps of the drawing its tool began.
    VisitFormObject(
        behaviour.Kind(), *object, [&](CFormBox&) { currentDiagonal = 0; },
        [&](CFormCircle&) { currentDiagonal = 0; },
        [&](CFormPath&) {
            if (object != inProgress) {
                if (CMainFrame* frame = GetMainFrame())
                    frame->SetStatusMessage(kViewMouseEndPathPrompt);
                // Reset for a new path alone; a continued one keeps its last tracked point.
                lastTrackPoint = {0, 0};
            }
            pathInProgress = true;
        },
        // The view's edit copy goes; the editor opens over the new text
        // when its frame is drawn.
        [&](CFormText&) { view_.inPlaceText.DeleteEditCopy(); }, [](CFormDataBox&) {});
    return true;
}

// Puts the field chosen in the workspace at the point, and does nothing when none is chosen. With
// a data file PlaceDataFieldBox does the whole work; without one the box is made, filled and
// selected here.
void ViewMouseTracking::PlaceChosenField(CDC& dc, CDravikDoc& doc, POINT dots)
{
    Workspace* frame = GetWorkspace();
    if (!frame || IsNoneText(frame->m_CurrentFieldName, false))
        return;
    if (!doc.DataState.dataFileName.empty()) {
        PlaceDataFieldBox(view_, dc, doc, *frame, dots);
        return;
    }
    CFormDataBox* box = doc.AddNewDataBox(0);
    if (!box)
        return;
    box->x = ViewMouseDots(dots.x);
    box->y = ViewMouseDots(dots.y);
    box->displayRect = {dots.x, dots.y, dots.x, dots.y};
    // In the font of new texts, turned against the design rotation; without
    // one the form's first font.
    const int font = std::max(view_.fonts.GetNewTextFontIndex(dc, doc), 1);
    // The index is at least 1, so a result of 0 or less from the font lookup still gives the box a
    // font.
    SetDataBoxToCurrentField(*frame, doc.WindowMerged(), *box, static_cast<uint16_t>(font), 0, false);
    {
        // The inner block ends the record's life right after the merge, before the selection and
        // the fonts are touched.
        DocumentRecord record(doc, *frame);
        MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
    }
    view_.selectedKind = KindDataBox;
    view_.selection.SelectObjectWithFeedback(dc, doc, box);
    // Fonts are compacted after the box was given its font index.
    CompactDocumentFonts(&view_, doc, KindDataBox);
    doc.SetModifiedFlag(true);
}

// --- Double click, right press, wheel, cursor

void ViewMouseTracking::OnLButtonDblClk(UINT, POINT client)
{
    // Windows sends a double click in place of the second press, so the first press has already
    // gone through OnLButtonDown and may have selected an object or added a path point.
    view_.jobCommands.EndFormShownState();
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc(ViewMouseClientSurface(view_));
    view_.OnPrepareDC(dc);
    const POINT dots = ClientToPageDots(dc, *doc, client);
    const SIZE page = ViewMousePageDots(*doc);
    const bool onPage = dots.x >= 0 && dots.y >= 0 && dots.x <= page.cx && dots.y <= page.cy;
    if (view_.editMode == EditMode::ToolArmed && !onPage)
        return;
    // Ending a path comes before any hit test, or a double click over a text would open its editor
    // in the middle of the drawing.
    if (PathInProgress(*doc)) {
        FinishPathAndSelect(*doc, dc, {dots.x * kViewMouseMilli, dots.y * kViewMouseMilli});
        return;
    }
    if (hitTestBusy)
        return;
    hitTestBusy = true;
    const ViewHit found = view_.hitTesting.FindObjectAtPoint(dc, *doc, dots, true);
    hitTestBusy = false;
    CObject* hit = found.object;
    // Handles, group members and the group's rectangle open no editor; a plain object is required.
    if (!hit || !found.Is(ViewHit::What::Object))
        return;
    if (IsPlainTextKind(found.kind)) {
        // The editor is given KindText for any kind that counts as plain text, not the kind that
        // was found. Formula boxes are left out below and do not open for typing.
        view_.inPlaceText.StartTextEdit(dc, *doc, KindText, hit);
    } else if (IsDataBoxKind(found.kind) && !static_cast<CFormDataBox*>(hit)->formulaBox) {
        // Every box counts as variable: none keeps a flag that says otherwise.
        view_.inPlaceText.StartTextEdit(dc, *doc, KindDataBox, hit);
    }
}

// Has two roles, told apart by the left button. Without it the press ends a path being drawn or
// selects what the context menu will act on. With it held, the press abandons the running drag or
// drawing.
void ViewMouseTracking::OnRButtonDown(UINT flags, POINT client)
{
    view_.jobCommands.EndFormShownState();
    creasePlacing = false;
    perforationPlacing = false;
    contextMenuSuppressed = false;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc(ViewMouseClientSurface(view_));
    view_.OnPrepareDC(dc);
    if (!(flags & kViewMouseLeftButton)) {
        // Kept in client coordinates, before any conversion to page dots.
        contextPoint = client;
        if (PathInProgress(*doc)) {
            POINT dots = ClientToPageDots(dc, *doc, client);
            POINT internal{dots.x * kViewMouseMilli, dots.y * kViewMouseMilli};
            if (ViewMouseGridSnap())
                internal = SnapPointToGrid(*doc, internal, false);
            // The point is appended and the path ends there.
            FinishPathAndSelect(*doc, dc, internal);
        } else {
            SelectUnderRightPress(dc, *doc, ClientToPageDots(dc, *doc, client));
        }
        return;
    }
    // The left button is down but no press is in progress in the view, so there is nothing to
    // abandon.
    if (!mouseCaptured) {
        dragCancelled = false;
        return;
    }
    dragAbandoned = true;
    dragCancelled = true;
    bool repainted = false;
    // Read before the deletion below, so that the restore works with the kind the drag began with.
    const int draggedKind = view_.selectedKind;
    if (IsToolOrDrag(view_.editMode) && view_.toolMode != ViewTools::kToolSelectionRect && view_.trackedObject) {
        view_.editFinish.DeleteObjectOfKind(*doc, view_.trackedObject, view_.toolMode, true, 0, true);
        if (view_.editMode == EditMode::ToolArmed)
            view_.trackedObject = nullptr;
        // This is the state PressWithTool recorded before it added the object, so a drawing that
        // is given up does not mark the document as changed.
        doc->SetModifiedFlag(rememberedModified);
        pathInProgress = false;
    }
    if (IsMoveOrCopyDrag(view_.editMode) || (view_.editMode == EditMode::Selection && handleDragging)) {
        if (doc->GroupMembers[0].GetSize() == 0) {
            // A single object gets its saved state back. A group has its rectangle set back in the
            // other branch.
            view_.undo.RestoreFromScratchCopy(*doc, draggedKind, view_.trackedObject);
        } else {
            doc->GroupRect = pressGroupRect;
        }
        view_.editMode = previousEditMode;
        handleDragging = false;
        view_.rendering.InvalidateRects(nullptr, nullptr);
        repainted = true;
    }
    if (!repainted)
        view_.InvalidateRect(nullptr, true);
    mouseCaptured = false;
}

bool ViewMouseTracking::OnMouseWheel(UINT flags, int16_t delta, POINT)
{
    // One message makes one zoom step whatever its size: a delta of 120 and one of 360 both
    // magnify once, and 0 does nothing.
    if (!(flags & kViewMouseControlKey))
        return true;
    // The "Demagnify Area 25%" and "Magnify Area 25%" commands.
    if (delta < 0)
        view_.zoomScroll.OnDemagnify();
    else if (delta > 0)
        view_.zoomScroll.OnMagnify();
    return true;
}

bool ViewMouseTracking::OnSetCursor(UINT hitTest)
{
    // Outside the client area, on borders and scroll bars, Windows shows its own cursor. The same
    // holds while the view has chosen none.
    if (hitTest != kViewMouseClientArea || view_.cursors.currentCursor == 0)
        return false;
    view_.cursors.shownCursor = view_.cursors.currentCursor;
    view_.cursors.currentCursorId = -1;
    return true;
}

// The slot is a reference: PressWithTool passes the view's selected object, so clearing the slot
// clears the selection itself. The result is 1 if feedback was redrawn and 0 otherwise.
int ViewMouseTracking::DeselectObject(CDC& dc, CObject*& slot)
{
    if (!view_.HasSelectedKind()) {
        // Nothing is drawn as selected, but the slot is cleared all the same.
        slot = nullptr;
        return 0;
    }
    int result = 0;
    if (CDravikDoc* doc = view_.GetDravikDoc(); doc && slot) {
        // Redrawn while slot and kind are still set, because both are cleared right after.
        view_.selection.RedrawSelectionFeedback(dc, *doc, slot, false);
        result = 1;
    }
    slot = nullptr;
    view_.selectedKind = KindNone;
    return result;
}

// Ends the path being drawn at a point in thousandths of a dot. The point is added, the tracker
// finishes the path, and the path is selected if it survived. The order matters, since the tracker
// works on the points as they stand then.
void ViewMouseTracking::FinishPathAndSelect(CDravikDoc& doc, CDC& dc, POINT point)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusMessage(kViewMouseReady);
    // Asked before the flag is cleared, because PathInProgress returns null once it is off.
    CFormPath* path = PathInProgress(doc);
    pathInProgress = false;
    if (path) {
        // The last point is committed (a double click's press already added
        // it), then the tracker closes the path, or drops it when it has no
        // extent.
        path_point vertex;
        vertex.x = value_unit::Resolved(point.x, static_cast<uint32_t>(path->unitCodes[0]));
        vertex.y = value_unit::Resolved(point.y, static_cast<uint32_t>(path->unitCodes[0]));
        // A second point at the same place would leave a segment without length. An empty path
        // gets no point either, as pointAdded also requires an earlier one.
        const bool repeatsLast = !path->points.empty() && path->points.back().x.value == vertex.x.value &&
                                 path->points.back().y.value == vertex.y.value;
        const bool pointAdded = !repeatsLast && !path->points.empty();
        if (pointAdded)
            path->points.push_back(vertex);
        // Counted after the point was added and before the tracker runs, so a difference later on
        // comes from the tracker alone.
        const size_t points = path->points.size();
        const bool closed = path->closed;
        view_.rubberBands.TrackPathSegment(
            dc, doc, {Length::FromMilliDots(point.x).WholeDots(), Length::FromMilliDots(point.y).WholeDots()}, true);
        // The form may have been saved with the path half drawn: the point
        // the end adds, the closing, the points merged and a path dropped
        // for want of extent all change what Save must write.
        const bool dropped = view_.trackedObject != path;
        if (pointAdded || dropped || path->points.size() != points || path->closed != closed)
            doc.SetModifiedFlag(true);
    }
    // The tracker may have dropped a path without extent.
    if (path && view_.trackedObject == path) {
        // Reached when the tracker still holds the same path; a dropped one must not become the
        // selection.
        view_.selectedObject = path;
        view_.selectedKind = KindPath;
        view_.selection.SelectObjectWithFeedback(dc, doc, view_.selectedObject);
        view_.InvalidateObjectRect(dc, &path->displayRect);
    }
    // Cleared even when no path was found, so a later right press does not take this one for a
    // drag in progress.
    mouseCaptured = false;
    const Workspace* workspace = GetWorkspace();
    // Without the option the tool stays armed, and the next press can begin another path.
    if (workspace && (workspace->m_Preferences.OptionWords[3] & kViewMouseSelectAfterDraw))
        view_.tools.ReturnToSelectTool();
}

namespace {

// The standard Windows message numbers, from WM_SETCURSOR to WM_LBUTTONUP.
constexpr UINT kViewSetCursorMessage = 0x0020;
constexpr UINT kViewLButtonDownMessage = 0x0201;
constexpr UINT kViewLButtonDblClkMessage = 0x0203;
constexpr UINT kViewRButtonDownMessage = 0x0204;
constexpr UINT kViewMouseMoveMessage = 0x0200;
constexpr UINT kViewLButtonUpMessage = 0x0202;

}  // namespace

// The commands this part takes, added to the view's message map.
void ViewMouseTracking::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Each entry names the view's member that holds the handler, so the map reaches this object
    // through the view that receives the message.
    map.Message(kViewLButtonDownMessage, &CDravikView::mouseTracking, &ViewMouseTracking::OnLButtonDownMessage)
        .Message(kViewLButtonDblClkMessage, &CDravikView::mouseTracking, &ViewMouseTracking::OnLButtonDblClkMessage)
        .Message(kViewRButtonDownMessage, &CDravikView::mouseTracking, &ViewMouseTracking::OnRButtonDownMessage)
        .Message(kViewSetCursorMessage, &CDravikView::mouseTracking, &ViewMouseTracking::OnSetCursorMessage)
        .Message(kViewMouseMoveMessage, &CDravikView::mouseTracking, &ViewMouseTracking::OnMouseMoveMessage)
        .Message(kViewLButtonUpMessage, &CDravikView::mouseTracking, &ViewMouseTracking::OnLButtonUpMessage);
}
