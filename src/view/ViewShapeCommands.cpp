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
#include "platform/ui/MessageMap.h"

namespace {

// Bits of the diagonal value: 1 bottom-left to top-right, 2 top-left to
// bottom-right.
constexpr int kShapeCommandsRising = 1;
// The two bits combine, so 3 stands for both diagonals.
constexpr int kShapeCommandsFalling = 2;

// ID_DIAGONAL_NONE has no case of its own and falls to the default, 0, which clears the diagonals.
int ShapeCommandsDiagonalOf(UINT id)
{
    switch (id) {
    case ID_DIAGONAL_RISING: return 1;
    case ID_DIAGONAL_FALLING: return 2;
    case ID_DIAGONAL_BOTH: return 3;
    default: return 0;
    }
}

// Picked corner handles change the diagonal through their corner.
int ShapeCommandsPickedDiagonal(int diagonal, const std::vector<int>& handles, int v)
{
    // The handle decides which bit is touched, while v says only whether it is set or cleared.
    // From diagonal 1, handle 4 with any nonzero v gives 3, and with v 0 leaves 1. Handles outside
    // 4 to 7 have bit 0 and change nothing.
    for (const int h : handles) {
        int bit = 0;
        if (h == 4 || h == 6)
            bit = kShapeCommandsFalling;
        else if (h == 5 || h == 7)
            bit = kShapeCommandsRising;
        diagonal = v ? (diagonal | bit) : (diagonal & ~bit);
    }
    return diagonal;
}

// Returns a pointer to the flag, not its value, so callers can clear the fill through it. Null
// means that there is no object or that its kind has no fill, and has to be told apart from a flag
// that is 0.
uint8_t* ShapeCommandsFillFlag(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? behaviour->FilledFlag(*object) : nullptr;
}

// The shown rectangle of a shape that can be filled.
const RECT* ShapeCommandsRect(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour || !behaviour->FilledFlag(*object))
        return nullptr;
    return &behaviour->DisplayRect(*object);
}

// The two points may be given in different units, so both are resolved before averaging: 300 and
// 900 give 600. The result is stored in the unit held in the top four bits of the first option
// word, or unit 0 without a workspace. The new corner starts unrounded.
path_point ShapeCommandsMidpoint(CDravikDoc& doc, const path_point& a, const path_point& b)
{
    const Workspace* workspace = GetWorkspace();
    const uint32_t unit = workspace ? workspace->m_Preferences.OptionWords[0] >> 28 : 0;
    path_point point;
    point.x = value_unit::Resolved((ResolveValueUnit(doc, a.x) + ResolveValueUnit(doc, b.x)) / 2, unit);
    point.y = value_unit::Resolved((ResolveValueUnit(doc, a.y) + ResolveValueUnit(doc, b.y)) / 2, unit);
    point.rounded = 0;
    point.kind = CornerNone;
    point.distance = doc.PathDefault.h5;
    return point;
}

}  // namespace

// Clears the fill of the group's members when in group state, and then that of the selected
// object. A selected object that was cleared as a member is skipped the second time, because its
// flag is already 0.
void ViewShapeCommands::OnRemoveFill()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    bool snapshot = false;
    if (InGroupState(*doc)) {
        const auto& members = doc->GroupMembers[0];
        for (int i = 0; i < members.GetSize(); ++i) {
            uint8_t* fill = ShapeCommandsFillFlag(members[i].object, members[i].kind);
            if (!fill || !*fill)
                continue;
            // The snapshot waits for the first member that is really filled. The whole group then
            // shares one snapshot, and a group without fills takes none here.
            if (!snapshot)
                view_.undo.SaveUndoSnapshot(*doc, true, true, false);
            snapshot = true;
            *fill = 0;
            // The rectangle is still found after clearing, since ShapeCommandsRect tests whether
            // the flag exists and not whether it is set.
            view_.InvalidateObjectRect(dc, ShapeCommandsRect(members[i].object, members[i].kind));
        }
        if (snapshot)
            doc->SetModifiedFlag(true);
    }
    uint8_t* fill = view_.selectedObject ? ShapeCommandsFillFlag(view_.selectedObject, view_.selectedKind) : nullptr;
    if (fill && *fill) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        *fill = 0;
        view_.rendering.InvalidateRects(ShapeCommandsRect(view_.selectedObject, view_.selectedKind), nullptr);
        doc->SetModifiedFlag(true);
    }
}

void ViewShapeCommands::OnUpdateRemoveFill(CCmdUI& cmdUI)
{
    const uint8_t* fill = view_.selectedObject ? ShapeCommandsFillFlag(view_.selectedObject, view_.selectedKind) : nullptr;
    cmdUI.Enable(fill && *fill);
}

