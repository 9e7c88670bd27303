/*
 * Turns the framed area of a group into its display rectangle in dots.
 */
#include "model/CFormGroup.h"

#include "model/CDravikDoc.h"
#include "model/ObjectBounds.h"

IMPLEMENT_DYNCREATE(CFormGroup, CObject)

void CFormGroup::NormalizeBounds(const CDravikDoc& doc)
{
    if (DegenerateDots(framedArea.left, framedArea.right) || DegenerateDots(framedArea.top, framedArea.bottom))
        return;
    // Reorders framedArea itself; left 50 with origin 20 displays at 70.
    OrderCorners(framedArea);
    displayRect = RECT{framedArea.left + doc.GridOriginDotsX, framedArea.top + doc.GridOriginDotsY,
                       framedArea.right + doc.GridOriginDotsX, framedArea.bottom + doc.GridOriginDotsY};
}
