// The bounds step after an edit, the repaint of the edited area, and the
// deletion of one object or of the whole group selection.

#include "view/EditFinish.h"

#include <algorithm>
#include <vector>

#include "model/CompactDocumentColors.h"
#include "model/MeasurementValues.h"
#include "model/CompactDocumentFonts.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CompactDrawingOrder.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectVisitor.h"
#include "model/ObjectBounds.h"
#include "platform/gdi/CDC.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"

namespace {

// Device pixels around the edited area painted white, and then invalidated.
constexpr int kEditFinishWhiteMargin = 5;
constexpr int kEditFinishInvalidateMargin = 32;
// Kind codes that deletion treats as data boxes (9, 12) and as images (10).
constexpr int kEditFinishCondText = 9;
constexpr int kEditFinishCondImage = 10;
constexpr int kEditFinishFormulaBox = 12;

// The document's page in dots, as the page set-up gives it.
SIZE EditFinishPageDots(CDravikDoc& doc)
{
    return SIZE{ResolveValueUnitDots(doc, doc.PageSetup.pageWidth), ResolveValueUnitDots(doc, doc.PageSetup.pageHeight)};
}

// The bounds of a free object after an edit, and the repaint of its area.
int EditFinishFreeObject(CDravikView& view, CDC& dc, CDravikDoc& doc, CObject& object,
                         const FormObjectBehaviour& behaviour, RECT& rect, bool enter)
{
    const int result = behaviour.FinishEditBounds(doc, object, enter);
    const RECT* display = &behaviour.DisplayRect(object);
    if (result == 0) {
        RECT shown = *display;
        view.rotation.DesignRectToDisplayOrdered(doc, shown);
        if (IsRectOutsidePage(doc, shown))
            return 3;
    }
    view.InvalidateObjectRect(dc, display);
    rect = *display;
    return result;
}

// The kind whose object a deletion takes: conditional texts and formula
// boxes are data boxes, conditional images pictures.
int DeletedObjectKind(int kind)
{
    if (kind == kEditFinishCondText || kind == kEditFinishFormulaBox)
        return KindDataBox;
    return kind == kEditFinishCondImage ? KindImage : kind;
}

}  // namespace

bool IsGeometryKind(int kind)
{
    return TiedObjectsFollowEditsOfKind(kind) || IsOmrFieldKind(kind);
}

bool IsRectOutsidePage(CDravikDoc& doc, const RECT& rect)
{
    const SIZE page = EditFinishPageDots(doc);
    const auto inside = [&page](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x <= page.cx && y <= page.cy; };
    return !(inside(rect.left, rect.top) && inside(rect.right, rect.bottom));
}

bool IsObjectAttached(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour && behaviour->IsAttached(*object);
}

void DetachObject(int kind, CObject* object)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind); object && behaviour)
        behaviour->Detach(*object);
}

int ObjectGridNumber(int kind, const CObject* object)
{
    return GridNumberOf(object, kind);
}

int ViewEditFinish::NormalizeEditedObject(CDC& dc, CDravikDoc& doc, CObject* object, RECT& rect, int kind, bool enter)
{
    rect = RECT{};
    if (!object)
        return 0;
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (behaviour && behaviour->IsFreeObject())
        return EditFinishFreeObject(view_, dc, doc, *object, *behaviour, rect, enter);
    // What is left is the group's marquee (no object, or the group's frame).
    if (kind != CDravikView::kSelectedGroupKind && kind != KindNone)
        return 0;
    if (doc.GroupMembers[0].IsEmpty())
        return 0;
    CFormGroup* group = doc.GetFormGroup();
    if (!group)
        return 0;
    OrderCorners(group->framedArea);
    group->NormalizeBounds(doc);
    rect = group->displayRect;
    const RECT& marquee = group->framedArea;
    const bool degenerate = DegenerateDots(marquee.left, marquee.right) || DegenerateDots(marquee.top, marquee.bottom);
    // The group is what lies inside the marquee now.
    view_.keyboard.SelectObjectsInRect(dc, group, doc, false);
    return degenerate ? 1 : 0;
}