// Boxes and circles run through the same two helpers: one takes the snapshot and picks the
// objects, the other changes a single shape. A group can hold both kinds, so both tests at the end
// may apply.
void ViewShapeCommands::OnDiagonal(UINT id)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const int v = ShapeCommandsDiagonalOf(id);
    CDC dc;
    view_.OnPrepareDC(dc);
    const bool grouped = InGroupState(*doc);
    bool snapshot = false;
    bool changed = false;
    // The snapshot flag is shared by the box and circle passes, so a mixed group is saved once,
    // before its first change. In a group, the members of the given kind are visited and the
    // document counts as changed even if their values were the same.
    const auto handle = [&](int kind, auto apply) {
        if (!snapshot)
            view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        snapshot = true;
        if (grouped) {
            const auto& members = doc->GroupMembers[0];
            for (int i = 0; i < members.GetSize(); ++i)
                if (members[i].kind == kind)
                    apply(members[i].object, true);
            view_.mouseTracking.currentDiagonal = v;
            changed = true;
        } else {
            apply(view_.selectedObject, false);
        }
    };
    const auto set = [&](auto& shape, bool group) {
        view_.InvalidateObjectRect(dc, &shape.displayRect);
        const int before = shape.diagonals;
        // Picked handles matter for a single shape only; group members take the whole value v.
        if (group || view_.highlightedHandles.empty())
            shape.diagonals = v;
        else
            shape.diagonals = ShapeCommandsPickedDiagonal(shape.diagonals, view_.highlightedHandles, v);
        // The mouse tracking keeps the resulting value, which with picked handles can differ from
        // v. The group branch stores v itself.
        if (!group)
            view_.mouseTracking.currentDiagonal = shape.diagonals;
        changed = changed || shape.diagonals != before;
    };
    // The cast in the callback is unchecked. It relies on this test for a single selection and on
    // the comparison of kinds for group members.
    if (SelectionHasBox(view_.selectedKind, view_.editMode, view_.selectedObject, *doc))
        handle(KindBox, [&](CObject* object, bool group) { set(*static_cast<CFormBox*>(object), group); });
    if (SelectionHasCircle(view_.selectedKind, view_.editMode, view_.selectedObject, *doc))
        handle(KindCircle, [&](CObject* object, bool group) { set(*static_cast<CFormCircle*>(object), group); });
    if (changed)
        doc->SetModifiedFlag(true);
}

void ViewShapeCommands::OnClosePath()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    bool allClosed = false, someLong = false;
    // False means that the selection has no path to work on. The casts to CFormPath further down
    // depend on this check.
    if (!GetSelectionPathState(view_.selectedKind, view_.editMode, view_.selectedObject, *doc, allClosed, someLong))
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    if (InGroupState(*doc)) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        bool changed = false;
        const auto& members = doc->GroupMembers[0];
        for (int i = 0; i < members.GetSize(); ++i) {
            // A group may mix paths with other objects, which must be skipped before the unchecked
            // cast.
            if (!IsPathKind(members[i].kind))
                continue;
            auto& path = *static_cast<CFormPath*>(members[i].object);
            if (path.points.size() < 3)
                continue;
            // The state of the whole selection decides, not that of the path: if one of three
            // paths is open, all are closed, and the next call opens them together. Paths with
            // fewer than three points are left out.
            path.closed = allClosed ? 0 : 1;
            view_.InvalidateObjectRect(dc, &path.displayRect);
            changed = true;
        }
        if (changed)
            doc->SetModifiedFlag(true);
        return;
    }
    // A path of two points has nothing to close.
    if (!someLong)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    auto& path = *static_cast<CFormPath*>(view_.selectedObject);
    path.closed = allClosed ? 0 : 1;
    view_.InvalidateObjectRect(dc, &path.displayRect);
    doc->SetModifiedFlag(true);
}

void ViewShapeCommands::OnUpdateClosePath(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    bool allClosed = false, someLong = false;
    // Without a document the state is never asked for and both flags stay false, so the command is
    // shown unchecked and disabled.
    const bool any = doc && GetSelectionPathState(view_.selectedKind, view_.editMode, view_.selectedObject, *doc, allClosed, someLong);
    cmdUI.SetCheck(any && allClosed);
    cmdUI.Enable(any && someLong);
}

