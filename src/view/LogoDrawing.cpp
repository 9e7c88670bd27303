/*
 * Paints a logo's bitmap through the design view's rotation. The object rectangle is shifted by
 * the grid origin and turned by the document, then the bitmap is turned to match and drawn into
 * it. The document's current grid and the bitmap's angle change on the way and are put back before
 * the return.
 */
#include "view/LogoDrawing.h"

#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"
#include "model/DesignPlacement.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr int kLogoDrawingTurns[] = {0, 9000, 18000, 27000};
// The bitmap's own colours, whatever the image-transparency preference.
constexpr int kLogoDrawingPaintMode = 1;

int LogoDrawingRotation(const DesignPlacement* placement)
{
    if (!placement || placement->rotation < 0 || placement->rotation > 3)
        return 0;
    return placement->rotation;
}

}  // namespace

bool DrawLogoOnView(CDC& dc, CDravikDoc& doc, CFormLogo& logo, const DesignPlacement* placement)
{
    if (!logo.HasBitmap())
        return false;
    const RECT& r = logo.objectRect;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return false;
    // The logo's own grid has to be current before the grid origin is read below.
    const int previousGrid = doc.SelectCurrentGrid(logo.gridNumber);
    POINT corner{r.left + doc.GridOriginDotsX, r.top + doc.GridOriginDotsY};
    POINT far{corner.x + w, corner.y + h};
    doc.RotateRectForDesign(placement, corner, far, false);
    const int t = LogoDrawingRotation(placement);
    // The turned view draws the page's rectangle from its other corner.
    POINT origin = corner;
    // A 200 x 50 logo at turn 1 is drawn 50 wide and 200 high, starting 50 left of the turned
    // corner.
    if (t == 1)
        origin.x -= h;
    else if (t == 2)
        origin = {origin.x - w, origin.y - h};
    else if (t == 3)
        origin.y -= w;
    const bool sideways = t == 1 || t == 3;
    const int saved = dc.SaveDC();
    dc.SetStretchBltMode(COLORONCOLOR);
    if (t != 0)
        logo.logoImage->RotateByAngle(kLogoDrawingTurns[t]);
    logo.logoImage->PaintToDC(&doc, dc, origin.x, origin.y, sideways ? h : w, sideways ? w : h,
                              kLogoDrawingPaintMode);
    // The image stays with the logo, so the rest of the full circle undoes the turn: 9000 is
    // followed by 27000.
    if (t != 0)
        logo.logoImage->RotateByAngle(36000 - kLogoDrawingTurns[t]);
    dc.RestoreDC(saved);
    doc.SelectCurrentGrid(previousGrid);
    return true;
}
