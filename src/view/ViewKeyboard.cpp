// The design view's keys: modifiers for the mouse and cursors, arrows that
// nudge or resize the selection (or lock a drag to one axis), Escape,
// Delete, Page Up and Down, Insert and F10; the nudge commands.

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "imposition/ImpositionSheet.h"
#include "data/CVplJob.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewKeys.h"
#include "view/ViewMouseHelpers.h"
#include "platform/ui/MessageMap.h"

namespace {

// The key values are Windows virtual key codes, compared directly with the key that OnKeyDown and
// OnKeyUp receive.
constexpr UINT kViewKeysShift = 16;
constexpr UINT kViewKeysControl = 17;
constexpr UINT kViewKeysAlt = 18;
constexpr UINT kViewKeysEscape = 27;
constexpr UINT kViewKeysPageUp = 33;
constexpr UINT kViewKeysPageDown = 34;
constexpr UINT kViewKeysInsert = 45;
constexpr UINT kViewKeysDelete = 46;
constexpr UINT kViewKeysF10 = 121;
// Page Up and Page Down are passed on as vertical scroll messages with a page code, so paging by
// key takes the same path as paging by scroll bar.
constexpr UINT kViewKeysVScroll = 0x0115;
constexpr WPARAM kViewKeysScrollPageUp = 2;
constexpr WPARAM kViewKeysScrollPageDown = 3;

// The range test relies on the four arrow codes being consecutive: 37 left, 38 up, 39 right, 40
// down.
bool ViewKeysIsArrow(UINT key) { return key >= ViewKeyboard::kKeyLeft && key <= ViewKeyboard::kKeyDown; }
bool ViewKeysAcross(UINT key) { return key == ViewKeyboard::kKeyLeft || key == ViewKeyboard::kKeyRight; }

// The position code of an attached text, data box or image; 9 for none.
int ViewKeysPositionCode(int kind, const CObject* object)
{
    // A kind without a behaviour gives 9, the same as an object with no position, so callers need
    // a single test. The object is dereferenced and must not be null when the kind has a
    // behaviour.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->ContainerPosition(*object) : 9;
}

bool ViewKeysHasPositionKind(int kind)
{
    return IsTextObjectKind(kind) || IsLogoObjectKind(kind) || IsPictureKind(kind) || IsGraphKind(kind);
}

}  // namespace

// With a group in selection mode the group alone decides and the kind and object passed in are
// ignored; otherwise the single object does, and a null one gives false.
bool HasContainerPosition(int kind, EditMode editMode, CObject* object, CDravikDoc& doc)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (editMode == EditMode::Selection && !members.IsEmpty()) {
        // The last member of a kind that can have a position settles the answer. For a text with
        // code 4, an image with code 9 and a line, the line is skipped and the image gives false,
        // whatever the text has.
        for (int i = members.GetSize() - 1; i >= 0; --i) {
            if (ViewKeysHasPositionKind(members[i].kind))
                return ViewKeysPositionCode(members[i].kind, members[i].object) != 9;
        }
        return false;
    }
    if (!object || !ViewKeysHasPositionKind(kind))
        return false;
    return ViewKeysPositionCode(kind, object) != 9;
}

// Kind and pointer must both match. The search runs from the end, so the highest matching index is
// returned, or -1 when there is none.
int FindGroupMember(CDravikDoc& doc, int kind, const CObject* object)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (members[i].object == object && members[i].kind == kind)
            return i;
    }
    return -1;
}

void RemoveGroupMemberAt(CDravikDoc& doc, int index)
{
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    // An index out of range is ignored, so the -1 of a failed FindGroupMember can be passed
    // straight in.
    if (index >= 0 && index < members.GetSize())
        members.RemoveAt(index);
}

void ViewKeyboard::NudgeSelection(UINT key, UINT repeat)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Cleared for each step, so the question about an object off the drawing area can come up
    // again in this one.
    offPageAsked = false;
    if (!doc->GroupMembers[0].IsEmpty()) {
        // The snapshot is taken before the move so that undo returns to the old positions, and
        // only when something will be moved: a locked object adds no undo step.
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        MoveGroupByKey(*doc, key, doc->GroupMembers[0].GetSize(), repeat);
    } else if (view_.selectedObject && !IsObjectLocked(view_.selectedKind, view_.selectedObject)) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        MoveObjectByKey(*doc, key, view_.selectedKind, view_.selectedObject, repeat);
    }
}