// A selected line is first turned into a path, and the code then goes on with whatever is
// selected. Points are added after the picked handles, or a single one if none are picked.
void ViewShapeCommands::OnAddPathPoint()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject)
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    bool snapshot = false;
    if (IsLineKind(view_.selectedKind)) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        // Remembered so that the path part below does not save a second snapshot, which would hold
        // the half-finished state after the conversion.
        snapshot = true;
        auto* line = static_cast<CFormLine*>(view_.selectedObject);
        if (!view_.editFinish.ConvertLineToPath(*doc, dc, line))
            return;
        // The line's table entries go with it unless it is of type 2.
        doc->RemoveLine(line, line->lineStyle == 2 ? 0 : 1);
    }
    // The selection is read again here because the conversion may have changed it; the old line
    // pointer must not be used after RemoveLine.
    if (!IsPathKind(view_.selectedKind) || !view_.selectedObject)
        return;
    if (!snapshot)
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    auto& path = *static_cast<CFormPath*>(view_.selectedObject);
    auto& points = path.points;
    const int n = static_cast<int>(points.size());
    if (!view_.highlightedHandles.empty()) {
        // Going backwards keeps the lower indices valid, given that the handles are in ascending
        // order. With handles 0 and 2 on four points, the first insertion is at index 3 and the
        // second at index 1, giving six points.
        for (auto it = view_.highlightedHandles.rbegin(); it != view_.highlightedHandles.rend(); ++it) {
            const int i = *it;
            const int count = static_cast<int>(points.size());
            if (i < 0 || i >= count)
                continue;
            // The last point is followed by the first one, so its new point lies on the closing
            // side.
            const path_point& next = i < count - 1 ? points[i + 1] : points[0];
            // The midpoint is a copy made before the insertion, which may move the vector's
            // storage and leave the reference to the next point dangling.
            const path_point mid = ShapeCommandsMidpoint(*doc, points[i], next);
            points.insert(points.begin() + i + 1, mid);
        }
    } else if (n >= 1) {
        // With two points, n - 1 is 1, so the midpoint goes in between them.
        const path_point mid = ShapeCommandsMidpoint(*doc, points[n - 1], points[0]);
        points.insert(points.begin() + (n - 1), mid);
    }
    // The handles are point indices, and the insertions have shifted the points they referred to.
    view_.highlightedHandles.clear();
    doc->SetModifiedFlag(true);
    // The bounds are renewed before the repaint, which uses the path's displayed rectangle.
    path.NormalizeBounds(*doc, false);
    view_.InvalidateObjectRect(dc, &path.displayRect);
}

void ViewShapeCommands::OnUpdateAddPathPoint(CCmdUI& cmdUI)
{
    // A line needs no picked handle, since it is converted and gets its point without one. A path
    // must have at least one.
    cmdUI.Enable(view_.selectedObject &&
                 (IsLineKind(view_.selectedKind) || (IsPathKind(view_.selectedKind) && !view_.highlightedHandles.empty())));
}

void ViewShapeCommands::OnRemovePathPoint()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !IsPathKind(view_.selectedKind) || !view_.selectedObject)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    auto& path = *static_cast<CFormPath*>(view_.selectedObject);
    auto& points = path.points;
    if (!view_.highlightedHandles.empty()) {
        // Erasing from the back keeps the remaining indices right for handles in ascending order:
        // 1 and 3 out of five points leave the former points 0, 2 and 4. Going forwards, the
        // second erase would hit the wrong point.
        for (auto it = view_.highlightedHandles.rbegin(); it != view_.highlightedHandles.rend(); ++it)
            if (*it >= 0 && *it < static_cast<int>(points.size()))
                points.erase(points.begin() + *it);
    } else if (!points.empty()) {
        // Without picked handles the last point goes.
        points.pop_back();
    }
    // The removed or shifted points make the old indices meaningless, and a second call would act
    // on the wrong ones.
    view_.highlightedHandles.clear();
    doc->SetModifiedFlag(true);
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.InvalidateObjectRect(dc, &path.displayRect);
}

void ViewShapeCommands::OnUpdateRemovePathPoint(CCmdUI& cmdUI)
{
    cmdUI.Enable(view_.selectedObject && IsPathKind(view_.selectedKind) && !view_.highlightedHandles.empty());
}

void ViewShapeCommands::OnGroupMode()
{
    // This arms the selection rectangle as the current tool. No undo snapshot is taken here,
    // unlike in the commands that alter objects.
    view_.toolMode = ViewTools::kToolSelectionRect;
    view_.editMode = EditMode::ToolArmed;
    view_.tools.ResetToolState();
}

void ViewShapeCommands::OnUpdateGroupMode(CCmdUI& cmdUI)
{
    cmdUI.Enable(!view_.multiUpPlacementMode && !IsFeedbackSuppressed(view_.GetDravikDoc()));
    // The check mark follows the active tool, whether or not the command is enabled.
    cmdUI.SetCheck(view_.toolMode == ViewTools::kToolSelectionRect);
}

