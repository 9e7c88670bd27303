// Turning the design view's drawing of the form: the page keeps its
// coordinates and every drawing, feedback and hit test maps through here.

#include <utility>

#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"

namespace {

// Only these two rotations exchange the page's width and height; 0 and 2 keep them.
bool IsQuarterTurn(int rotation) { return rotation == 1 || rotation == 3; }

}  // namespace

void ViewDesignRotation::ApplyDesignRotation(int rotation)
{
    // 0 falls to the default as well, so this cannot set the design upright again;
    // SetDesignRotation(0) does that.
    switch (rotation) {
    case 1: OnDesignRotation90CW(); break;
    case 2: OnDesignRotation180(); break;
    case 3: OnDesignRotation90CCW(); break;
    default: break;
    }
}

// The page size counts as the upright extent. On a page of 1000 by 2000 the point (100, 300) goes
// to (1700, 100) at rotation 1, (900, 1700) at 2 and (300, 900) at 3.
void ViewDesignRotation::DesignXYToDisplay(const CDravikDoc& doc, int32_t& x, int32_t& y) const
{
    if (view_.designRotation < 1 || view_.designRotation > 3)
        return;
    const SIZE page = GetDesignPageSize(doc);
    // x and y are written in place and each result needs the other's old value, so both are copied
    // first.
    const int32_t px = x;
    const int32_t py = y;
    switch (view_.designRotation) {
    case 1: x = page.cy - py; y = px; break;
    case 2: x = page.cx - px; y = page.cy - py; break;
    default: x = py; y = page.cx - px; break;
    }
}

void ViewDesignRotation::DesignPointToDisplay(const CDravikDoc& doc, POINT& point) const
{
    DesignXYToDisplay(doc, point.x, point.y);
}

// The exact inverse of DesignXYToDisplay, and the two must change together. At rotation 1 on a
// page of 1000 by 2000, (1700, 100) comes back to (100, 300).
void ViewDesignRotation::DesignPointToPage(const CDravikDoc& doc, POINT& point) const
{
    if (view_.designRotation < 1 || view_.designRotation > 3)
        return;
    const SIZE page = GetDesignPageSize(doc);
    const POINT shown = point;
    switch (view_.designRotation) {
    case 1: point = {shown.y, page.cy - shown.x}; break;
    case 2: point = {page.cx - shown.x, page.cy - shown.y}; break;
    default: point = {page.cx - shown.y, shown.x}; break;
    }
}

void ViewDesignRotation::DesignRectToDisplay(const CDravikDoc& doc, POINT& first, POINT& second) const
{
    DesignPointToDisplay(doc, first);
    DesignPointToDisplay(doc, second);
    // Turning moves the top left corner elsewhere, so x and y are ordered separately. At rotation
    // 1 on a page of 1000 by 2000, (100, 300) and (400, 500) map to (1700, 100) and (1500, 400),
    // and leave as (1500, 100) and (1700, 400).
    if (first.x > second.x)
        std::swap(first.x, second.x);
    if (first.y > second.y)
        std::swap(first.y, second.y);
}

void ViewDesignRotation::DesignRectToDisplayOrdered(const CDravikDoc& doc, RECT& rect) const
{
    POINT first{rect.left, rect.top};
    POINT second{rect.right, rect.bottom};
    DesignRectToDisplay(doc, first, second);
    rect = {first.x, first.y, second.x, second.y};
}

void ViewDesignRotation::TurnDisplay(CDravikDoc& doc)
{
    // Comes first, so that the scroll sizes and the fit below work from the swapped page.
    // designRotation still holds the old rotation during all of this.
    SwapPageDimensions(doc);
    view_.zoomScroll.SetScrollSizesFromPage(doc);
    // The turned page is fitted anew and shown from its corner.
    view_.zoomScroll.zoomMode = ZoomMode::FitToWindow;
    view_.zoomScroll.SetZoomStep(ViewZoomScroll::kZoomFitPage, view_.zoomScroll.ClientSize());
    view_.zoomScroll.ScrollTo({0, 0});
    view_.zoomScroll.GetPageCenteringOffset(doc);
}

