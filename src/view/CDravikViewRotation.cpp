// Turning the design view's drawing of the form.

#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

void CDravikView::ApplyDesignRotation(int rotation)
{
    // TODO(view): the rotation commands themselves join with the rest of
    // the view; until then the routed command finds no handler.
    switch (rotation) {
    case 1: RouteCommand(ID_DESIGN_ROTATION_90); break;
    case 2: RouteCommand(ID_DESIGN_ROTATION_180); break;
    case 3: RouteCommand(ID_DESIGN_ROTATION_270); break;
    default: break;
    }
}
