// The shape commands of the object context menus: fill, diagonals, closing
// paths, adding and removing path points, the group marquee tool and the
// border and fill colour commands.

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/DefaultInkColour.h"
#include "model/doc_color_table.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/CornerRounding.h"
#include "view/FeedbackSuppression.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

// Bits of the diagonal value: 1 bottom-left to top-right, 2 top-left to
// bottom-right.
constexpr int kPropertyCommandsRising = 1;
// The bits combine, so a shape with both diagonals holds 3.
constexpr int kPropertyCommandsFalling = 2;
// A whole circle: its four quarters.
constexpr int kPropertyCommandsWholeCircle = 15;

// Any other command id gives 0. Written whole, that clears both diagonals; with picked corners, it
// makes the command take away the diagonals through those corners.
int PropertyCommandsDiagonalOf(UINT id)
{
    switch (id) {
    case ID_DIAGONAL_RISING: return 1;
    case ID_DIAGONAL_FALLING: return 2;
    case ID_DIAGONAL_BOTH: return 3;
    default: return 0;
    }
}

// Picked corner handles change the diagonal through their corner.
int PropertyCommandsPickedDiagonal(int diagonal, const std::vector<int>& handles, int v)
{
    for (const int h : handles) {
        int bit = 0;
        // Handles 4 and 6 stand for the falling diagonal, 5 and 7 for the rising one. For other
        // handles the bit stays 0, which leaves the value as it was.
        if (h == 4 || h == 6)
            bit = kPropertyCommandsFalling;
        else if (h == 5 || h == 7)
            bit = kPropertyCommandsRising;
        // What counts here is whether v is zero, not which diagonal it names. From diagonal 1 with
        // handle 4 picked, a nonzero v gives 1 | 2 = 3; from 3 with handle 5 picked, v = 0 gives 3
        // & ~1 = 2.
        diagonal = v ? (diagonal | bit) : (diagonal & ~bit);
    }
    return diagonal;
}

// Returns a pointer into the object itself, so callers clear the fill by writing through it. It is
// null without an object, for a kind without behaviour, and where the behaviour has no fill flag
// for the object, so callers test the pointer before the value.
uint8_t* PropertyCommandsFillFlag(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? behaviour->FilledFlag(*object) : nullptr;
}

// The shown rectangle of a shape that can be filled.
const RECT* PropertyCommandsRect(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour || !behaviour->FilledFlag(*object))
        return nullptr;
    return &behaviour->DisplayRect(*object);
}

// Both ends are resolved to internal units before averaging, since their stored values may be in
// different units. Resolved values 1000 and 4000 give 2500; the halving is an integer division, so
// an odd sum loses its half.
path_point PropertyCommandsMidpoint(CDravikDoc& doc, const path_point& a, const path_point& b)
{
    const Workspace* workspace = GetWorkspace();
    // The unit for the new point sits in the bits from 28 up of the first option word; without a
    // workspace it is 0.
    const uint32_t unit = workspace ? workspace->m_Preferences.OptionWords[0] >> 28 : 0;
    path_point point;
    point.x = value_unit::Resolved((ResolveValueUnit(doc, a.x) + ResolveValueUnit(doc, b.x)) / 2, unit);
    point.y = value_unit::Resolved((ResolveValueUnit(doc, a.y) + ResolveValueUnit(doc, b.y)) / 2, unit);
    // The new point starts as a plain corner, whatever its neighbours have, with the distance
    // taken from the document's path defaults.
    point.rounded = 0;
    point.kind = CornerNone;
    point.distance = doc.PathDefault.h5;
    return point;
}

}  // namespace