void ViewShapeCommands::OnBorderColorDialog()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // A local object, so it lasts until the function returns and covers the time in which the
    // dialog is open.
    const DeferredTimerPause pause(GetMainFrame());
    // The snapshot stays even when the dialog is cancelled.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    // In this mode no dialog appears and the function returns from this branch. The first call
    // applies the document's ink and the next one black, in turn.
    if (doc->ColourSettings.colorMode == kColorModeHighlight) {
        // One-colour documents toggle between their ink and black.
        uint32_t colour = 0;
        // The toggle belongs to this command object and is not read from the selection, so
        // choosing another object does not restart the sequence.
        if (borderColourToggle == 0) {
            borderColourToggle = 1;
            // A document without a default ink falls back to 0, black, and both steps then give
            // the same colour.
            colour = GetDocDefaultInkRgb(*doc).value_or(0);
        } else {
            borderColourToggle = 0;
        }
        view_.selectionFormat.ApplyColourToSelection(*doc, colour, ViewSelectionFormat::kNoCmykValue, false, true, false, 0, false);
        view_.rendering.InvalidateSelection();
        return;
    }
    // The flag false picks the border colour; OnFillColorDialog passes true for the fill.
    ChooseDialogColour(*doc, false);
}

void ViewShapeCommands::OnUpdateBorderColorDialog(CCmdUI& cmdUI)
{
    // The range test relies on the shape kinds being numbered without a break from KindLine to
    // KindPath. A new kind numbered between them would get the command too.
    cmdUI.Enable(view_.selectedObject && ((view_.selectedKind >= KindLine && view_.selectedKind <= KindPath) || IsOmrFieldKind(view_.selectedKind)));
}

void ViewShapeCommands::OnFillColorDialog()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const DeferredTimerPause pause(GetMainFrame());
    // Saved before the dialog opens, so the snapshot is there whatever the user chooses.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    ChooseDialogColour(*doc, true);
}

void ViewShapeCommands::OnUpdateFillColorDialog(CCmdUI& cmdUI)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
    // The object itself is asked and not just its kind, so two objects of one kind may differ in
    // the answer.
    cmdUI.Enable(view_.selectedObject && behaviour && behaviour->TakesFillColour(*view_.selectedObject));
}

// The commands this part takes, added to the view's message map.
void ViewShapeCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    // The entries name the view's shapeCommands member, so a command sent to the view reaches the
    // handler in this part. The range entries need consecutive command ids, from ID_CORNER_SQUARE
    // to ID_CORNER_MAXIMUM and from ID_DIAGONAL_RISING to ID_DIAGONAL_NONE; an unrelated id placed
    // between them would be routed here as well. Presets and the custom corner command share one
    // update handler.
    map.CommandRange(ID_CORNER_SQUARE, ID_CORNER_MAXIMUM, &CDravikView::shapeCommands, &ViewShapeCommands::OnCornerPreset)
        .Command(ID_CORNER_CUSTOM, &CDravikView::shapeCommands, &ViewShapeCommands::OnCornerCustom)
        .UpdateRange(ID_CORNER_SQUARE, ID_CORNER_MAXIMUM, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateCornerRoundness)
        .Update(ID_CORNER_CUSTOM, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateCornerRoundness)
        .Command(ID_PATH_CONTINUE, &CDravikView::shapeCommands, &ViewShapeCommands::OnContinuePath)
        .Update(ID_PATH_CONTINUE, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateContinuePath)
        .Command(ID_REMOVE_FILL, &CDravikView::shapeCommands, &ViewShapeCommands::OnRemoveFill)
        .Update(ID_REMOVE_FILL, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateRemoveFill)
        .CommandRange(ID_DIAGONAL_RISING, ID_DIAGONAL_NONE, &CDravikView::shapeCommands, &ViewShapeCommands::OnDiagonal)
        .Command(ID_PATH_CLOSE, &CDravikView::shapeCommands, &ViewShapeCommands::OnClosePath)
        .Update(ID_PATH_CLOSE, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateClosePath)
        .Command(ID_PATH_ADD_POINT, &CDravikView::shapeCommands, &ViewShapeCommands::OnAddPathPoint)
        .Update(ID_PATH_ADD_POINT, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateAddPathPoint)
        .Command(ID_PATH_REMOVE_POINT, &CDravikView::shapeCommands, &ViewShapeCommands::OnRemovePathPoint)
        .Update(ID_PATH_REMOVE_POINT, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateRemovePathPoint)
        .Command(ID_GROUP_SELECTION, &CDravikView::shapeCommands, &ViewShapeCommands::OnGroupMode)
        .Update(ID_GROUP_SELECTION, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateGroupMode)
        .Command(ID_BORDER_COLOR_DIALOG, &CDravikView::shapeCommands, &ViewShapeCommands::OnBorderColorDialog)
        .Update(ID_BORDER_COLOR_DIALOG, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateBorderColorDialog)
        .Command(ID_FILL_COLOR_DIALOG, &CDravikView::shapeCommands, &ViewShapeCommands::OnFillColorDialog)
        .Update(ID_FILL_COLOR_DIALOG, &CDravikView::shapeCommands, &ViewShapeCommands::OnUpdateFillColorDialog);
}
