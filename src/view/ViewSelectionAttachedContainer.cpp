// "Select Attached Box/Circle": the box or circle under a tied object's tie
// point, found when its menu is built and selected by the command.

#include <memory>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"
#include "view/ViewPlanes.h"

namespace {

// Finds the box or circle whose area holds a given point, remembers it in attachedContainer and
// attachedKind, and later makes it the selection. FindContainerOfTiedObject turns a tied text or
// picture into a point for FindContainerAtPoint, and OnSelectAttachedContainer uses the remembered
// pair. Both searches reset the pair first, so a failed search leaves nothing to select. The test
// here takes the left and top edges but not the right and bottom: a rectangle from 10 to 20 holds
// x from 10 to 19.
bool AttachedContainerContains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

int ViewSelection::FindContainerAtPoint(CDravikDoc& doc, POINT point)
{
    attachedContainer = nullptr;
    attachedKind = KindNone;
    if (!(view_.viewPlanes & kPlaneStatic))
        return KindNone;
    // A shape in the background or secure plane counts only while that plane
    // is shown and editable.
    const auto counts = [this](uint8_t background, uint8_t secure) {
        const int both = kPlaneBackground | kPlaneBackgroundEditable;
        const int secureBoth = kPlaneSecure | kPlaneSecureEditable;
        // A shape with neither plane flag passes at once; one with both needs all four bits.
        // Comparing with the full mask matters, as a plain nonzero test would accept a plane that
        // is shown but not editable.
        return (!background || (view_.viewPlanes & both) == both) && (!secure || (view_.viewPlanes & secureBoth) == secureBoth);
    };
    // Boxes are searched before circles and the first hit in list order wins, so where a box and a
    // circle overlap the box is returned.
    for (CFormBox* box : doc.ListOf<CFormBox>().Objects()) {
        const POINT origin = GridOriginDots(doc, box->gridNumber);
        const RECT r{box->objectRect.left + origin.x, box->objectRect.top + origin.y,
                     box->objectRect.right + origin.x, box->objectRect.bottom + origin.y};
        if (counts(box->backgroundPlane, box->templatePlane) && AttachedContainerContains(r, point)) {
            attachedContainer = box;
            attachedKind = KindBox;
            return KindBox;
        }
    }
    for (CFormCircle* circle : doc.ListOf<CFormCircle>().Objects()) {
        const POINT origin = GridOriginDots(doc, circle->gridNumber);
        const int32_t x = circle->centreXDots + origin.x;
        const int32_t y = circle->centreYDots + origin.y;
        const int32_t r = circle->radiusDots;
        // A circle is tested by its bounding square: with centre (100, 100) and radius 50, the
        // point (52, 52) counts although it lies about 68 dots from the centre.
        if (counts(circle->backgroundPlane, circle->templatePlane) &&
            AttachedContainerContains(RECT{x - r, y - r, x + r, y + r}, point)) {
            attachedContainer = circle;
            attachedKind = KindCircle;
            return KindCircle;
        }
    }
    return KindNone;
}

int ViewSelection::FindContainerOfTiedObject(CDravikDoc& doc, const CObject* object, int kind)
{
    attachedContainer = nullptr;
    attachedKind = KindNone;
    if (!object || !IsObjectAttached(kind, object))
        return KindNone;
    RECT cell{};
    if (IsTextObjectKind(kind))
        cell = AttachedElementRect(doc, *static_cast<const CFormText*>(object));
    else if (IsPictureKind(kind))
        cell = AttachedElementRect(doc, *static_cast<const CFormImage*>(object));
    else
        return KindNone;
    // The middle of its cell stands inside the container whatever the insets.
    return FindContainerAtPoint(doc, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
}

void ViewSelection::OnSelectAttachedContainer()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The object may have gone since the search stored its pointer, so the document is asked
    // whether it still holds it before the pointer is used.
    if (!doc || !IsTieContainerKind(attachedKind) || !attachedContainer ||
        !DocumentHoldsObject(*doc, attachedContainer, attachedKind))
        return;
    // Erasing the feedback forgets the container's kind: both are taken first.
    const int kind = attachedKind;
    CObject* container = attachedContainer;
    attachedContainer = nullptr;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The old marks must come off while selectedKind still describes the old object. The new kind
    // is set next because SelectObjectWithFeedback reads it from the view.
    RedrawSelectionFeedback(*dc, *doc, view_.selectedObject, false);
    view_.selectedKind = kind;
    SelectObjectWithFeedback(*dc, *doc, container);
}
