// The design view's keys: modifiers for the mouse and cursors, arrows that
// nudge or resize the selection (or lock a drag to one axis), Escape,
// Delete, Page Up and Down, Insert and F10; the nudge commands.

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormPath.h"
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

namespace {

// Windows virtual-key codes, written in decimal.
constexpr UINT kViewKeysShift = 16;
constexpr UINT kViewKeysControl = 17;
constexpr UINT kViewKeysAlt = 18;
constexpr UINT kViewKeysEscape = 27;
constexpr UINT kViewKeysPageUp = 33;
constexpr UINT kViewKeysPageDown = 34;
constexpr UINT kViewKeysInsert = 45;
constexpr UINT kViewKeysDelete = 46;
constexpr UINT kViewKeysF10 = 121;
// The vertical scroll message and its page up and page down requests, so that the page keys scroll
// the way the scroll bar does.
constexpr UINT kViewKeysVScroll = 0x0115;
constexpr WPARAM kViewKeysScrollPageUp = 2;
constexpr WPARAM kViewKeysScrollPageDown = 3;

// Relies on the four arrow codes being consecutive, with left first and down last.
bool ViewKeysIsArrow(UINT key) { return key >= CDravikView::kKeyLeft && key <= CDravikView::kKeyDown; }
bool ViewKeysAcross(UINT key) { return key == CDravikView::kKeyLeft || key == CDravikView::kKeyRight; }

// The position code of an attached text, data box or image; 9 for none.
int ViewKeysPositionCode(int kind, const CObject* object)
{
    // Also 9 for a kind without a behaviour. The object must not be null, as it is dereferenced.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->ContainerPosition(*object) : 9;
}

bool ViewKeysHasPositionKind(int kind)
{
    return kind == KindText || kind == KindDataBox || kind == KindLogo || kind == KindImage || kind == KindDDGraph;
}

}  // namespace

// In a group the last member of a position kind decides alone, and earlier ones are not consulted.
// With a text followed by a line, the line is skipped and the text's code gives the answer. A
// group without such a member gives false, even if the object passed in has a position.
bool HasContainerPosition(int kind, EditMode editMode, CObject* object, CDravikDoc& doc)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (editMode == EditMode::Selection && !members.IsEmpty()) {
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

// Pointer and kind must both match; -1 means the object is not in the group.
int FindGroupMember(CDravikDoc& doc, int kind, const CObject* object)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (members[i].object == object && members[i].kind == kind)
            return i;
    }
    return -1;
}

// An index out of range is ignored, so the -1 of FindGroupMember can be passed straight in.
void RemoveGroupMemberAt(CDravikDoc& doc, int index)
{
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (index >= 0 && index < members.GetSize())
        members.RemoveAt(index);
}

// The low word of the data is the repeat count, the high word the scan code and flags: 0x00500003
// gives repeat 3 and flags 0x50.
LRESULT CDravikView::OnKeyDownMessage(WPARAM key, LPARAM data)
{
    OnKeyDown(static_cast<UINT>(key), static_cast<UINT>(data & 0xFFFF), static_cast<UINT>((data >> 16) & 0xFFFF));
    return 0;
}

LRESULT CDravikView::OnKeyUpMessage(WPARAM key, LPARAM data)
{
    OnKeyUp(static_cast<UINT>(key), static_cast<UINT>(data & 0xFFFF), static_cast<UINT>((data >> 16) & 0xFFFF));
    return 0;
}

// A group takes precedence over the single object. A locked single object is neither moved nor
// given an undo snapshot. Held arrows and modifiers are not looked at, so every call is a step of
// its own.
void CDravikView::NudgeSelection(UINT key, UINT repeat)
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    offPageAsked = false;
    if (!doc->GroupMembers[0].IsEmpty()) {
        SaveUndoSnapshot(*doc, true, true, false);
        MoveGroupByKey(*doc, key, doc->GroupMembers[0].GetSize(), repeat);
    } else if (selectedObject && !IsObjectLocked(selectedKind, selectedObject)) {
        SaveUndoSnapshot(*doc, true, true, false);
        MoveObjectByKey(*doc, key, selectedKind, selectedObject, repeat);
    }
}

// The lock is not consulted here, so the command stays enabled on a locked object, where
// NudgeSelection moves nothing.
void CDravikView::OnUpdateNudge(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    const bool group = doc && editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    cmdUI.Enable(group || HasSelection());
}

