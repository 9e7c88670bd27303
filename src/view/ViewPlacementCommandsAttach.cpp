// Attaching the selection to the box, circle or page cell it lies in and
// choosing its position there.

#include "view/ObjectAttach.h"

#include <memory>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "core/MilliDotsToDots.h"
#include "model/PositionAttachedText.h"
#include "model/PositionInContainer.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/AttachedFollow.h"
#include "view/EditFinish.h"
#include "view/PageCellPlacement.h"
#include "view/ViewMouseHelpers.h"
#include "view/ViewCommandIds.h"
#include "units/Length.h"

namespace {

constexpr UINT kObjectAttachReady = 57345;
constexpr UINT kObjectAttachPickPosition = 59395;
constexpr int kObjectAttachPositionCursor = 493;
// Index 4 is the middle cell of the 3 x 3 grid, which every rotation maps to itself.
constexpr int kObjectAttachCentre = 4;
constexpr int kObjectAttachNoCode = 9;

// Screen index to position code by drawing rotation; each row's inverse is
// the row of the opposite rotation.
constexpr int kObjectAttachCodes[4][9] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {6, 3, 0, 7, 4, 1, 8, 5, 2},
    {8, 7, 6, 5, 4, 3, 2, 1, 0},
    {2, 5, 8, 1, 4, 7, 0, 3, 6},
};

bool ObjectAttachTextKind(int kind) { return IsTextObjectKind(kind); }

}  // namespace

// Turns the cell the user sees into the code stored in the object. At rotation 1 the top left
// cell, index 0, is code 6.
int PositionCodeFromScreenIndex(int rotation, int index)
{
    if (index < 0 || index > 8)
        return index;
    // Adding 4 brings a negative rotation into the table: -1 becomes row 3.
    return kObjectAttachCodes[((rotation % 4) + 4) % 4][index];
}

// Undoes PositionCodeFromScreenIndex by reading the row of the opposite rotation. At rotation 1,
// code 6 is looked up in row 3 and gives index 0 again. The outer remainder is needed for rotation
// 0, where 4 - 0 would lie past the last row.
int ScreenIndexFromPositionCode(int rotation, int code)
{
    if (code < 0 || code > 8)
        return code;
    return kObjectAttachCodes[(4 - ((rotation % 4) + 4) % 4) % 4][code];
}

int ViewPlacementCommands::GetPositionIndex(const CObject* object, int kind) const
{
    if (!object)
        return kObjectAttachCentre;
    int code = kObjectAttachNoCode;
    if (ObjectAttachTextKind(kind))
        code = static_cast<const CFormText*>(object)->value79;
    else if (IsPictureKind(kind))
        code = static_cast<int>(static_cast<const CFormImage*>(object)->boxPosition);
    else
        return kObjectAttachCentre;
    // A code outside 0 to 8 passes through unchanged, so it matches no cell when
    // OnUpdatePositionChoice compares it.
    return ScreenIndexFromPositionCode(view_.designRotation, code);
}

// Only text kinds carry a mode. Pictures report 0, and ApplyPositionCode ignores the mode for
// them.
int ViewPlacementCommands::ObjectPlacementMode(const CObject* object, int kind)
{
    if (object && ObjectAttachTextKind(kind))
        return static_cast<const CFormText*>(object)->value81;
    return 0;
}

void ViewPlacementCommands::ApplyPositionCode(CDravikDoc& doc, CObject* object, int kind, int code, int mode)
{
    if (object && IsPictureKind(kind)) {
        auto& image = *static_cast<CFormImage*>(object);
        // Leaves early when the code is already set or the picture's placement is 0, so the
        // document is not marked as modified for nothing.
        if (image.boxPosition == static_cast<uint32_t>(code) || image.placement == 0)
            return;
        image.boxPosition = static_cast<uint32_t>(code);
        PlaceImageInBox(doc, image);
        doc.SetModifiedFlag(true);
        return;
    }
    if (!object || !ObjectAttachTextKind(kind))
        return;
    auto& text = *static_cast<CFormText*>(object);
    if (text.value79 == code && text.value81 == mode)
        return;
    // Both values are stored before the text is placed, because PositionAttachedText receives only
    // the object and no code or mode.
    text.value79 = code;
    text.value81 = mode;
    PositionAttachedText(doc, text, true, false);
    doc.SetModifiedFlag(true);
}

// Takes a screen index, not a stored code; the conversion uses the view's current rotation.
void ViewPlacementCommands::ApplyPositionIndex(int index, int mode)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject)
        return;
    // The snapshot must come before the change, or undo would bring back the new position.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    ApplyPositionCode(*doc, view_.selectedObject, view_.selectedKind, PositionCodeFromScreenIndex(view_.designRotation, index), mode);
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusMessage(kObjectAttachReady);
    view_.rendering.InvalidateSelection();
    // Returns to the mode OnPositionObject stored when picking began.
    view_.editMode = view_.mouseTracking.previousEditMode;
    view_.cursors.UpdateCursor();
}

