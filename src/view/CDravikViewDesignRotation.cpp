// Turning the design view's drawing of the form: the page keeps its
// coordinates and every drawing, feedback and hit test maps through here.

#include <utility>

#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Odd rotations exchange the page's width and height on screen; 0 and 2 keep them.
bool IsQuarterTurn(int rotation) { return rotation == 1 || rotation == 3; }

}  // namespace

// Any value outside 1 to 3, 0 included, leaves the current rotation as it is, so this call cannot
// turn the page back upright.
void CDravikView::ApplyDesignRotation(int rotation)
{
    switch (rotation) {
    case 1: OnDesignRotation90CW(); break;
    case 2: OnDesignRotation180(); break;
    case 3: OnDesignRotation90CCW(); break;
    default: break;
    }
}

void CDravikView::DesignXYToDisplay(const CDravikDoc& doc, int32_t& x, int32_t& y) const
{
    if (designRotation < 1 || designRotation > 3)
        return;
    const SIZE page = GetDesignPageSize(doc);
    // Both inputs are copied first because x and y are references: in case 1, y would otherwise
    // take the x just written.
    const int32_t px = x;
    const int32_t py = y;
    switch (designRotation) {
    // With page.cy 3300, page point (100, 200) shows at (3100, 100).
    case 1: x = page.cy - py; y = px; break;
    case 2: x = page.cx - px; y = page.cy - py; break;
    default: x = py; y = page.cx - px; break;
    }
}

void CDravikView::DesignPointToDisplay(const CDravikDoc& doc, POINT& point) const
{
    DesignXYToDisplay(doc, point.x, point.y);
}

// Exact inverse of DesignXYToDisplay, so a change to one needs the matching change in the other.
// For rotation 1 and page.cy 3300, shown (3100, 100) gives back (100, 200).
void CDravikView::DesignPointToPage(const CDravikDoc& doc, POINT& point) const
{
    if (designRotation < 1 || designRotation > 3)
        return;
    const SIZE page = GetDesignPageSize(doc);
    const POINT shown = point;
    switch (designRotation) {
    case 1: point = {shown.y, page.cy - shown.x}; break;
    case 2: point = {page.cx - shown.x, page.cy - shown.y}; break;
    default: point = {page.cx - shown.y, shown.x}; break;
    }
}

void CDravikView::DesignRectToDisplay(const CDravikDoc& doc, POINT& first, POINT& second) const
{
    DesignPointToDisplay(doc, first);
    DesignPointToDisplay(doc, second);
    // A turn changes which corner is top left, so the corners are sorted again. For rotation 1 and
    // page.cy 3300, (100, 200)-(300, 500) maps to x 3100 and 2800, which are swapped.
    if (first.x > second.x)
        std::swap(first.x, second.x);
    if (first.y > second.y)
        std::swap(first.y, second.y);
}

void CDravikView::DesignRectToDisplayOrdered(const CDravikDoc& doc, RECT& rect) const
{
    POINT first{rect.left, rect.top};
    POINT second{rect.right, rect.bottom};
    DesignRectToDisplay(doc, first, second);
    rect = {first.x, first.y, second.x, second.y};
}

void CDravikView::TurnDisplay(CDravikDoc& doc)
{
    SwapPageDimensions(doc);
    SetScrollSizesFromPage(doc);
    // The turned page is fitted anew and shown from its corner.
    zoomMode = ZoomMode::FitToWindow;
    SetZoomStep(kZoomFitPage, ClientSize());
    ScrollTo({0, 0});
    GetPageCenteringOffset(doc);
}

void CDravikView::SetDesignRotation(int rotation)
{
    // Runs before the equality check, so asking for the rotation already set still ends placement
    // mode.
    if (multiUpPlacementMode && rotation != 0)
        multiUpPlacementMode = false;  // placement previews the upright page
    if (designRotation == rotation)
        return;
    CDravikDoc* doc = GetDravikDoc();
    // Only a change between upright and sideways alters the page's shape: 0 to 1 swaps the
    // dimensions, 1 to 3 or 0 to 2 just repaints.
    if (doc && IsQuarterTurn(designRotation) != IsQuarterTurn(rotation))
        TurnDisplay(*doc);
    designRotation = rotation;
    InvalidateRect(nullptr);
}

void CDravikView::OnDesignRotationNormal()
{
    if (multiUpPlacementMode)
        return;
    if (designRotation == 0 && !pagePlacement.active && pagePlacement.originX == 0 && pagePlacement.originY == 0
        && pagePlacement.rotation == 0)
        return;
    SetDesignRotation(0);
    pagePlacement = DesignPlacement{};
    // SetDesignRotation returns without repainting when the rotation is already 0, so a reset of
    // the placement alone needs this repaint.
    InvalidateRect(nullptr);
}

void CDravikView::OnDesignRotation180() { SetDesignRotation(2); }
void CDravikView::OnDesignRotation90CW() { SetDesignRotation(1); }
void CDravikView::OnDesignRotation90CCW() { SetDesignRotation(3); }

void CDravikView::OnUpdateDesignRotation(CCmdUI& cmdUI)
{
    if (cmdUI.m_nID == ID_DESIGN_ROTATION_ALLOW) {
        cmdUI.Enable(!multiUpPlacementMode);
        cmdUI.SetCheck(0);
        return;
    }
    cmdUI.Enable(true);
    const bool turned = designRotation != 0;
    switch (cmdUI.m_nID) {
    case ID_DESIGN_ROTATION_NORMAL: cmdUI.SetCheck(turned ? 0 : 1); break;
    case ID_DESIGN_ROTATION_90: cmdUI.SetCheck(designRotation == 1 ? 1 : 0); break;
    case ID_DESIGN_ROTATION_180: cmdUI.SetCheck(designRotation == 2 ? 1 : 0); break;
    // Every remaining command id lands here and is checked for rotation 3.
    default: cmdUI.SetCheck(designRotation == 3 ? 1 : 0); break;
    }
}

void CDravikView::OnUpdateFileSave(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    // Without a document the command stays enabled.
    cmdUI.Enable(!doc || doc->IsModified());
}