// The first matching stage consumes the key: Find and Replace, then placement mode, then a
// selected object, then a group without a selected object.
void CDravikView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    (void)flags;
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    // Ctrl+F and Ctrl+H: Find and Replace, where the commands are enabled.
    if (GetKeyState(VK_CONTROL) < 0 && (key == 'F' || key == 'H')) {
        // The command's own update handling decides whether it is enabled. A disabled command
        // still uses up the key.
        const UINT command = key == 'F' ? ID_EDIT_FIND : ID_EDIT_REPLACE;
        CCmdUI state(command);
        state.DoUpdate(*this, true);
        if (state.IsEnabled())
            OnCmdMsg(command, 0, nullptr);
        return;
    }
    const std::unique_ptr<CDC> dc = OpenClientDC();
    OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    if (multiUpPlacementMode) {
        placementSheet.OnImpositionKeyDown(*doc, key);
        return;
    }
    if (HasSelection()) {
        switch (key) {
        case kViewKeysShift: OnShiftKeyDown(); return;
        case kViewKeysControl: OnCtrlKeyDown(); return;
        case kViewKeysAlt: OnAltKeyDown(); return;
        case kViewKeysEscape:
            if (members.IsEmpty()) {
                // An attached object has its position applied first, while it is still the
                // selected object; DeselectObject comes after.
                if (HasContainerPosition(selectedKind, editMode, selectedObject, *doc))
                    ApplyPositionClick(*doc, GetMainFrame(), *dc);
                DeselectObject(*dc, selectedObject);
            } else {
                ClearGroupSelection(*dc, *doc, true);
                selectedKind = KindNone;
                selectedObject = nullptr;
            }
            return;
        case kViewKeysPageUp: SendMessage(kViewKeysVScroll, kViewKeysScrollPageUp, 0); return;
        case kViewKeysPageDown: SendMessage(kViewKeysVScroll, kViewKeysScrollPageDown, 0); return;
        // Toggles: one press sets the flag, the next clears it.
        case kViewKeysInsert: doc->StateFlags ^= kDocOvertype; return;
        case kViewKeysDelete: OnDelete(); return;
        case kViewKeysF10: OnRedraw(); return;
        default: break;
        }
        if (ViewKeysIsArrow(key))
            ArrowKeyOnSelection(*doc, key, repeat);
        return;
    }
    // Reached only when no object is selected. Arrows go directly to NudgeSelection, so a key held
    // down keeps moving the group.
    if (!members.IsEmpty()) {
        if (ViewKeysIsArrow(key)) {
            NudgeSelection(key, repeat);
        } else if (key == kViewKeysEscape) {
            ClearGroupSelection(*dc, *doc, true);
            selectedKind = KindNone;
            selectedObject = nullptr;
        } else if (key == kViewKeysDelete) {
            OnDelete();
        }
    }
}

// The order of the tests sets the precedence: a running drag, then Ctrl to resize, Shift to move,
// a selected cut line, and last the plain arrow. With Ctrl and Shift both down the selection is
// resized.
void CDravikView::ArrowKeyOnSelection(CDravikDoc& doc, UINT key, UINT repeat)
{
    const bool grouped = !doc.GroupMembers[0].IsEmpty();
    // Marks the key's axis as held until OnKeyUp clears it.
    const auto holdAxis = [&] {
        arrowHeld = true;
        (ViewKeysAcross(key) ? horizontalArrowDown : verticalArrowDown) = true;
    };
    const auto moveStep = [&] {
        if (!grouped && IsObjectLocked(selectedKind, selectedObject))
            return;
        offPageAsked = false;
        SaveUndoSnapshot(doc, true, true, false);
        if (grouped)
            MoveGroupByKey(doc, key, doc.GroupMembers[0].GetSize(), repeat);
        else
            MoveObjectByKey(doc, key, selectedKind, selectedObject, repeat);
    };
    if (IsMoveOrCopyDrag(editMode)) {
        // During a drag the first arrow locks the drag to its axis.
        if (!horizontalArrowDown && !verticalArrowDown)
            holdAxis();
        return;
    }
    if (ctrlDown) {
        offPageAsked = false;
        SaveUndoSnapshot(doc, true, true, false);
        if (grouped)
            ResizeGroupByKey(doc, key, doc.GroupMembers[0].GetSize(), repeat);
        else
            ResizeObjectByKey(doc, key, selectedKind, selectedObject, repeat);
        return;
    }
    // Comes before the held-arrow test, so key repeat goes on moving the selection while Shift is
    // down.
    if (shiftDown) {
        moveStep();
        return;
    }
    if (selectedCrease >= 0 || selectedPerforation >= 0) {
        MoveCutLineByKey(doc, key, repeat);
        return;
    }
    // A held plain arrow moves once.
    if (horizontalArrowDown || verticalArrowDown)
        return;
    // Marked before the move, so repeats of the key, and an arrow of the other axis, do nothing
    // until the release.
    holdAxis();
    moveStep();
}