void ViewKeyboard::OnUpdateNudge(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    // The group is tested on its own because HasSelection can be false while the group has
    // members, a case OnKeyDown also handles.
    const bool group = doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    cmdUI.Enable(group || HasSelection());
}

// The first stage that applies takes the key: Find and Replace, then the placement sheet, then the
// selection, and last a group for which HasSelection is false.
void ViewKeyboard::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    (void)flags;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Ctrl+F and Ctrl+H: Find and Replace, where the commands are enabled.
    if (GetKeyState(VK_CONTROL) < 0 && (key == 'F' || key == 'H')) {
        const UINT command = key == 'F' ? ID_EDIT_FIND : ID_EDIT_REPLACE;
        CCmdUI state(command);
        // A key press bypasses the menu, so the command's update handler is run here to learn
        // whether it is enabled. When it is not, the key is still used up.
        state.DoUpdate(view_, true);
        if (state.IsEnabled())
            view_.OnCmdMsg(command, 0, nullptr);
        return;
    }
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    // In placement mode the sheet gets every remaining key, so the Shift, Ctrl and Alt presses
    // below do not reach the cursors.
    if (view_.multiUpPlacementMode) {
        view_.placementSheet.OnImpositionKeyDown(*doc, key);
        return;
    }
    if (HasSelection()) {
        switch (key) {
        case kViewKeysShift: view_.cursors.OnShiftKeyDown(); return;
        case kViewKeysControl: view_.cursors.OnCtrlKeyDown(); return;
        case kViewKeysAlt: view_.cursors.OnAltKeyDown(); return;
        case kViewKeysEscape:
            if (members.IsEmpty()) {
                // The group is empty here, so the test looks at the selected object itself. The
                // position click comes first, while that object is still selected.
                if (HasContainerPosition(view_.selectedKind, view_.editMode, view_.selectedObject, *doc))
                    view_.planes.ApplyPositionClick(*doc, GetMainFrame(), *dc);
                view_.mouseTracking.DeselectObject(*dc, view_.selectedObject);
            } else {
                view_.selection.ClearGroupSelection(*dc, *doc, true);
                // The selected object is reset along with the group so that no former member stays
                // behind as a single selection.
                view_.selectedKind = KindNone;
                view_.selectedObject = nullptr;
            }
            return;
        case kViewKeysPageUp: view_.SendMessage(kViewKeysVScroll, kViewKeysScrollPageUp, 0); return;
        case kViewKeysPageDown: view_.SendMessage(kViewKeysVScroll, kViewKeysScrollPageDown, 0); return;
        // The flag is flipped, not set, so each key message, auto-repeat included, switches the
        // typing mode.
        case kViewKeysInsert: doc->StateFlags ^= kDocOvertype; return;
        case kViewKeysDelete: view_.objectCommands.OnDelete(); return;
        case kViewKeysF10: view_.rendering.OnRedraw(); return;
        default: break;
        }
        if (ViewKeysIsArrow(key))
            ArrowKeyOnSelection(*doc, key, repeat);
        return;
    }
    if (!members.IsEmpty()) {
        // Here arrows go straight to NudgeSelection, without the axis lock, Ctrl resize or
        // held-key check of ArrowKeyOnSelection, so a held arrow moves the group on every repeat.
        if (ViewKeysIsArrow(key)) {
            NudgeSelection(key, repeat);
        } else if (key == kViewKeysEscape) {
            view_.selection.ClearGroupSelection(*dc, *doc, true);
            view_.selectedKind = KindNone;
            view_.selectedObject = nullptr;
        } else if (key == kViewKeysDelete) {
            view_.objectCommands.OnDelete();
        }
    }
}

