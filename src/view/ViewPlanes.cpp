// The background plane command: hiding the plane drops a selection on it.

#include <memory>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// The object lies on the background plane, for the kinds that name it.
// TODO(view): IsSelectionOnShownPlane (other block) for every kind.
bool ViewPlanesOnBackground(int kind, const CObject* object)
{
    switch (kind) {
    case KindLine: return static_cast<const CFormLine*>(object)->backgroundPlane != 0;
    case KindBox: return static_cast<const CFormBox*>(object)->backgroundPlane != 0;
    case KindCircle: return static_cast<const CFormCircle*>(object)->backgroundPlane != 0;
    case KindPath: return static_cast<const CFormPath*>(object)->backgroundPlane != 0;
    case KindImage: return static_cast<const CFormImage*>(object)->inBackground != 0;
    default: return false;
    }
}

}  // namespace

void CDravikView::OnToggleBackgroundPlane()
{
    viewPlanes ^= kPlaneBackground;
    CDravikDoc* doc = GetDravikDoc();
    if (doc && selectedObject && !(viewPlanes & kPlaneBackground) &&
        ViewPlanesOnBackground(selectedKind, selectedObject)) {
        const std::unique_ptr<CDC> dc = OpenClientDC();
        DeselectObject(*dc, selectedObject);
    }
    InvalidateRect(nullptr, true);
}