void ViewDesignRotation::SetDesignRotation(int rotation)
{
    // Stands before the test for an unchanged rotation, so asking for the turn already shown still
    // ends placement mode.
    if (view_.multiUpPlacementMode && rotation != 0)
        view_.multiUpPlacementMode = false;  // placement previews the upright page
    if (view_.designRotation == rotation)
        return;
    CDravikDoc* doc = view_.GetDravikDoc();
    // Going from 0 to 1 swaps the extent; going from 0 to 2 or from 1 to 3 does not, and so keeps
    // the zoom and scroll position. Without a document only the number is stored.
    if (doc && IsQuarterTurn(view_.designRotation) != IsQuarterTurn(rotation))
        TurnDisplay(*doc);
    view_.designRotation = rotation;
    view_.InvalidateRect(nullptr);
}

void ViewDesignRotation::OnDesignRotationNormal()
{
    if (view_.multiUpPlacementMode)
        return;
    // Leaves early only when the placement is at rest too; an upright design with a shifted or
    // turned placement still has something to reset.
    if (view_.designRotation == 0 && !view_.pagePlacement.active && view_.pagePlacement.originX == 0 && view_.pagePlacement.originY == 0
        && view_.pagePlacement.rotation == 0)
        return;
    SetDesignRotation(0);
    view_.pagePlacement = DesignPlacement{};
    // SetDesignRotation returns without repainting when the design is already upright, so the
    // cleared placement needs its own repaint.
    view_.InvalidateRect(nullptr);
}

void ViewDesignRotation::OnDesignRotation180() { SetDesignRotation(2); }
void ViewDesignRotation::OnDesignRotation90CW() { SetDesignRotation(1); }
void ViewDesignRotation::OnDesignRotation90CCW() { SetDesignRotation(3); }

void ViewDesignRotation::OnUpdateDesignRotation(CCmdUI& cmdUI)
{
    if (cmdUI.m_nID == ID_DESIGN_ROTATION_ALLOW) {
        // This item runs the same handler as the upright command, which does nothing in placement
        // mode, so it is greyed there. It never carries a check mark.
        cmdUI.Enable(!view_.multiUpPlacementMode);
        cmdUI.SetCheck(0);
        return;
    }
    // The turning commands stay enabled in placement mode because choosing one ends that mode.
    cmdUI.Enable(true);
    const bool turned = view_.designRotation != 0;
    switch (cmdUI.m_nID) {
    case ID_DESIGN_ROTATION_NORMAL: cmdUI.SetCheck(turned ? 0 : 1); break;
    case ID_DESIGN_ROTATION_90: cmdUI.SetCheck(view_.designRotation == 1 ? 1 : 0); break;
    case ID_DESIGN_ROTATION_180: cmdUI.SetCheck(view_.designRotation == 2 ? 1 : 0); break;
    default: cmdUI.SetCheck(view_.designRotation == 3 ? 1 : 0); break;
    }
}


// The commands this part takes, added to the view's message map.
void ViewDesignRotation::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_DESIGN_ROTATION_ALLOW, &CDravikView::rotation, &ViewDesignRotation::OnDesignRotationNormal)
        .Command(ID_DESIGN_ROTATION_NORMAL, &CDravikView::rotation, &ViewDesignRotation::OnDesignRotationNormal)
        .Command(ID_DESIGN_ROTATION_180, &CDravikView::rotation, &ViewDesignRotation::OnDesignRotation180)
        .Command(ID_DESIGN_ROTATION_90, &CDravikView::rotation, &ViewDesignRotation::OnDesignRotation90CW)
        .Command(ID_DESIGN_ROTATION_270, &CDravikView::rotation, &ViewDesignRotation::OnDesignRotation90CCW)
        .Update(ID_DESIGN_ROTATION_ALLOW, &CDravikView::rotation, &ViewDesignRotation::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_NORMAL, &CDravikView::rotation, &ViewDesignRotation::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_180, &CDravikView::rotation, &ViewDesignRotation::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_90, &CDravikView::rotation, &ViewDesignRotation::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_270, &CDravikView::rotation, &ViewDesignRotation::OnUpdateDesignRotation);
}