// The order of the tests is the priority: a running drag, Ctrl to resize, Shift to move, a
// selected cut line, then the plain move.
void ViewKeyboard::ArrowKeyOnSelection(CDravikDoc& doc, UINT key, UINT repeat)
{
    const bool grouped = !doc.GroupMembers[0].IsEmpty();
    // Marks the arrow's axis as held until OnKeyUp clears it. It is called only when neither axis
    // is marked, so at most one is held at a time.
    const auto holdAxis = [&] {
        view_.mouseTracking.arrowHeld = true;
        (ViewKeysAcross(key) ? view_.mouseTracking.horizontalArrowDown : view_.mouseTracking.verticalArrowDown) = true;
    };
    const auto moveStep = [&] {
        if (!grouped && IsObjectLocked(view_.selectedKind, view_.selectedObject))
            return;
        offPageAsked = false;
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
        if (grouped)
            MoveGroupByKey(doc, key, doc.GroupMembers[0].GetSize(), repeat);
        else
            MoveObjectByKey(doc, key, view_.selectedKind, view_.selectedObject, repeat);
    };
    // An arrow never moves anything during a drag. Once one axis is locked, arrows of the other
    // are ignored until the first is released.
    if (IsMoveOrCopyDrag(view_.editMode)) {
        // During a drag the first arrow locks the drag to its axis.
        if (!view_.mouseTracking.horizontalArrowDown && !view_.mouseTracking.verticalArrowDown)
            holdAxis();
        return;
    }
    // Ctrl is tested before Shift, so with both down the selection is resized. Neither branch
    // marks the axis as held, so both act again on each auto-repeat.
    if (view_.mouseTracking.ctrlDown) {
        offPageAsked = false;
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
        if (grouped)
            ResizeGroupByKey(doc, key, doc.GroupMembers[0].GetSize(), repeat);
        else
            ResizeObjectByKey(doc, key, view_.selectedKind, view_.selectedObject, repeat);
        return;
    }
    if (view_.shiftDown) {
        moveStep();
        return;
    }
    // A negative index means that no cut line is selected. This comes after the Shift test, so
    // Shift with an arrow moves the selection even when a cut line is selected.
    if (view_.selectedCrease >= 0 || view_.selectedPerforation >= 0) {
        MoveCutLineByKey(doc, key, repeat);
        return;
    }
    // A held plain arrow moves once.
    if (view_.mouseTracking.horizontalArrowDown || view_.mouseTracking.verticalArrowDown)
        return;
    // The axis is marked before the move so that the next auto-repeat stops at the test above.
    holdAxis();
    moveStep();
}

// The step is made on a copy of the sheet's geometry, and only a successful one is written back to
// the list of entries. A selected crease takes precedence over a perforation.
void ViewKeyboard::MoveCutLineByKey(CDravikDoc& doc, UINT key, UINT repeat)
{
    const bool crease = view_.selectedCrease >= 0;
    std::vector<int32_t>* entries = view_.placementSheet.PlacementCutLines(doc, crease);
    if (!entries)
        return;
    ImpositionSheetGeometry g = view_.placementSheet.ImpositionGeometryOf(doc);
    // Creases are numbered downwards from -2 and perforations follow on. With three creases,
    // crease 1 is item -3 and perforation 0 is -2 - 3 - 0 = -5.
    const int index = crease ? view_.selectedCrease : view_.selectedPerforation;
    const int count = static_cast<int>(crease ? g.creases.size() : g.perforations.size());
    // The selected index can lie beyond the present list, which would otherwise address another
    // item or none.
    if (index >= count)
        return;
    // The sheet's own item numbering, so the step runs the way the line lies.
    const int item = crease ? -2 - index : -2 - static_cast<int>(g.creases.size()) - index;
    const SIZE step = GetKeyboardStep(doc, repeat);
    // Creases and perforations lie at right angles: when CutLinesAcross is true the creases are
    // vertical, otherwise the perforations are. A vertical line takes the horizontal step, the
    // other the vertical one.
    const bool vertical = crease == CutLinesAcross(g);
    // A refused step leaves the entries, the job's changed mark and the display as they were.
    if (!NudgeCutLineEntry(g, static_cast<int16_t>(item), key, vertical ? step.cx : step.cy))
        return;
    *entries = crease ? g.creases : g.perforations;
    if (CVplJob* job = view_.placementSheet.PlacementJob(doc))
        job->changed = true;
    view_.InvalidateRect(nullptr, true);
}