void ViewEditFinish::EraseEditedArea(CDravikDoc& doc, CDC& dc, const RECT& newRect)
{
    CRect area(std::min(newRect.left, selectionTimeRect.left), std::min(newRect.top, selectionTimeRect.top),
               std::max(newRect.right, selectionTimeRect.right), std::max(newRect.bottom, selectionTimeRect.bottom));
    if (selectionTimeRect.right <= selectionTimeRect.left || selectionTimeRect.bottom <= selectionTimeRect.top)
        area = CRect(newRect);
    view_.rotation.DesignRectToDisplayOrdered(doc, area);
    SIZE grow{kEditFinishWhiteMargin, kEditFinishWhiteMargin};
    dc.DPtoLP(&grow);
    area.InflateRect(grow.cx, grow.cy);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    const int oldRop = dc.SetROP2(R2_WHITE);
    dc.Rectangle(&area);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kEditFinishInvalidateMargin, kEditFinishInvalidateMargin);
    view_.InvalidateRect(&area, true);
}

int ViewEditFinish::DeleteObjectOfKind(CDravikDoc& doc, CObject* object, int kind, bool erase, int copyArgument,
                                       bool invalidate)
{
    CDC dc;
    view_.OnPrepareDC(dc);
    // The document keeps no refit-redraw byte, so none is cleared for the call.
    // Only the selection has handles to erase: a group member has none.
    if (kind != KindNone && erase && object == view_.selectedObject)
        view_.selection.RedrawSelectionFeedback(dc, doc, object, false);
    const FormObjectBehaviour* behaviour = BehaviourOfKind(DeletedObjectKind(kind));
    if (!behaviour || !object)
        return 0;
    // Texts, data boxes and images keep no lock byte or drawing-order
    // number: they are always deleted and leave the order as it is.
    if (behaviour->IsLocked(*object))
        return *behaviour->LockByte(*object);
    const RECT removedRect = behaviour->DisplayRect(*object);
    const int16_t* drawingOrder = behaviour->DrawingOrder(*object);
    const int16_t order = drawingOrder ? *drawingOrder : -1;
    VisitFormObject(
        behaviour->Kind(), *object,
        [&](CFormLine& line) {
            if (line.hasConditions) {
                CompactDocumentFonts(&view_, doc, KindText);
                CompactDocumentColors(doc);
            }
        },
        [&](CFormBox& box) {
            if (copyArgument != 0)
                DetachObjectsFromBox(doc, box, -1);
        },
        [&](CFormCircle& circle) {
            if (copyArgument != 0)
                DetachObjectsFromCircle(doc, circle, -1);
        });
    if (!behaviour->DeleteFromDesign(doc, *object, copyArgument))
        return 0;
    if (IsGeometryKind(kind))
        RefitObjectsInCells(doc);
    if (order >= 0)
        CompactDrawingOrder(doc);
    if (invalidate)
        view_.InvalidateObjectRect(dc, &removedRect);
    if (erase) {
        view_.selectedKind = KindNone;
        selectionSubState = 0;
        view_.trackedObject = nullptr;
        view_.selectedObject = nullptr;
    }
    return 0;
}

int ViewEditFinish::DeleteGroupObjects(CDravikDoc& doc)
{
    if (doc.GroupMembers[0].IsEmpty())
        return 0;
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    const int previousGrid = doc.CurrentGridNumber;
    // The list is copied: the deletions may change the document's lists.
    std::vector<s_FormGroupElements> members;
    for (int i = 0; i < doc.GroupMembers[0].GetSize(); ++i)
        members.push_back(doc.GroupMembers[0][i]);
    int locks = 0;
    for (const s_FormGroupElements& member : members) {
        doc.SelectCurrentGrid(ObjectGridNumber(member.kind, member.object));
        locks |= DeleteObjectOfKind(doc, member.object, member.kind, true, 1, false);
    }
    doc.SelectCurrentGrid(previousGrid);
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.selection.ClearGroupSelection(dc, doc, true);
    return locks;
}