void CDravikView::OnRemoveFill()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    OnPrepareDC(dc);
    bool snapshot = false;
    if (InGroupState(*doc)) {
        const auto& members = doc->GroupMembers[0];
        for (int i = 0; i < members.GetSize(); ++i) {
            uint8_t* fill = PropertyCommandsFillFlag(members[i].object, members[i].kind);
            if (!fill || !*fill)
                continue;
            // Taken at the first member that really has a fill and before that fill is cleared.
            // One undo step thus covers the whole group, and a group without fills records none.
            if (!snapshot)
                SaveUndoSnapshot(*doc, true, true, false);
            snapshot = true;
            *fill = 0;
            InvalidateObjectRect(dc, PropertyCommandsRect(members[i].object, members[i].kind));
        }
        if (snapshot)
            doc->SetModifiedFlag(true);
    }
    // This also runs after the group loop. The flag is read afresh, so a selected object that was
    // already cleared as a group member is left alone here.
    uint8_t* fill = selectedObject ? PropertyCommandsFillFlag(selectedObject, selectedKind) : nullptr;
    if (fill && *fill) {
        SaveUndoSnapshot(*doc, true, true, false);
        *fill = 0;
        rendering.InvalidateRects(PropertyCommandsRect(selectedObject, selectedKind), nullptr);
        doc->SetModifiedFlag(true);
    }
}

void CDravikView::OnUpdateRemoveFill(CCmdUI& cmdUI)
{
    const uint8_t* fill = selectedObject ? PropertyCommandsFillFlag(selectedObject, selectedKind) : nullptr;
    cmdUI.Enable(fill && *fill);
}

void CDravikView::OnDiagonal(UINT id)
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    const int v = PropertyCommandsDiagonalOf(id);
    CDC dc;
    OnPrepareDC(dc);
    const bool grouped = InGroupState(*doc);
    bool snapshot = false;
    bool changed = false;
    // Applies a change to each group member of the given kind, or to the selected object alone.
    // The snapshot flag lives outside the lambda, so a group with both boxes and circles still
    // gets a single undo step.
    const auto handle = [&](int kind, auto apply) {
        if (!snapshot)
            SaveUndoSnapshot(*doc, true, true, false);
        snapshot = true;
        if (grouped) {
            const auto& members = doc->GroupMembers[0];
            for (int i = 0; i < members.GetSize(); ++i)
                if (members[i].kind == kind)
                    apply(members[i].object, true);
            currentDiagonal = v;
            // A group counts as changed even if its shapes already had this value; a single shape
            // is compared with its earlier value instead.
            changed = true;
        } else {
            apply(selectedObject, false);
        }
    };
    // Works for boxes and circles alike, since both have displayRect and diagonals. Picked handles
    // matter for a single shape; in a group the whole value is replaced.
    const auto set = [&](auto& shape, bool group) {
        InvalidateObjectRect(dc, &shape.displayRect);
        const int before = shape.diagonals;
        if (group || highlightedHandles.empty())
            shape.diagonals = v;
        else
            shape.diagonals = PropertyCommandsPickedDiagonal(shape.diagonals, highlightedHandles, v);
        // With picked corners the result can differ from v, so the current diagonal is taken from
        // the shape.
        if (!group)
            currentDiagonal = shape.diagonals;
        changed = changed || shape.diagonals != before;
    };
    if (SelectionHasBox(selectedKind, editMode, selectedObject, *doc))
        handle(KindBox, [&](CObject* object, bool group) { set(*static_cast<CFormBox*>(object), group); });
    // Tested separately from the box, not as an alternative, because a group can hold both kinds.
    if (SelectionHasCircle(selectedKind, editMode, selectedObject, *doc))
        handle(KindCircle, [&](CObject* object, bool group) { set(*static_cast<CFormCircle*>(object), group); });
    if (changed)
        doc->SetModifiedFlag(true);
}

