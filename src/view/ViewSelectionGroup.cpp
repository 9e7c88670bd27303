// Building and narrowing the group selection: kept groups, Keep Only, and
// Group and Ungroup.

#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "model/GroupNumbers.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"

namespace {

// What KeepOnlyMembers needs to know of a member in order to drop or keep it.
struct KeepOnlyFlags {
    bool secure = false;
    bool conditional = false;  // the flag set and the condition list not empty
};

// Kinds without a behaviour and kinds that are not free objects report false for both flags. The
// object is dereferenced for the rest, so it must not be null.
KeepOnlyFlags KeepFlagsOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->IsFreeObject())
        return {};
    return {behaviour->OnTemplatePlane(*object), behaviour->IsConditional(*object)};
}

}  // namespace

// The null test comes first because KeepFlagsOf reads the object.
bool IsConditionalMember(CObject* object, int kind) { return object && KeepFlagsOf(object, kind).conditional; }

// Gathers the objects carrying the number, makes the document's group object the selection, and
// then adds the members and draws their feedback.
void ViewSelection::SelectKeptGroup(CDC& dc, CDravikDoc& doc, POINT click, int number)
{
    OCArray<s_FormGroupElements> collected;
    // The order of kinds here becomes the order of the members. It matters because AlignGroup
    // lines the others up on member 0: in a kept group of a text and a box, the box is the
    // reference.
    for (const auto& kind : doc.ObjectLists.ListsInOrder(
             {KindBox, KindCircle, KindPath, KindLine, KindLogo, KindImage, KindText, KindDataBox})) {
        for (CObject* object : kind.list.AnyObjects()) {
            if (kind.behaviour.GroupNumber(*object) == number)
                collected.Add({object, kind.behaviour.Kind()});
        }
    }

    view_.highlightedHandles.clear();
    RedrawSelectionFeedback(dc, doc, view_.selectedObject, false);
    CFormGroup* group = doc.GetFormGroup();
    view_.trackedObject = group;
    if (group) {
        const int32_t x = MilliDotsToDots(click.x);
        const int32_t y = MilliDotsToDots(click.y);
        // The click arrives in thousandths of a dot and the frame is kept in whole dots. It starts
        // with no extent, as a single point at the click.
        group->framedArea = {x, y, x, y};
    }
    view_.selectedObject = view_.trackedObject;
    // The selected object is the group itself, so no object kind applies to it.
    view_.selectedKind = KindNone;
    view_.toolMode = KindNone;
    view_.editMode = EditMode::Selection;
    if (group)
        group->NormalizeBounds(doc);
    for (int i = 0; i < collected.GetSize(); ++i)
        doc.GroupMembers[0].Add(collected[i]);
    DrawGroupSelectionFeedback(dc, doc, true, true);
    view_.InvalidateObjectRect(dc, &doc.GroupRect);
}

void ViewSelection::ReplaceGroupMembers(CDC& dc, CDravikDoc& doc, const OCArray<s_FormGroupElements>& members,
                                      const RECT& area)
{
    // Clearing comes before the empty test, so an empty list leaves no group selected.
    ClearGroupSelection(dc, doc, true);
    if (members.IsEmpty())
        return;
    view_.trackedObject = doc.GetFormGroup();
    doc.GroupMembers[0] = members;
    doc.GroupRect = area;
    DrawGroupSelectionFeedback(dc, doc, false, true);
    view_.InvalidateObjectRect(dc, &doc.GroupRect);
    view_.selectedObject = view_.trackedObject;
    // Runs last, so a group that comes down to one member ends as an ordinary single selection.
    CollapseSingleMemberGroup(dc, doc);
}

void ViewSelection::CollapseSingleMemberGroup(CDC& dc, CDravikDoc& doc)
{
    if (doc.GroupMembers[0].GetSize() != 1)
        return;
    // Copied by value, because the member list is cleared before the object is selected.
    const s_FormGroupElements only = doc.GroupMembers[0][0];
    ClearGroupSelection(dc, doc, false);
    // Set before the next call, which is handed the object without its kind.
    view_.selectedKind = only.kind;
    SelectObjectWithFeedback(dc, doc, only.object);
    doc.GroupMembers[0].RemoveAll();
}

// Narrows the group to the kinds in the mask that are visible, permitted and not in a kept group,
// with conditionalOnly asking for conditions as well.
void ViewSelection::KeepOnlyMembers(unsigned kindMask, bool conditionalOnly)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Both plane bits must be set; one of them alone still excludes secure objects.
    const bool secureAllowed = (view_.viewPlanes & (kPlaneSecure | kPlaneSecureEditable)) ==
                               (kPlaneSecure | kPlaneSecureEditable);
    // A separate array is needed because ReplaceGroupMembers clears the group before it takes over
    // the new members.
    OCArray<s_FormGroupElements> kept;
    CRect area;
    const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    for (int i = 0; i < members.GetSize(); ++i) {
        const s_FormGroupElements& member = members[i];
        // The range test keeps the shift within 32 bits; kind 3, for example, is tested against
        // mask bit 8. With the data plane hidden every member is dropped.
        if (member.kind < 0 || member.kind > 31 || !(kindMask & (1u << member.kind)) || !(view_.viewPlanes & kPlaneData))
            continue;
        const KeepOnlyFlags flags = KeepFlagsOf(member.object, member.kind);
        const uint8_t* number = GroupNumberOf(member.object, member.kind);
        // A nonzero number means the member belongs to a kept group. A kind that has no number
        // passes this part.
        if ((flags.secure && !secureAllowed) || (number && *number != 0) || (conditionalOnly && !flags.conditional))
            continue;
        kept.Add({member.object, member.kind});
        if (const RECT* rect = DisplayRectOf(member.object, member.kind))
            area.UnionRect(area, CRect(*rect));
    }
    CDC dc;
    view_.OnPrepareDC(dc);
    ReplaceGroupMembers(dc, *doc, kept, area);
}

void ViewSelection::OnFormatKeepGroup()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const int number = NextGroupNumber(doc->LastGroupNumber);
    doc->LastGroupNumber = static_cast<int16_t>(number);
    // The number may still be in use by an older group. Clearing it before the loop keeps those
    // objects from joining the new one; doing so afterwards would wipe the numbers just given.
    ClearGroupNumber(*doc, number);
    const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    for (int i = 0; i < members.GetSize(); ++i) {
        // Only the free objects keep a group.
        const FormObjectBehaviour* behaviour = BehaviourOfKind(members[i].kind);
        if (behaviour && behaviour->IsFreeObject() && members[i].object)
            behaviour->GroupNumber(*members[i].object) = static_cast<uint8_t>(number);
    }
}

void ViewSelection::OnFormatUngroup()
{
    if (CDravikDoc* doc = view_.GetDravikDoc()) {
        // The group is dissolved by its number, taken from the members. A result of 0 means there
        // is no kept group and nothing is cleared.
        if (const int number = FirstMemberGroupNumber(*doc))
            ClearGroupNumber(*doc, number);
    }
}

void ViewSelection::OnUpdateDataBoxGroupCommand(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    bool allDataBoxes = doc && !doc->GroupMembers[0].IsEmpty();
    // Stops at the first member that is not a data box. An empty group or a missing document
    // starts as false, so the loop never runs and the command stays disabled.
    for (int i = 0; allDataBoxes && i < doc->GroupMembers[0].GetSize(); ++i)
        allDataBoxes = IsDataBoxKind(doc->GroupMembers[0][i].kind);
    cmdUI.Enable(allDataBoxes);
}
