// Giving the members of the group selection the width, the height, or both,
// of member 0.

#include <optional>

#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"

namespace {

// Gives the members of a group the size of member 0. MakeGroupSameSize reads that reference size,
// saves one undo snapshot for the whole group, and lets ResizeMember pass each later member to the
// behaviour of its kind. A kind without a behaviour or a matching size yields nullopt and is left
// as it is. If a member changed, the group marks are rebuilt and the document is marked modified.
std::optional<GroupMemberSize> SizeOfMember(CDravikDoc& doc, const s_FormGroupElements& member)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(member.kind);
    return behaviour ? behaviour->SizeForMatch(doc, *member.object) : std::nullopt;
}

bool ResizeMember(CDravikView& view, CDravikDoc& doc, const s_FormGroupElements& member, SizeMatch which,
                  const GroupMemberSize& to)
{
    const std::optional<GroupMemberSize> now = SizeOfMember(doc, member);
    if (!now)
        return false;
    // BehaviourOfKind needs no null check here, because SizeOfMember has just returned a size
    // through the same behaviour.
    return BehaviourOfKind(member.kind)->MatchSize(
        doc, *member.object, which, to, *now,
        [&view, &doc, &member](CObject& edited) { view.editFinish.FollowEditedGeometry(doc, member.kind, &edited); });
}

}  // namespace

void ViewSelection::MakeGroupSameSize(SameSize which)
{
    // On a page turned by rotation 1 or 3, the width the user sees is the stored height, so the
    // request is swapped. Clearing active keeps the nested call from swapping again without end.
    if (which != SameSize::Both && view_.pagePlacement.active && (view_.pagePlacement.rotation == 1 || view_.pagePlacement.rotation == 3)) {
        view_.pagePlacement.active = 0;
        MakeGroupSameSize(which == SameSize::Width ? SameSize::Height : SameSize::Width);
        view_.pagePlacement.active = 1;
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || doc->GroupMembers[0].IsEmpty())
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    const std::optional<GroupMemberSize> found = SizeOfMember(*doc, members[0]);
    if (!found)
        return;
    GroupMemberSize reference = *found;
    // For Both, a dimension below 1 is dropped and the other can still be applied. The single
    // requests return instead, ahead of the undo snapshot.
    if (which == SameSize::Both) {
        reference.hasWidth = reference.hasWidth && reference.width >= 1;
        reference.hasHeight = reference.hasHeight && reference.height >= 1;
    }
    if ((which == SameSize::Width && (!reference.hasWidth || reference.width == 0)) ||
        (which == SameSize::Height && (!reference.hasHeight || reference.height == 0)))
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    bool changed = false;
    for (int i = 1; i < members.GetSize(); ++i) {
        const s_FormGroupElements member = members[i];
        // The old area is invalidated before the resize, since the display rectangle changes with
        // it.
        if (const RECT* before = DisplayRectOf(member.object, member.kind))
            view_.InvalidateObjectRect(dc, before);
        if (ResizeMember(view_, *doc, member, which, reference)) {
            changed = true;
            if (const RECT* after = DisplayRectOf(member.object, member.kind))
                view_.InvalidateObjectRect(dc, after);
        }
    }
    if (changed) {
        DrawGroupSelectionFeedback(dc, *doc, true, true);
        doc->SetModifiedFlag();
    }
}
