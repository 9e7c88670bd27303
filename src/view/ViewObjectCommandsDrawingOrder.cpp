// Drawing order of the selection (front, back, one step either way),
// Delete, and the mouse and keyboard snap switches.

#include <vector>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/FormObjectBehaviour.h"
#include "model/NumberedMessages.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CompactDrawingOrder.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"

namespace {

// Changes the drawing order of the selected objects, deletes the selection and switches the snap
// bits in the preferences. Order numbers live in the objects: -1 is the lowest, and the document's
// NextDrawingOrder is the first number above those in use. Commands and their update handlers
// reach the number through DrawingOrderSlotOf, which yields nothing for kinds that have none. Both
// the order change and Delete work on the group members in selection mode, else on the single
// selection. Undo snapshots are taken before numbers change or a single object is removed.
constexpr uint32_t kDrawingOrderLockedNotDeleted = 15713;
constexpr uint32_t kDrawingOrderDeleteBackground = 20049;
// Preference word 0: mouse snap, the two grid snap mode bits, the two
// keyboard snap bits.
constexpr uint32_t kDrawingOrderMouseSnap = 0x1;
constexpr uint32_t kDrawingOrderGridSnapMode = 0x4 | 0x8;
constexpr uint32_t kDrawingOrderKeyboardSnap = 0x10 | 0x20;

// Both pointers lead into the object itself, so a slot is valid only as long as the object is. A
// null `order` means there is no number to change.
struct DrawingOrderSlot {
    int16_t* order = nullptr;
    const RECT* rect = nullptr;
};

// The drawing-order number and display rectangle of an object. Texts, data
// boxes and images keep no drawing-order number (nor images a keep-behind
// flag): they stay in their stacking order and the ordering commands are
// greyed for them. Lines, boxes, circles and paths keep no plane value, so
// an order change repaints only the object's own rectangle.
DrawingOrderSlot DrawingOrderSlotOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return {};
    int16_t* order = behaviour->DrawingOrder(*object);
    if (!order)
        return {};
    return {order, &behaviour->DisplayRect(*object)};
}

// Separates "this kind has no order number" from "nothing is selected"; a null object gives false.
bool DrawingOrderKeepsNone(const CObject* object, int kind)
{
    return object && (IsTextObjectKind(kind) || IsPictureKind(kind));
}

Preferences_record* DrawingOrderPreferences()
{
    Workspace* workspace = GetWorkspace();
    return workspace ? &workspace->m_Preferences : nullptr;
}

// "Delete Background Image '%s'?"; on Yes the picture leaves the frame's
// table unless another form of the job shows the same background. True on Yes.
bool DrawingOrderAskDeleteBackground(const CFormImage& image)
{
    const CString name(FileNamePart(image.fileName));
    // Without a file name there is nothing to ask about, and the caller treats the result like a
    // No.
    if (name.empty())
        return false;
    const platform::FormatArg arg(name);
    if (!AskYesNo(FormatMessageText(kDrawingOrderDeleteBackground, std::span<const platform::FormatArg>(&arg, 1)),
                  CString(), platform::MessageIcon::Question))
        return false;
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return true;
    JobWindowState& window = workspace->m_JobWindow;
    const int entry = window.FindDocumentRecordByFileName(image.fileName);
    int16_t position = 0;
    int16_t jobSet = 0;
    window.GetSelectedJobTreeForm(position, jobSet);
    const _form_record* form = window.job ? window.job->LookupFormRecord(position, jobSet) : nullptr;
    // The table entry goes only if it was found, the current form is known and its background is
    // not shared. If any of these fails, the table stays as it is and the answer is still true.
    if (entry >= 0 && entry < static_cast<int>(window.backgroundImages.size()) && form &&
        !window.job->IsBackgroundShared(*form))
        window.backgroundImages.erase(window.backgroundImages.begin() + entry);
    return true;
}

}  // namespace

