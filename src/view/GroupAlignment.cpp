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

using Edge = CDravikView::GroupEdge;

// True for the edges measured along x; the others are measured along y.
bool IsAcrossEdge(Edge edge) { return edge == Edge::Left || edge == Edge::Right || edge == Edge::Center; }

// The command a placed page turned by 1, 2 or 3 quarter turns shows as `edge`.
Edge EdgeOnTurnedPage(Edge edge, int turns)
{
    // Rows are indexed by the edge's enum value and columns by turns - 1, so the row order must
    // match the enum. Left on a page turned once reads row 0, column 0 and gives Bottom. Turns
    // outside 1 to 3 would read past the row; AlignGroup checks this before calling.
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
    // Center and Middle both end up here.
    default: return middle;
    }
}

// The edge of one member in internal units; none for kinds that take no part.
std::optional<int32_t> MemberEdge(CDravikDoc& doc, const s_FormGroupElements& member, Edge edge)
{
    // Positions are in internal units, a thousand to the dot, so extents and rectangles kept in
    // dots are multiplied by 1000 before they are combined with resolved values.
    const bool across = IsAcrossEdge(edge);
    switch (member.kind) {
    case KindLine: {
        const auto& line = *static_cast<const CFormLine*>(member.object);
        const int32_t a = ResolveValueUnit(doc, across ? line.x1 : line.y1);
        const int32_t b = ResolveValueUnit(doc, across ? line.x2 : line.y2);
        const int32_t extent = across ? line.endXDots - line.startXDots : line.endYDots - line.startYDots;
        // The end comes from the line's extent in dots, not its stored second point: a start of
        // 30000 and an extent of 200 dots give 230000. The middle uses both stored points.
        return PickEdge(edge, a, a + extent * 1000, (a + b) / 2);
    }
    case KindBox: {
        const auto& box = *static_cast<const CFormBox*>(member.object);
        const int32_t a = ResolveValueUnit(doc, across ? box.x : box.y);
        const int32_t size = across ? box.objectRect.right - box.objectRect.left
                                    : box.objectRect.bottom - box.objectRect.top;
        const int32_t half = ResolveValueUnit(doc, across ? box.width : box.height) / 2;
        // The far edge follows the object rectangle, while the centre uses the stored width or
        // height.
        return PickEdge(edge, a, a + size * 1000, a + half);
    }
    case KindCircle: {
        const auto& circle = *static_cast<const CFormCircle*>(member.object);
        const int32_t c = ResolveValueUnit(doc, across ? circle.centreX : circle.centreY);
        const int32_t r = ResolveValueUnit(doc, circle.radius);
        return PickEdge(edge, c - r, c + r, c);
    }
    case KindPath: {
        const auto bounds = PathPointBounds(doc, *static_cast<const CFormPath*>(member.object));
        // A path without bounds has no edge, so it is passed over, or stops the alignment when it
        // is member 0.
        if (!bounds)
            return std::nullopt;
        const int32_t a = (across ? bounds->left : bounds->top) * 1000;
        const int32_t b = (across ? bounds->right : bounds->bottom) * 1000;
        return PickEdge(edge, a, b, a + (b - a) / 2);
    }
    case KindText:
    case KindDataBox: {
        const RECT& r = static_cast<const CFormText*>(member.object)->placedRect;
        const int32_t a = (across ? r.left : r.top) * 1000;
        const int32_t b = (across ? r.right : r.bottom) * 1000;
        return PickEdge(edge, a, b, a + (b - a) / 2);
    }
    case KindImage: {
        const auto& image = *static_cast<const CFormImage*>(member.object);
        const int32_t a = ResolveValueUnit(doc, across ? image.xPos : image.yPos);
        const RECT& r = image.objectRect;
        const int32_t size = (across ? r.right - r.left : r.bottom - r.top) * 1000;
        return PickEdge(edge, a, a + size, a + size / 2);
    }
    default: return std::nullopt;
    }
}

// Items placed in a box or circle follow their container.
bool FollowsContainer(const s_FormGroupElements& member)
{
    // A kind without a behaviour counts as free to move.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(member.kind);
    return behaviour && behaviour->FollowsContainer(*member.object);
}

// Resolves the value to internal units, adds the distance and stores the sum as a plain value.
void MoveValue(CDravikDoc& doc, value_unit& value, int32_t by) { SetPlainValue(value, ResolveValueUnit(doc, value) + by); }

