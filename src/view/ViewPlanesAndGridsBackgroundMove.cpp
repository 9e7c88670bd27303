// "Toggle in/out of Background Plane": the selection, or every member of the
// group, moves between the background plane and the static form after one
// question.

#include <memory>

#include "job/JobEditingUtilities.h"
#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"

namespace {

constexpr uint32_t kBackgroundPlaneMoveToStatic = 15662;
constexpr uint32_t kBackgroundPlaneMoveToBackground = 15032;

constexpr platform::StringRow kBackgroundPlaneMoveRows[] = {
    {kBackgroundPlaneMoveToStatic, u"Remove element(s) from background plane and place in static?"},
    {kBackgroundPlaneMoveToBackground,
     u"Remove element(s) from static form and place in background?\nItems in background do not always show in PDF "
     u"output. Once in\nbackground, turn on Background mode to edit."},
};
const platform::StringTableRows kBackgroundPlaneMoveStrings(kBackgroundPlaneMoveRows);

// The background byte of the kinds the command moves; null for the others
// (a text keeps none here, a data box never moves).
uint8_t* BackgroundPlaneMoveByte(CObject* object, int kind)
{
    // Only free objects pass. The pointer returned leads to the object's own byte, so writing
    // through it moves the object at once.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour || !behaviour->IsFreeObject())
        return nullptr;
    return behaviour->BackgroundPlane(*object);
}

// An image going into the background prints its own file unless it names another.
void BackgroundPlaneMoveImage(CObject* object, int kind)
{
    // The kind test is what makes the cast below valid, so it has to come first.
    if (!IsPictureKind(kind))
        return;
    auto& image = *static_cast<CFormImage*>(object);
    // Reads the image's plane state, so callers store the new byte before calling. A print file
    // already named is kept, and moving back out does not clear the name.
    if (image.inBackground && image.printFileName.empty())
        image.printFileName = image.fileName;
}

}  // namespace

// Turns one answer into a plane state. If the first object asked about is static and the user says
// yes, it returns true, and later calls with that decision return true without a box.
bool ViewPlanesAndGrids::AskMoveToBackground(CDravikDoc& doc, bool inBackground, bool& asked, bool decision)
{
    if (asked)
        return decision;
    // Set before the box opens, so a No also counts as an answer and the question is not repeated
    // for the next member.
    asked = true;
    const uint32_t id = inBackground ? kBackgroundPlaneMoveToStatic : kBackgroundPlaneMoveToBackground;
    if (platform::ShowMessageBox(platform::LoadString(id), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return inBackground;
    // Reached only after a Yes, which by itself marks the document as modified.
    doc.SetModifiedFlag(true);
    return !inBackground;
}

void ViewPlanesAndGrids::OnMoveToBackgroundPlane()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Remembered before the snapshot, so that a single selection that ends up unchanged can give
    // back the undo level taken for it.
    const int16_t savedLevel = doc->UndoLevel;
    // The snapshot has to precede the loop, because the bytes are overwritten in place.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    bool asked = false;
    bool background = false;
    bool changed = false;
    if (!members.IsEmpty()) {
        // Runs from the last member to the first, so the last movable member that is not a line
        // decides which of the two questions is shown.
        for (int i = members.GetSize() - 1; i >= 0; --i) {
            uint8_t* byte = BackgroundPlaneMoveByte(members[i].object, members[i].kind);
            // Members without a movable byte are skipped and do not influence the decision.
            if (!byte)
                continue;
            // A line takes the decision so far; it is asked nothing.
            const bool now = IsLineKind(members[i].kind) ? background
                                                         : AskMoveToBackground(*doc, *byte != 0, asked, background);
            // Compared before the byte is overwritten; after the store the two would always agree.
            changed = changed || now != (*byte != 0);
            *byte = now ? 1 : 0;
            BackgroundPlaneMoveImage(members[i].object, members[i].kind);
            // Stays true once any member has gone to the background; the editable test below goes
            // by this.
            background = background || now;
        }
    } else if (uint8_t* byte = BackgroundPlaneMoveByte(view_.selectedObject, view_.selectedKind)) {
        // Nothing has been asked yet, so this call shows the box and the decision passed in is not
        // used.
        background = AskMoveToBackground(*doc, *byte != 0, asked, false);
        changed = background != (*byte != 0);
        *byte = background ? 1 : 0;
        BackgroundPlaneMoveImage(view_.selectedObject, view_.selectedKind);
    } else {
        // Nothing movable is selected, so the object's present plane stands in for a decision;
        // with no selection this is false.
        background = IsObjectOnBackgroundPlane(view_.selectedKind, view_.selectedObject);
    }
    if (changed)
        doc->SetModifiedFlag(true);
    else if (members.IsEmpty())
        RollBackUndoLevels(*doc, doc->UndoLevel, savedLevel, 0, 0, {});
    // What now lies in a plane the view does not let the user edit is let go.
    const bool editable = background ? (view_.viewPlanes & kPlaneBackgroundEditable) != 0 : (view_.viewPlanes & kPlaneStatic) != 0;
    // Answering No for a single background object leaves background true and changed false, so it
    // stays selected even while background editing is off.
    const bool repaintOnly = members.IsEmpty() && !changed && background;
    if (!editable && !repaintOnly) {
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        if (!members.IsEmpty())
            view_.selection.ClearGroupSelection(*dc, *doc, true);
        else
            view_.mouseTracking.DeselectObject(*dc, view_.selectedObject);
    }
    view_.InvalidateRect(nullptr, true);
}

void ViewPlanesAndGrids::OnUpdateMoveToBackgroundPlane(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && !doc->GroupMembers[0].IsEmpty()) {
        // Checked only when every member lies on the background plane; a single static member
        // clears the mark. The list is not empty here, so the starting value never stands alone.
        bool all = true;
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            all = all && IsObjectOnBackgroundPlane(member.kind, member.object);
        cmdUI.Enable(true);
        cmdUI.SetCheck(all ? 1 : 0);
        return;
    }
    const int kind = view_.selectedKind;
    // These are ranges over the kind numbers, so their order matters: a new kind numbered between
    // KindLine and KindPath, or between KindText and KindImage, would be enabled here too.
    const bool movable = view_.selectedObject && ((kind >= KindLine && kind <= KindPath) ||
                                            (kind >= KindText && kind <= KindImage) || IsOmrFieldKind(kind));
    cmdUI.Enable(movable);
    cmdUI.SetCheck(view_.selectedObject && IsObjectOnBackgroundPlane(kind, view_.selectedObject) ? 1 : 0);
}