std::vector<s_FormArrayElements> ViewObjectCommands::OrderTargets(CDravikDoc& doc) const
{
    std::vector<s_FormArrayElements> targets;
    if (view_.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty()) {
        for (int i = 0; i < doc.GroupMembers[0].GetSize(); ++i)
            targets.push_back({doc.GroupMembers[0][i].object, doc.GroupMembers[0][i].kind});
    } else if (view_.selectedObject) {
        targets.push_back({view_.selectedObject, view_.selectedKind});
    }
    return targets;
}

// Applies one step to each target that has an order number, after taking the undo snapshot.
// Targets without a number, and those already on top for Front, are skipped; if nothing is left,
// neither the repaint nor the modified flag follows.
void ViewObjectCommands::ChangeDrawingOrder(OrderStep step)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const std::vector<s_FormArrayElements> targets = OrderTargets(*doc);
    // Every order change can be undone.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const int16_t next = doc->NextDrawingOrder;
    // With a next number of 7 the highest in use is 6: Front leaves an object at 6 alone and gives
    // one at 3 the number 7. At 0 there is nothing to subtract from.
    const int16_t highest = next > 0 ? static_cast<int16_t>(next - 1) : next;
    const RECT* remembered = nullptr;
    for (const s_FormArrayElements& target : targets) {
        const DrawingOrderSlot slot = DrawingOrderSlotOf(target.object, target.kind);
        if (!slot.order)
            continue;
        int16_t& order = *slot.order;
        switch (step) {
        case OrderStep::Front:
            if (order >= highest)
                continue;
            // Several targets brought to the front all receive this same number; the counter goes
            // up once, after the loop.
            order = next;
            break;
        // -1 puts the object below every numbered one; CompactDrawingOrder runs at the end for
        // this step.
        case OrderStep::Back: order = -1; break;
        case OrderStep::Forward:
            ++order;
            // Keeps the counter above every number: with a next number of 7, an object at 6 moves
            // to 7 and the counter becomes 8.
            if (order >= doc->NextDrawingOrder)
                doc->NextDrawingOrder = static_cast<int16_t>(order + 1);
            break;
        case OrderStep::Backward:
            // -1 is the floor, so repeated steps backward cannot go below it.
            if (order > -1)
                --order;
            break;
        }
        // Also serves as the sign that some target was handled; null after the loop means none
        // was.
        remembered = slot.rect;
    }
    if (!remembered)
        return;
    view_.rendering.InvalidateRects(remembered, nullptr);
    if (step == OrderStep::Front)
        doc->NextDrawingOrder = static_cast<int16_t>(next + 1);
    doc->SetModifiedFlag(true);
    if (step == OrderStep::Back)
        CompactDrawingOrder(*doc);
}

void ViewObjectCommands::OnUpdateOrderForward(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && DrawingOrderKeepsNone(view_.selectedObject, view_.selectedKind))
        cmdUI.Enable(false);
    const DrawingOrderSlot slot = DrawingOrderSlotOf(view_.selectedObject, view_.selectedKind);
    if (!doc || !slot.order)
        return;
    const int n = *slot.order;
    // With a next number of 7, an object at 5 can still go up, as 6 < 7, but one at 6 cannot. A
    // negative number can always go up.
    cmdUI.Enable(n < 0 || n + 1 < doc->NextDrawingOrder);
}

void ViewObjectCommands::OnUpdateOrderBackward(CCmdUI& cmdUI)
{
    if (view_.GetDravikDoc() && DrawingOrderKeepsNone(view_.selectedObject, view_.selectedKind))
        cmdUI.Enable(false);
    const DrawingOrderSlot slot = DrawingOrderSlotOf(view_.selectedObject, view_.selectedKind);
    if (!view_.GetDravikDoc() || !slot.order)
        return;
    // An object at 0 can still go back one step, to -1.
    cmdUI.Enable(*slot.order >= 0);
}

void ViewObjectCommands::OnUpdateOrderMenu(CCmdUI& cmdUI)
{
    // Depends on the kinds from line to path being numbered without a gap.
    cmdUI.Enable(view_.selectedObject && view_.selectedKind >= KindLine && view_.selectedKind <= KindPath);
}