void ViewKeyboard::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    (void)repeat;
    (void)flags;
    // Modifier releases are passed on whatever the selection or mode, so a key pressed with a
    // selection is still released after that selection has gone.
    switch (key) {
    case kViewKeysShift: view_.cursors.OnShiftKeyUp(); return;
    case kViewKeysControl: view_.cursors.OnCtrlKeyUp(); return;
    case kViewKeysAlt: view_.cursors.OnAltKeyUp(); return;
    default: break;
    }
    if (!ViewKeysIsArrow(key))
        return;
    // Left and right share one mark, as do up and down, so releasing either arrow of a pair frees
    // the axis. The reference lets the mark itself be cleared below.
    bool& held = ViewKeysAcross(key) ? view_.mouseTracking.horizontalArrowDown : view_.mouseTracking.verticalArrowDown;
    // Arrows that never marked the axis, such as those used with Ctrl or Shift, end here and leave
    // the cursor alone.
    if (!held)
        return;
    held = false;
    view_.mouseTracking.arrowHeld = false;
    if (view_.editMode == EditMode::ToolArmed) {
        if (view_.cursors.groupCursorShown)
            view_.cursors.SetGroupCursor();
        else
            view_.cursors.SetSelectToolCursor();
    }
}

// The commands this part takes, added to the view's message map.
void ViewKeyboard::AddCommands(MessageMapOf<CDravikView>& map)
{
    // A key message carries the repeat count in the low word of its data
    // and the scan code and flags in the high word.
    const auto keyDown = [](ViewKeyboard& keys, WPARAM key, LPARAM data) -> LRESULT {
        // For data 0x014B0003 the repeat count is 3 and the flags are 0x014B.
        keys.OnKeyDown(static_cast<UINT>(key), static_cast<UINT>(data & 0xFFFF), static_cast<UINT>((data >> 16) & 0xFFFF));
        return 0;
    };
    const auto keyUp = [](ViewKeyboard& keys, WPARAM key, LPARAM data) -> LRESULT {
        keys.OnKeyUp(static_cast<UINT>(key), static_cast<UINT>(data & 0xFFFF), static_cast<UINT>((data >> 16) & 0xFFFF));
        return 0;
    };
    // ID_NUDGE gets only an update handler here, so it is enabled under the same condition as the
    // four directions.
    map.Message(WM_KEYDOWN, &CDravikView::keyboard, keyDown)
        .Message(WM_KEYUP, &CDravikView::keyboard, keyUp)
        .Command(ID_ARRANGE_NUDGELEFT, &CDravikView::keyboard, &ViewKeyboard::OnNudgeLeft)
        .Command(ID_ARRANGE_NUDGERIGHT, &CDravikView::keyboard, &ViewKeyboard::OnNudgeRight)
        .Command(ID_ARRANGE_NUDGEUP, &CDravikView::keyboard, &ViewKeyboard::OnNudgeUp)
        .Command(ID_ARRANGE_NUDGEDOWN, &CDravikView::keyboard, &ViewKeyboard::OnNudgeDown)
        .Update(ID_ARRANGE_NUDGELEFT, &CDravikView::keyboard, &ViewKeyboard::OnUpdateNudge)
        .Update(ID_ARRANGE_NUDGERIGHT, &CDravikView::keyboard, &ViewKeyboard::OnUpdateNudge)
        .Update(ID_ARRANGE_NUDGEUP, &CDravikView::keyboard, &ViewKeyboard::OnUpdateNudge)
        .Update(ID_ARRANGE_NUDGEDOWN, &CDravikView::keyboard, &ViewKeyboard::OnUpdateNudge)
        .Update(ID_NUDGE, &CDravikView::keyboard, &ViewKeyboard::OnUpdateNudge)
        .Command(ID_EDIT_SELECTALL, &CDravikView::keyboard, &ViewKeyboard::OnSelectAll);
}