// Works on a copy of the sheet geometry and writes the list back only after the nudge succeeds, so
// a refused step changes nothing. A selected crease wins over a selected perforation.
void CDravikView::MoveCutLineByKey(CDravikDoc& doc, UINT key, UINT repeat)
{
    const bool crease = selectedCrease >= 0;
    std::vector<int32_t>* entries = placementSheet.PlacementCutLines(doc, crease);
    if (!entries)
        return;
    ImpositionSheetGeometry g = placementSheet.ImpositionGeometryOf(doc);
    const int index = crease ? selectedCrease : selectedPerforation;
    const int count = static_cast<int>(crease ? g.creases.size() : g.perforations.size());
    // An index past the end of the current list is ignored.
    if (index >= count)
        return;
    // The sheet's own item numbering, so the step runs the way the line lies.
    const int item = crease ? -2 - index : -2 - static_cast<int>(g.creases.size()) - index;
    const SIZE step = GetKeyboardStep(doc, repeat);
    // Creases and perforations lie at right angles to each other, so the same sheet direction
    // gives opposite answers for the two. A vertical line moves by the horizontal step.
    const bool vertical = crease == CutLinesAcross(g);
    if (!NudgeCutLineEntry(g, static_cast<int16_t>(item), key, vertical ? step.cx : step.cy))
        return;
    *entries = crease ? g.creases : g.perforations;
    if (CVplJob* job = placementSheet.PlacementJob(doc))
        job->changed = true;
    InvalidateRect(nullptr, true);
}

void CDravikView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    (void)repeat;
    (void)flags;
    switch (key) {
    case kViewKeysShift: OnShiftKeyUp(); return;
    case kViewKeysControl: OnCtrlKeyUp(); return;
    case kViewKeysAlt: OnAltKeyUp(); return;
    default: break;
    }
    if (!ViewKeysIsArrow(key))
        return;
    bool& held = ViewKeysAcross(key) ? horizontalArrowDown : verticalArrowDown;
    // An arrow that was not marked as held, such as one used with Shift or Ctrl, leaves the flags
    // and the cursor alone.
    if (!held)
        return;
    held = false;
    // Can go together with the axis flag, because holdAxis runs only while neither axis is held.
    arrowHeld = false;
    if (editMode == EditMode::ToolArmed) {
        if (groupCursorShown)
            SetGroupCursor();
        else
            SetSelectToolCursor();
    }
}

void CDravikView::DeletePickedPathVertices(CDravikDoc& doc, CFormPath& path)
{
    SaveUndoSnapshot(doc, true, true, false);
    // Kept from before the change, so the area of the old outline is repainted too.
    const RECT before = path.displayRect;
    std::vector<int> picked = highlightedHandles;
    // Highest index first, so an erase does not shift the ones still to come. Picking 1 and 3
    // erases 3, then 1; the other way round, 3 would hit the former point 4. Each index should
    // occur once, as a repeat would take a neighbour with it.
    std::sort(picked.begin(), picked.end(), std::greater<>());
    for (const int index : picked) {
        if (index >= 0 && index < static_cast<int>(path.points.size()))
            path.points.erase(path.points.begin() + index);
    }
    // The indexes no longer match the shortened point list.
    highlightedHandles.clear();
    // Two points or fewer enclose no area, so the path becomes open.
    if (path.points.size() <= 2)
        path.closed = 0;
    // Must follow the erasing and come before the repaint, which reads the new displayRect.
    path.NormalizeBounds(doc, false);
    doc.SetModifiedFlag(true);
    InvalidateRects(&before, &path.displayRect);
}