// Allows Delete in the cases OnDelete handles: marked path points, group members or a single
// selected object.
bool ViewObjectCommands::CanDeleteInView(const CDravikDoc& doc) const
{
    if (IsPathKind(view_.selectedKind) && view_.selectedObject && !view_.highlightedHandles.empty())
        return true;
    if (view_.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty())
        return true;
    return view_.selectedObject != nullptr && view_.HasSelectedKind();
}

void ViewObjectCommands::OnUpdateDelete(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.Enable(doc && CanDeleteInView(*doc));
}

// Tries the cases from the most specific selection down: group members, marked points of a path, a
// path still being drawn, then the single object. Does nothing during in-place editing.
void ViewObjectCommands::OnDelete()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || view_.editingInPlace)
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    if (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        if (view_.editFinish.DeleteGroupObjects(*doc) != 0)
            ReportError(*doc, kDrawingOrderLockedNotDeleted);
    } else if (IsPathKind(view_.selectedKind) && view_.selectedObject && !view_.highlightedHandles.empty()) {
        DeletePickedPathVertices(*doc, *static_cast<CFormPath*>(view_.selectedObject));
    } else if (CFormPath* drawn = view_.mouseTracking.PathInProgress(*doc);
               IsPathKind(view_.selectedKind) && view_.selectedObject && drawn) {
        // The path being drawn goes, whichever place it has in the list.
        view_.mouseTracking.pathInProgress = false;
        // Tracking state, selection and trackedObject are all cleared before RemovePath, so no
        // later mouse move works on the removed path.
        view_.mouseTracking.mouseCaptured = false;
        view_.mouseTracking.DeselectObject(dc, view_.selectedObject);
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        if (view_.trackedObject == drawn)
            view_.trackedObject = nullptr;
        doc->RemovePath(drawn);
        view_.InvalidateObjectRect(dc, nullptr);
    } else if (view_.selectedObject && view_.HasSelectedKind()) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        auto* image = IsPictureKind(view_.selectedKind) ? static_cast<CFormImage*>(view_.selectedObject) : nullptr;
        // A background picture picked as a template item is not deleted as an object: the user is
        // asked, and on Yes it is only deselected here.
        if (image && image->inBackground && view_.mouseTracking.templateItemSelected) {
            if (DrawingOrderAskDeleteBackground(*image)) {
                view_.selection.SelectObjectWithFeedback(dc, *doc, nullptr);
                // The document keeps no background-changed byte to set.
                view_.InvalidateRect(nullptr);
            }
            // Cleared on No as well, so the next Delete does not take this branch unless the
            // picture is picked again.
            view_.mouseTracking.templateItemSelected = false;
        } else if (view_.editFinish.DeleteObjectOfKind(*doc, view_.selectedObject, view_.selectedKind, true, 1, true) !=
                   0) {
            ReportError(*doc, kDrawingOrderLockedNotDeleted);
        }
    }
    view_.cursors.UpdateCursor();
    // The list may still name objects that were just deleted, so it is emptied whichever branch
    // ran.
    view_.hitTesting.hitCandidates.RemoveAll();
}

void ViewObjectCommands::OnMouseSnap()
{
    Preferences_record* prefs = DrawingOrderPreferences();
    if (!prefs)
        return;
    uint32_t& word = prefs->OptionWords[0];
    // From 0 the word becomes 0x1 and then, with both mode bits, 0xD. Switching off clears only
    // 0x1 and leaves 0xC.
    word ^= kDrawingOrderMouseSnap;
    if (word & kDrawingOrderMouseSnap)
        word |= kDrawingOrderGridSnapMode;
}

void ViewObjectCommands::OnKeyboardSnap()
{
    Preferences_record* prefs = DrawingOrderPreferences();
    if (!prefs)
        return;
    uint32_t& word = prefs->OptionWords[0];
    // The two bits count as on only together: with just 0x10 set the command sets both rather than
    // clearing them.
    if ((word & kDrawingOrderKeyboardSnap) == kDrawingOrderKeyboardSnap)
        word &= ~kDrawingOrderKeyboardSnap;
    else
        word |= kDrawingOrderKeyboardSnap;
}
