// The background plane command: hiding the plane drops a selection on it.

#include <memory>

#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"

bool IsObjectOnBackgroundPlane(int kind, const CObject* object)
{
    // Finds the byte through the kind's behaviour entry; a null object or a kind without one
    // counts as not on the plane.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return false;
    // The cast only satisfies the non-const parameter, as the byte is just read. A null pointer
    // means the kind keeps no such byte.
    const uint8_t* plane = behaviour->BackgroundPlane(const_cast<CObject&>(*object));
    return plane && *plane != 0;
}

void CDravikView::OnToggleBackgroundPlane()
{
    viewPlanes ^= kPlaneBackground;
    CDravikDoc* doc = GetDravikDoc();
    // Tested after the flip, so a clear bit means the plane has just been hidden; showing it keeps
    // the selection.
    if (doc && selectedObject && !(viewPlanes & kPlaneBackground) &&
        IsObjectOnBackgroundPlane(selectedKind, selectedObject)) {
        const std::unique_ptr<CDC> dc = OpenClientDC();
        DeselectObject(*dc, selectedObject);
    }
    InvalidateRect(nullptr, true);
}
