// The background plane command: hiding the plane drops a selection on it.

#include <memory>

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
    if (!object)
        return false;
    switch (kind) {
    case KindLine: return static_cast<const CFormLine*>(object)->backgroundPlane != 0;
    case KindBox: return static_cast<const CFormBox*>(object)->backgroundPlane != 0;
    case KindCircle: return static_cast<const CFormCircle*>(object)->backgroundPlane != 0;
    case KindPath: return static_cast<const CFormPath*>(object)->backgroundPlane != 0;
    case KindImage: return static_cast<const CFormImage*>(object)->inBackground != 0;
    case KindLogo: return static_cast<const CFormLogo*>(object)->inBackground != 0;
    case KindOmr: return static_cast<const CFormOMR*>(object)->backgroundPlane != 0;
    default: return false;
    }
}

void CDravikView::OnToggleBackgroundPlane()
{
    viewPlanes ^= kPlaneBackground;
    CDravikDoc* doc = GetDravikDoc();
    if (doc && selectedObject && !(viewPlanes & kPlaneBackground) &&
        IsObjectOnBackgroundPlane(selectedKind, selectedObject)) {
        const std::unique_ptr<CDC> dc = OpenClientDC();
        DeselectObject(*dc, selectedObject);
    }
    InvalidateRect(nullptr, true);
}