// Toggles the selection as a whole: if all paths are closed they are opened, otherwise they are
// closed. In a group with one closed and one open path the first call closes both, and the next
// opens both.
void CDravikView::OnClosePath()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    bool allClosed = false, someLong = false;
    if (!GetSelectionPathState(selectedKind, editMode, selectedObject, *doc, allClosed, someLong))
        return;
    CDC dc;
    OnPrepareDC(dc);
    if (InGroupState(*doc)) {
        SaveUndoSnapshot(*doc, true, true, false);
        bool changed = false;
        const auto& members = doc->GroupMembers[0];
        for (int i = 0; i < members.GetSize(); ++i) {
            if (members[i].kind != KindPath)
                continue;
            auto& path = *static_cast<CFormPath*>(members[i].object);
            // Two points make a single segment, so such members keep their state while the rest of
            // the group changes.
            if (path.points.size() < 3)
                continue;
            // The value comes from the state found before the loop, not from this path's own flag,
            // so the members end up alike.
            path.closed = allClosed ? 0 : 1;
            InvalidateObjectRect(dc, &path.displayRect);
            changed = true;
        }
        if (changed)
            doc->SetModifiedFlag(true);
        return;
    }
    // A path of two points has nothing to close.
    if (!someLong)
        return;
    SaveUndoSnapshot(*doc, true, true, false);
    auto& path = *static_cast<CFormPath*>(selectedObject);
    path.closed = allClosed ? 0 : 1;
    InvalidateObjectRect(dc, &path.displayRect);
    doc->SetModifiedFlag(true);
}

void CDravikView::OnUpdateClosePath(CCmdUI& cmdUI)
{
    CDravikDoc* doc = GetDravikDoc();
    bool allClosed = false, someLong = false;
    const bool any = doc && GetSelectionPathState(selectedKind, editMode, selectedObject, *doc, allClosed, someLong);
    cmdUI.SetCheck(any && allClosed);
    cmdUI.Enable(any && someLong);
}

void CDravikView::OnAddPathPoint()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || !selectedObject)
        return;
    CDC dc;
    OnPrepareDC(dc);
    bool snapshot = false;
    if (selectedKind == KindLine) {
        // The snapshot precedes the conversion so that undo brings back the line. The flag keeps
        // the path part below from recording a second step.
        SaveUndoSnapshot(*doc, true, true, false);
        snapshot = true;
        auto* line = static_cast<CFormLine*>(selectedObject);
        if (!ConvertLineToPath(*doc, dc, line))
            return;
        // The line's table entries go with it unless it is of type 2.
        doc->RemoveLine(line, line->lineStyle == 2 ? 0 : 1);
    }
    // The selection is tested again because the conversion above has to leave a path selected for
    // the rest to work on.
    if (selectedKind != KindPath || !selectedObject)
        return;
    if (!snapshot)
        SaveUndoSnapshot(*doc, true, true, false);
    auto& path = *static_cast<CFormPath*>(selectedObject);
    auto& points = path.points;
    const int n = static_cast<int>(points.size());
    if (!highlightedHandles.empty()) {
        // Walked from the back so that, with handles in ascending order, an insertion does not
        // shift the indices still to come. For handles 0 and 2 of four points, the new points go
        // in at index 3 first and then at index 1.
        for (auto it = highlightedHandles.rbegin(); it != highlightedHandles.rend(); ++it) {
            const int i = *it;
            const int count = static_cast<int>(points.size());
            if (i < 0 || i >= count)
                continue;
            // The last point has no successor and is paired with the first, so its new point goes
            // at the end of the list, on the closing segment.
            const path_point& next = i < count - 1 ? points[i + 1] : points[0];
            // Computed before the insertion, which may move the vector's storage and leave the
            // reference to the next point dangling.
            const path_point mid = PropertyCommandsMidpoint(*doc, points[i], next);
            points.insert(points.begin() + i + 1, mid);
        }
    } else if (n >= 1) {
        const path_point mid = PropertyCommandsMidpoint(*doc, points[n - 1], points[0]);
        // A line just turned into a path of two points A and B gets the new point at index 1,
        // giving A, midpoint, B.
        points.insert(points.begin() + (n - 1), mid);
    }
    // The handles are point indices and no longer match the points after the insertion.
    highlightedHandles.clear();
    doc->SetModifiedFlag(true);
    path.NormalizeBounds(*doc, false);
    InvalidateObjectRect(dc, &path.displayRect);
}

// A line needs no picked handle because its single segment is the one to split; a path needs one
// to say where.
void CDravikView::OnUpdateAddPathPoint(CCmdUI& cmdUI)
{
    cmdUI.Enable(selectedObject &&
                 (selectedKind == KindLine || (selectedKind == KindPath && !highlightedHandles.empty())));
}