// Shifts one member by d internal units along the axis of the edge only; a negative d moves left
// or up. Each case then recomputes the bounds, which must come after the new coordinates are
// stored.
void MoveMember(CDravikView& view, CDravikDoc& doc, const s_FormGroupElements& member, Edge edge, int32_t d)
{
    const bool across = IsAcrossEdge(edge);
    switch (member.kind) {
    case KindLine: {
        auto& line = *static_cast<CFormLine*>(member.object);
        // Opened before the coordinates change and kept to the end of the case, so it still holds
        // while FollowEditedGeometry runs. Boxes and circles do the same.
        const PreviousStateScope previous(doc.Working.line, line);
        value_unit& first = across ? line.x1 : line.y1;
        value_unit& second = across ? line.x2 : line.y2;
        // Read before the first point is overwritten, because the second may be derived from it.
        const int32_t start = ResolveValueUnit(doc, first);
        const int32_t extent = across ? line.endXDots - line.startXDots : line.endYDots - line.startYDots;
        SetPlainValue(first, start + d);
        // The second point is rebuilt from the extent that MemberEdge measured, so that this edge
        // lands on the reference: start 30000, extent 200 and d 5000 give 235000. For the other
        // edges it keeps its own value and moves by d.
        if (edge == Edge::Right || edge == Edge::Bottom)
            SetPlainValue(second, start + extent * 1000 + d);
        else
            MoveValue(doc, second, d);
        RecomputeMemberBounds(doc, &line, KindLine);
        view.FollowEditedGeometry(doc, KindLine, &line);
        break;
    }
    case KindBox: {
        auto& box = *static_cast<CFormBox*>(member.object);
        const PreviousStateScope previous(doc.Working.box, box);
        MoveValue(doc, across ? box.x : box.y, d);
        RecomputeMemberBounds(doc, &box, KindBox);
        view.FollowEditedGeometry(doc, KindBox, &box);
        break;
    }
    case KindCircle: {
        auto& circle = *static_cast<CFormCircle*>(member.object);
        const PreviousStateScope previous(doc.Working.circle, circle);
        MoveValue(doc, across ? circle.centreX : circle.centreY, d);
        RecomputeMemberBounds(doc, &circle, KindCircle);
        view.FollowEditedGeometry(doc, KindCircle, &circle);
        break;
    }
    case KindPath: {
        auto& path = *static_cast<CFormPath*>(member.object);
        // The same shift on every point keeps the path's shape.
        for (path_point& p : path.points)
            MoveValue(doc, across ? p.x : p.y, d);
        RecomputeMemberBounds(doc, &path, KindPath);
        break;
    }
    case KindText:
    case KindDataBox: {
        auto& text = *static_cast<CFormText*>(member.object);
        MoveValue(doc, across ? text.x : text.y, d);
        RecomputeMemberBounds(doc, &text, member.kind);
        break;
    }
    case KindImage: {
        // An image keeps one position: its turn and free placement have no
        // second point to move along.
        auto& image = *static_cast<CFormImage*>(member.object);
        MoveValue(doc, across ? image.xPos : image.yPos, d);
        RecomputeMemberBounds(doc, &image, KindImage);
        break;
    }
    default: break;
    }
}

}  // namespace

// Measures each member's edge and moves it by its distance from member 0's edge. Member 0 is the
// reference and stays where it is.
void CDravikView::AlignGroup(GroupEdge edge)
{
    if (pagePlacement.active && pagePlacement.rotation >= 1 && pagePlacement.rotation <= 3) {
        const GroupEdge shown = EdgeOnTurnedPage(edge, pagePlacement.rotation);
        // Cleared so that the nested call skips this branch and aligns on the translated edge
        // instead of recursing again; set back afterwards.
        pagePlacement.active = 0;
        AlignGroup(shown);
        pagePlacement.active = 1;
        return;
    }
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    OnPrepareDC(dc);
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
        // A member already on the line is skipped, so a group that is lined up already causes no
        // undo step, redraw or modified mark.
        if (!at || FollowsContainer(member) || *at == reference)
            continue;
        // One snapshot, taken before the first move, covers the whole alignment.
        if (!changed)
            SaveUndoSnapshot(*doc, true, true, false);
        // The old area must be invalidated before the move changes the display rectangle; the new
        // one follows after it.
        if (const RECT* before = DisplayRectOf(member.object, member.kind))
            InvalidateObjectRect(dc, before);
        // With the reference at 90000 and the member's edge at 120000, the shift is -30000, or 30
        // dots back.
        MoveMember(*this, *doc, member, edge, reference - *at);
        if (const RECT* after = DisplayRectOf(member.object, member.kind))
            InvalidateObjectRect(dc, after);
        changed = true;
    }
    if (changed) {
        DrawGroupSelectionFeedback(dc, *doc, true, true);
        doc->SetModifiedFlag();
    }
}

// A single member is enough to enable the command, though nothing moves then.
void CDravikView::OnUpdateAlignGroup(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    cmdUI.Enable(editMode == EditMode::Selection && doc && !doc->GroupMembers[0].IsEmpty());
}
