// Lining up the members of the group selection on an edge or centre line
// of member 0.

#include <optional>

#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"

namespace {

using Edge = ViewSelection::GroupEdge;

bool IsAcrossEdge(Edge edge) { return edge == Edge::Left || edge == Edge::Right || edge == Edge::Center; }

// The command a placed page turned by 1, 2 or 3 quarter turns shows as `edge`.
Edge EdgeOnTurnedPage(Edge edge, int turns)
{
    static constexpr Edge kTurnedEdges[6][3] = {
        {Edge::Bottom, Edge::Right, Edge::Top},   // Left
        {Edge::Top, Edge::Left, Edge::Bottom},    // Right
        {Edge::Middle, Edge::Center, Edge::Middle},  // Center
        {Edge::Right, Edge::Bottom, Edge::Left},  // Top
        {Edge::Left, Edge::Top, Edge::Right},     // Bottom
        {Edge::Center, Edge::Middle, Edge::Center},  // Middle
    };
    return kTurnedEdges[static_cast<int>(edge)][turns - 1];
}

// Start, end and middle of a span, picked by the edge.
int32_t PickEdge(Edge edge, int32_t start, int32_t end, int32_t middle)
{
    switch (edge) {
    case Edge::Left:
    case Edge::Top: return start;
    case Edge::Right:
    case Edge::Bottom: return end;
    default: return middle;
    }
}

PositionAxis AxisOf(Edge edge) { return IsAcrossEdge(edge) ? PositionAxis::X : PositionAxis::Y; }

// The edge of one member in internal units; none for kinds that take no part.
std::optional<int32_t> MemberEdge(CDravikDoc& doc, const s_FormGroupElements& member, Edge edge)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(member.kind);
    const std::optional<AxisSpan> span =
        behaviour ? behaviour->SpanAlong(doc, *member.object, AxisOf(edge)) : std::nullopt;
    if (!span)
        return std::nullopt;
    return PickEdge(edge, span->start, span->end, span->middle);
}

// Items placed in a box or circle follow their container.
bool FollowsContainer(const s_FormGroupElements& member)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(member.kind);
    return behaviour && behaviour->FollowsContainer(*member.object);
}

void MoveMember(CDravikView& view, CDravikDoc& doc, const s_FormGroupElements& member, Edge edge, int32_t d)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(member.kind);
    if (!behaviour)
        return;
    behaviour->AlignBy(
        doc, *member.object, AxisOf(edge), d, edge == Edge::Right || edge == Edge::Bottom,
        [&view, &doc, &member](CObject& edited) { view.editFinish.FollowEditedGeometry(doc, member.kind, &edited); });
}

}  // namespace

void ViewSelection::AlignGroup(GroupEdge edge)
{
    if (view_.pagePlacement.active && view_.pagePlacement.rotation >= 1 && view_.pagePlacement.rotation <= 3) {
        const GroupEdge shown = EdgeOnTurnedPage(edge, view_.pagePlacement.rotation);
        view_.pagePlacement.active = 0;
        AlignGroup(shown);
        view_.pagePlacement.active = 1;
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    const int count = members.GetSize();
    int32_t reference = 0;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const s_FormGroupElements member = members[i];
        const std::optional<int32_t> at = MemberEdge(*doc, member, edge);
        if (i == 0) {
            // Without an edge of member 0 (a logo) nothing is aligned,
            // rather than everything to the page's zero line.
            if (!at)
                return;
            reference = *at;
            continue;
        }
        if (!at || FollowsContainer(member) || *at == reference)
            continue;
        if (!changed)
            view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        if (const RECT* before = DisplayRectOf(member.object, member.kind))
            view_.InvalidateObjectRect(dc, before);
        MoveMember(view_, *doc, member, edge, reference - *at);
        if (const RECT* after = DisplayRectOf(member.object, member.kind))
            view_.InvalidateObjectRect(dc, after);
        changed = true;
    }
    if (changed) {
        DrawGroupSelectionFeedback(dc, *doc, true, true);
        doc->SetModifiedFlag();
    }
}

void ViewSelection::OnUpdateAlignGroup(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.Enable(view_.editMode == EditMode::Selection && doc && !doc->GroupMembers[0].IsEmpty());
}