void ViewPlacementCommands::OnPositionChoice(UINT id)
{
    // The third id of the range gives index 2, which at rotation 1 is stored as code 0. The
    // object's present mode is passed back in, so choosing a cell does not alter it.
    ApplyPositionIndex(static_cast<int>(id - ID_POSITION_TOPLEFT), ObjectPlacementMode(view_.selectedObject, view_.selectedKind));
}

void ViewPlacementCommands::OnUpdatePositionChoice(CCmdUI& cmdUI)
{
    const int index = static_cast<int>(cmdUI.m_nID - ID_POSITION_TOPLEFT);
    cmdUI.Enable(view_.selectedObject != nullptr && IsObjectAttached(view_.selectedKind, view_.selectedObject));
    // Compares screen indexes, not codes, so the checked cell is the one the user sees at the
    // present rotation.
    cmdUI.SetCheck(view_.selectedObject && GetPositionIndex(view_.selectedObject, view_.selectedKind) == index ? 1 : 0);
}

void ViewPlacementCommands::OnPositionObject()
{
    // A second call while picking would store PickingPosition as the previous mode, and
    // ApplyPositionIndex could then no longer leave it.
    if (view_.editMode == EditMode::PickingPosition)
        return;
    // An open in-place edit is ended before the mode is remembered and the grid is drawn.
    if (CDravikDoc* doc = view_.GetDravikDoc())
        view_.inPlaceText.EndIfEditing(*doc);
    view_.mouseTracking.previousEditMode = view_.editMode;
    view_.editMode = EditMode::PickingPosition;
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusMessage(kObjectAttachPickPosition);
    view_.cursors.SetResourceCursor(kObjectAttachPositionCursor);
    if (CDravikDoc* doc = view_.GetDravikDoc())
        DrawPositionChoices(*doc, view_.selectedObject, view_.selectedKind);
}

// Forgets any earlier pick, then draws straight into a context with the view's mapping, outside
// the normal paint.
void ViewPlacementCommands::DrawPositionChoices(CDravikDoc& doc, CObject* object, int kind)
{
    if (!object)
        return;
    positionChoiceCode = -1;
    CDC dc;
    view_.OnPrepareDC(dc);
    DrawPositionChoice(dc, doc, object, kind);
}

void ViewPlacementCommands::DrawPositionChoice(CDC& dc, CDravikDoc& doc, CObject* object, int kind)
{
    if (object && IsPictureKind(kind)) {
        const CellArea cell = PlacedCellArea(doc, *static_cast<const CFormImage*>(object));
        // The cell comes in dots, but DrawPositionGrid expects its box in internal units, so each
        // edge is converted.
        const RECT box{Length::FromDots(cell.left).MilliDots(), Length::FromDots(cell.top).MilliDots(),
                       Length::FromDots(cell.right).MilliDots(), Length::FromDots(cell.bottom).MilliDots()};
        // Mode 0 draws the grid lines rather than nine separate cells, so no inset is needed.
        DrawPositionGrid(dc, doc, 0, box, 0);
        return;
    }
    if (!object || !ObjectAttachTextKind(kind))
        return;
    const auto& text = *static_cast<const CFormText*>(object);
    // The area is taken from the element the text is attached to, not from the text's own
    // rectangle.
    const RECT cell = AttachedElementRect(doc, text);
    const RECT box{Length::FromDots(cell.left).MilliDots(), Length::FromDots(cell.top).MilliDots(),
                   Length::FromDots(cell.right).MilliDots(), Length::FromDots(cell.bottom).MilliDots()};
    int32_t inset = 0;
    // A rounded box's inset needs a size of the text that no field names, so
    // only a circle's inset is drawn.
    if (text.frameKind == kAttachCircle)
        inset = InsetRectForRoundContainer(kContainerCircle, (box.right - box.left) / 2, 0);
    // The inset is worked out in the box's internal units and turned into dots here, as the grid
    // takes it. It stays 0 for other containers.
    DrawPositionGrid(dc, doc, text.value81, box, MilliDotsToDots(inset));
}

void ViewPlacementCommands::OnUpdatePositionObject(CCmdUI& cmdUI)
{
    cmdUI.Enable(view_.selectedObject != nullptr && IsObjectAttached(view_.selectedKind, view_.selectedObject));
    // The check mark shows that picking is in progress, not that a position is set.
    cmdUI.SetCheck(view_.editMode == EditMode::PickingPosition ? 1 : 0);
}

void ViewPlacementCommands::OnUpdateTieObject(CCmdUI& cmdUI)
{
    const bool tieable = view_.textFormatting.SelectionCanBeTied();
    cmdUI.Enable(tieable);
    // Checked only when the selection can be tied and is attached already, so a disabled command
    // never appears checked.
    cmdUI.SetCheck(tieable && view_.selectedObject && IsObjectAttached(view_.selectedKind, view_.selectedObject) ? 1 : 0);
}