void CDravikView::OnRemovePathPoint()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || selectedKind != KindPath || !selectedObject)
        return;
    SaveUndoSnapshot(*doc, true, true, false);
    auto& path = *static_cast<CFormPath*>(selectedObject);
    auto& points = path.points;
    if (!highlightedHandles.empty()) {
        // Erased from the back for the same reason as in OnAddPathPoint: with handles 1 and 3,
        // point 3 goes first and point 1 keeps its index. Handles outside the list are skipped.
        for (auto it = highlightedHandles.rbegin(); it != highlightedHandles.rend(); ++it)
            if (*it >= 0 && *it < static_cast<int>(points.size()))
                points.erase(points.begin() + *it);
    } else if (!points.empty()) {
        // Without picked handles the last point is the one to go.
        points.pop_back();
    }
    highlightedHandles.clear();
    doc->SetModifiedFlag(true);
    CDC dc;
    OnPrepareDC(dc);
    InvalidateObjectRect(dc, &path.displayRect);
}

void CDravikView::OnUpdateRemovePathPoint(CCmdUI& cmdUI)
{
    cmdUI.Enable(selectedObject && selectedKind == KindPath && !highlightedHandles.empty());
}

void CDravikView::OnGroupMode()
{
    toolMode = kToolSelectionRect;
    editMode = EditMode::ToolArmed;
    ResetToolState();
}

void CDravikView::OnUpdateGroupMode(CCmdUI& cmdUI)
{
    // Unavailable during multi-up placement and while feedback is suppressed; the check mark
    // follows the tool mode alone.
    cmdUI.Enable(!multiUpPlacementMode && !IsFeedbackSuppressed(GetDravikDoc()));
    cmdUI.SetCheck(toolMode == kToolSelectionRect);
}

void CDravikView::OnBorderColorDialog()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    // Held until the method returns, so the pause also spans the modal colour choice.
    const DeferredTimerPause pause(GetMainFrame());
    // The snapshot stays even when the dialog is cancelled.
    SaveUndoSnapshot(*doc, true, true, false);
    if (doc->ColourSettings.colorMode == kColorModeHighlight) {
        // One-colour documents toggle between their ink and black.
        uint32_t colour = 0;
        // Each call flips the toggle: at 0 the ink colour is applied and the toggle becomes 1, at
        // 1 black is applied and it returns to 0. A document without a default ink gets black both
        // times.
        if (borderColourToggle == 0) {
            borderColourToggle = 1;
            colour = GetDocDefaultInkRgb(*doc).value_or(0);
        } else {
            borderColourToggle = 0;
        }
        selectionFormat.ApplyColourToSelection(*doc, colour, ViewSelectionFormat::kNoCmykValue, false, true, false, 0, false);
        rendering.InvalidateSelection();
        return;
    }
    ChooseDialogColour(*doc, false);
}

void CDravikView::OnUpdateBorderColorDialog(CCmdUI& cmdUI)
{
    // The range test depends on the order of the kind values: the kinds from KindLine to KindPath
    // must stay contiguous.
    cmdUI.Enable(selectedObject && ((selectedKind >= KindLine && selectedKind <= KindPath) || selectedKind == KindOmr));
}

void CDravikView::OnFillColorDialog()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    const DeferredTimerPause pause(GetMainFrame());
    SaveUndoSnapshot(*doc, true, true, false);
    // The flag tells the shared chooser which colour is meant: true for the fill, false for the
    // border.
    ChooseDialogColour(*doc, true);
}

void CDravikView::OnUpdateFillColorDialog(CCmdUI& cmdUI)
{
    bool on = false;
    if (selectedObject) {
        switch (selectedKind) {
        case KindBox:
        case KindOmr: on = true; break;
        // A circle can be filled when all four quarter bits are set, 1 + 2 + 4 + 8 = 15; with
        // three quarters, such as 7, the command is off.
        case KindCircle: on = static_cast<const CFormCircle*>(selectedObject)->quarters == kPropertyCommandsWholeCircle; break;
        // An open path encloses no area, so the command waits until the path is closed.
        case KindPath: on = static_cast<const CFormPath*>(selectedObject)->closed != 0; break;
        default: break;
        }
    }
    cmdUI.Enable(on);
}
