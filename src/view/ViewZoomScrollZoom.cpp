// Zooming the design view: preset steps, fit to the window, a custom
// percentage, magnify and demagnify, the zoom-area tool, and the keys that
// resize a selected image or text in place of zooming.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/CCmdUI.h"
#include "view/RubberBandDrawing.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr int kViewZoomDotsPerInch = 300;

// A scale step of the selected image (0 its natural scale), undoable, with
// its old and new areas repainted.
void ViewZoomStepImage(CDravikView& view, CDravikDoc& doc, CFormImage& image, int step)
{
    // The snapshot must come first, so that undo returns to the scale from before the step.
    view.undo.SaveUndoSnapshot(doc, true, true, false);
    // A copy, because the rectangle is read again after the step for the new area; without the old
    // one a shrunken image would leave its former edge on screen.
    const RECT before = image.displayRect;
    image.StepScale(doc, step);
    image.CalcBounds(doc);
    view.rendering.InvalidateRects(&before, &image.displayRect);
}
constexpr int kViewZoomLowestCustom = 10;
constexpr int kViewZoomHighestCustom = 800;

// The preset step of a zoom command id; -1 for another id.
int ViewZoomPresetStep(UINT id)
{
    // The result is an index into kZoomSteps, so the two must stay in the same order. Two commands
    // share step 4.
    switch (id) {
    case ID_ZOOM_15: return 0;
    case ID_ZOOM_25: return 1;
    case ID_ZOOM_50: return 2;
    case ID_ZOOM_75: return 3;
    case ID_ZOOM_100:
    case ID_ZOOM_NORMAL: return 4;
    case ID_ZOOM_200: return 5;
    case ID_ZOOM_300: return 6;
    default: return -1;
    }
}

}  // namespace

// Turns a step into a percentage without touching the view. The caller supplies the values for the
// fit and custom steps, as the table has none for them; an unknown step counts as 100.
int ViewZoomScroll::ZoomStepPercent(int step, int fitPercent, int customPercent)
{
    if (step >= 0 && step < static_cast<int>(std::size(kZoomSteps)))
        return kZoomSteps[step];
    if (step == kZoomFitPage)
        return fitPercent;
    if (step == kZoomCustom)
        return customPercent;
    return 100;
}

int ViewZoomScroll::GetZoomPercent() const
{
    // Single precision, as the base keeps its factor.
    const float factor = static_cast<float>(view_.zoomFactor);
    // Adding half a percent before the cut rounds to the nearest whole percentage: 0.666 becomes
    // 67.1 and then 67.
    return static_cast<int>((factor + 0.005f) * 100.0f);
}

// Names a level that equals a preset by that preset's step. Any other level leaves the step as it
// was, so callers that change the level freely set kZoomCustom first.
void ViewZoomScroll::SyncZoomStep()
{
    const auto* preset = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoomLevel);
    if (preset != std::end(kZoomSteps))
        zoomStep = static_cast<int>(preset - std::begin(kZoomSteps));
}

// Finds the window pixel that should stay still during a zoom: the last known pointer place if it
// is visible, else the window's centre. With the corner at 20, a scroll of 120 and the pointer at
// 600 dots, 100 % on 96 dpi gives 20 - 120 + 192 = 92. It uses the present factor and scroll, so
// it must be called before either changes.
POINT ViewZoomScroll::ZoomAnchorPixel() const
{
    const SIZE client = ClientSize();
    if (pointerKnown) {
        const POINT corner = PageCornerPixels();
        const double pixelsPerDot = view_.zoomFactor * view_.screenDpi / kViewZoomDotsPerInch;
        const POINT pixel{static_cast<int32_t>(std::lround(corner.x - view_.scrollPosition.x + pointerDots.x * pixelsPerDot)),
                          static_cast<int32_t>(std::lround(corner.y - view_.scrollPosition.y + pointerDots.y * pixelsPerDot))};
        // With no window width there is nothing to test against, and the pointer's pixel is taken
        // as it is.
        const bool inside = client.cx <= 0 || (pixel.x >= 0 && pixel.y >= 0 && pixel.x < client.cx && pixel.y < client.cy);
        if (inside)
            return pixel;
    }
    return {client.cx / 2, client.cy / 2};
}

// Changes the factor and scrolls so that the page dot under the given pixel stays under it. From
// 100 % to 200 % on 96 dpi, with the corner at 20 both times and no scroll, pixel 180 lies on dot
// 500; that dot moves to 20 + 320 = 340, so the scroll becomes 160.
void ViewZoomScroll::ZoomAroundPoint(double factor, POINT pixel)
{
    // Written as a negation so that a factor that is not a number is turned away along with zero
    // and negative ones.
    if (!(factor > 0))
        return;
    const double before = view_.zoomFactor * view_.screenDpi / kViewZoomDotsPerInch;
    const POINT corner = PageCornerPixels();
    // The dot must be worked out with the old factor, corner and scroll, before the next
    // assignments replace them.
    const double dotX = (pixel.x - corner.x + view_.scrollPosition.x) / before;
    const double dotY = (pixel.y - corner.y + view_.scrollPosition.y) / before;
    view_.zoomFactor = std::clamp(factor, kZoomMinFactor, kZoomMaxFactor);
    // Taken from the limited factor, not the requested one, so the anchor also holds at the ends
    // of the zoom range.
    const double after = view_.zoomFactor * view_.screenDpi / kViewZoomDotsPerInch;
    // The corner moves with the page size, for instance when a centred page grows past the window.
    const POINT newCorner = PageCornerPixels();
    ScrollTo({static_cast<int32_t>(std::lround(newCorner.x + dotX * after - pixel.x)),
              static_cast<int32_t>(std::lround(newCorner.y + dotY * after - pixel.y))});
    view_.InvalidateRect(nullptr, true);
}

void ViewZoomScroll::ZoomToFit()
{
    // The mode is set before the step is applied, and the scroll is reset because a fitted page is
    // shown from its start.
    zoomMode = ZoomMode::FitToWindow;
    SetZoomStep(kZoomFitPage);
    ScrollTo({0, 0});
    view_.InvalidateRect(nullptr, true);
}

void ViewZoomScroll::ZoomToRect(const RECT& dots)
{
    // The sides may come in either order, so only their distance counts.
    const int32_t width = std::abs(dots.right - dots.left);
    const int32_t height = std::abs(dots.bottom - dots.top);
    const SIZE client = ClientSize();
    // An empty rectangle would divide by zero, and a window without a size has nothing to fit
    // into; the zoom stays as it is.
    if (width == 0 || height == 0 || client.cx <= 0 || client.cy <= 0)
        return;
    const double across = client.cx * double(kViewZoomDotsPerInch) / (width * double(view_.screenDpi));
    const double down = client.cy * double(kViewZoomDotsPerInch) / (height * double(view_.screenDpi));
    // The smaller factor shows the whole rectangle. For 1500 by 600 dots in a window of 960 by 768
    // at 96 dpi, the width allows 2.0 and the height 4.0, so 2.0 is used.
    view_.zoomFactor = std::clamp(std::min(across, down), kZoomMinFactor, kZoomMaxFactor);
    // The rectangle's centre comes to the window's centre.
    const double pixelsPerDot = view_.zoomFactor * view_.screenDpi / kViewZoomDotsPerInch;
    const POINT corner = PageCornerPixels();
    const double centreX = (dots.left + dots.right) / 2.0;
    const double centreY = (dots.top + dots.bottom) / 2.0;
    ScrollTo({static_cast<int32_t>(std::lround(corner.x + centreX * pixelsPerDot - client.cx / 2.0)),
              static_cast<int32_t>(std::lround(corner.y + centreY * pixelsPerDot - client.cy / 2.0))});
    view_.InvalidateRect(nullptr, true);
}

void ViewZoomScroll::ResetZoomTo100(CDravikDoc& doc)
{
    if (zoomMode != ZoomMode::Percentage)
        zoomMode = ZoomMode::Percentage;
    ZoomAroundPoint(1.0, ZoomAnchorPixel());
    GetPageCenteringOffset(doc);
}

// Applies a step with its percentage, as the custom zoom dialog returns them. A fit ignores the
// percentage; any other step zooms to the percentage given, which the caller has to match to the
// step.
void ViewZoomScroll::SetZoom(CDravikDoc& doc, int percent, int step)
{
    zoomStep = step;
    if (step == kZoomFitPage) {
        ZoomToFit();
    } else {
        // The limit keeps the value within 16 bits. A percentage of 0 reaches ZoomAroundPoint as
        // factor 0, which leaves the zoom unchanged.
        zoomLevel = static_cast<int16_t>(std::clamp(percent, 0, 0x7FFF));
        if (step == kZoomCustom) {
            zoomLevel = static_cast<int16_t>(std::clamp(percent, kViewZoomLowestCustom, kViewZoomHighestCustom));
            // A custom 100 thus ends as step 4, and the menu checks the preset instead of the
            // custom entry.
            SyncZoomStep();
        }
        zoomMode = ZoomMode::Percentage;
        ZoomAroundPoint(zoomLevel / 100.0, ZoomAnchorPixel());
    }
    GetPageCenteringOffset(doc);
}

void ViewZoomScroll::OnZoomPreset(UINT id)
{
    const int step = ViewZoomPresetStep(id);
    CDravikDoc* doc = view_.GetDravikDoc();
    // Choosing the current preset again does nothing, so the scroll position is not disturbed.
    if (step < 0 || step == zoomStep || !doc)
        return;
    // One change of factor around the anchor: by way of 100 % the anchor
    // could be lost at the scroll range's end.
    zoomMode = ZoomMode::Percentage;
    ZoomAroundPoint(kZoomSteps[step] / 100.0, ZoomAnchorPixel());
    GetPageCenteringOffset(*doc);
    // Set after the centring call, which may have put the fit step here when the page happens to
    // match the window.
    zoomStep = step;
    view_.InvalidateRect(nullptr, true);
}

void ViewZoomScroll::OnUpdateZoomPreset(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(ViewZoomPresetStep(cmdUI.m_nID) == zoomStep ? 1 : 0);
}

void ViewZoomScroll::OnZoomFitToWindow()
{
    // The tool is left first, so that the tool and edit mode from before it come back.
    if (view_.toolMode == kZoomAreaTool)
        ToggleZoomAreaTool();
    if (zoomMode != ZoomMode::FitToWindow) {
        ZoomToFit();
        if (CDravikDoc* doc = view_.GetDravikDoc())
            GetPageCenteringOffset(*doc);
    }
    // Set even when the view was already fitted, so that the step agrees with the mode.
    zoomStep = kZoomFitPage;
}

void ViewZoomScroll::OnUpdateZoomFitToWindow(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && doc->InOutputRun)
        return;  // the run composes the pages; the ribbon keeps its state
    cmdUI.Enable(!view_.multiUpPlacementMode);
    cmdUI.SetCheck(zoomStep == kZoomFitPage ? 1 : 0);
}

void ViewZoomScroll::OnZoomNaturalOrFit()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The cast below is unchecked and relies on the selected kind and the selected object
    // belonging together.
    if (IsPictureKind(view_.selectedKind) && view_.selectedObject && doc) {
        ViewZoomStepImage(view_, *doc, *static_cast<CFormImage*>(view_.selectedObject), 0);
        return;
    }
    OnZoomFitToWindow();
}

void ViewZoomScroll::OnStepLarger()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The selection decides what the command enlarges: a picture by a scale step of 10, a text by
    // one font step, and the page zoom only when neither is selected.
    if (doc && view_.selectedObject && IsPictureKind(view_.selectedKind)) {
        ViewZoomStepImage(view_, *doc, *static_cast<CFormImage*>(view_.selectedObject), 10);
        return;
    }
    if (doc && view_.selectedObject && IsTextObjectKind(view_.selectedKind)) {
        static_cast<CFormText*>(view_.selectedObject)->NudgeFontSize(*doc, 1);
        return;
    }
    OnMagnify();
}

void ViewZoomScroll::OnStepSmaller()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The same order of cases as in OnStepLarger with negative steps, so that each command
    // reverses the other's choice of target.
    if (doc && view_.selectedObject && IsPictureKind(view_.selectedKind)) {
        ViewZoomStepImage(view_, *doc, *static_cast<CFormImage*>(view_.selectedObject), -10);
        return;
    }
    if (doc && view_.selectedObject && IsTextObjectKind(view_.selectedKind)) {
        static_cast<CFormText*>(view_.selectedObject)->NudgeFontSize(*doc, -1);
        return;
    }
    OnDemagnify();
}

void ViewZoomScroll::ToggleZoomAreaTool()
{
    if (view_.toolMode != kZoomAreaTool) {
        // There is one saved pair of modes. It is written only on entry from another tool, so the
        // zoom tool can never be saved as its own predecessor; FinishZoomArea restores from the
        // same pair.
        view_.mouseTracking.previousToolMode = view_.toolMode;
        view_.mouseTracking.previousEditMode = view_.editMode;
        view_.toolMode = kZoomAreaTool;
        view_.editMode = EditMode::ToolArmed;
        view_.cursors.SetSelectToolCursor();
    } else {
        view_.toolMode = view_.mouseTracking.previousToolMode;
        view_.editMode = view_.mouseTracking.previousEditMode;
    }
}

void ViewZoomScroll::OnUpdateZoomArea(CCmdUI& cmdUI)
{
    cmdUI.Enable(!view_.editingInPlace && GetZoomPercent() < kViewZoomHighestCustom && !view_.multiUpPlacementMode);
    cmdUI.SetCheck(view_.toolMode == kZoomAreaTool ? 1 : 0);
}

void ViewZoomScroll::OnMagnify()
{
    if (view_.toolMode == kZoomAreaTool)
        ToggleZoomAreaTool();
    zoomMode = ZoomMode::Percentage;
    ZoomAroundPoint(view_.zoomFactor * kMagnifyFactor, ZoomAnchorPixel());
    // Custom is assumed first, then the level is read from the new factor and SyncZoomStep
    // replaces the step if the level is a preset. The order matters, since the percentage comes
    // from the factor just set.
    zoomStep = kZoomCustom;
    zoomLevel = static_cast<int16_t>(GetZoomPercent());
    SyncZoomStep();
    if (CDravikDoc* doc = view_.GetDravikDoc())
        GetPageCenteringOffset(*doc);
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRulers();
}

void ViewZoomScroll::OnDemagnify()
{
    if (view_.toolMode == kZoomAreaTool)
        ToggleZoomAreaTool();
    zoomMode = ZoomMode::Percentage;
    // Divides by what OnMagnify multiplies with, so one step each way cancels out unless a zoom
    // limit cut one of them short.
    ZoomAroundPoint(view_.zoomFactor / kMagnifyFactor, ZoomAnchorPixel());
    zoomStep = kZoomCustom;
    zoomLevel = static_cast<int16_t>(GetZoomPercent());
    SyncZoomStep();
    if (CDravikDoc* doc = view_.GetDravikDoc())
        GetPageCenteringOffset(*doc);
    // The rulers follow a zoom out as they follow a zoom in.
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRulers();
}

void ViewZoomScroll::OnUpdateMagnify(CCmdUI& cmdUI)
{
    const int percent = GetZoomPercent();
    // While pages are being placed in multi-up mode, magnifying is offered at 24 % but no longer
    // at 25 %.
    cmdUI.Enable(!view_.editingInPlace && percent < kViewZoomHighestCustom && (!view_.multiUpPlacementMode || percent < 25));
}

void ViewZoomScroll::OnUpdateDemagnify(CCmdUI& cmdUI)
{
    cmdUI.Enable(!view_.editingInPlace && GetZoomPercent() > kViewZoomLowestCustom);
}

void ViewZoomScroll::OnUpdateZoomCustom(CCmdUI& cmdUI) { cmdUI.SetCheck(zoomStep == kZoomCustom ? 1 : 0); }

void ViewZoomScroll::DrawZoomAreaRect(CDC& dc, const CDravikDoc& doc, const RECT& rect)
{
    const RubberBandMix mix(dc);
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&dotted);
    const POINT a = RubberBandDisplayPoint(view_, doc, {rect.left, rect.top});
    const POINT b = RubberBandDisplayPoint(view_, doc, {rect.right, rect.bottom});
    // The corners are sorted because the drag may run in any direction. GDI leaves out the right
    // and bottom edge, hence the extra pixel on both.
    dc.Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
    // The old pen goes back before the dotted one is destroyed at the end of the method.
    if (old)
        dc.SelectObject(old);
}

void ViewZoomScroll::FinishZoomArea(CDC& dc, CDravikDoc& doc)
{
    // A copy, since the tracked rectangle is cleared below while its corners are still needed for
    // the outline and the zoom.
    const RECT area = view_.mouseTracking.zoomAreaRect;
    if (RubberBandRectHasExtent(area))
        DrawZoomAreaRect(dc, doc, area);
    view_.mouseTracking.zoomAreaRect = {};
    if (zoomMode != ZoomMode::Percentage)
        zoomMode = ZoomMode::Percentage;
    const POINT a = RubberBandDisplayPoint(view_, doc, {area.left, area.top});
    const POINT b = RubberBandDisplayPoint(view_, doc, {area.right, area.bottom});
    // Sorted after the conversion to display points, which may swap the corners. An area without
    // width or height leaves the factor alone, while the steps below still run and end the tool.
    ZoomToRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    zoomStep = ViewZoomScroll::kZoomCustom;
    zoomLevel = static_cast<int16_t>(GetZoomPercent());
    SyncZoomStep();
    GetPageCenteringOffset(doc);
    // The tool ends after one area, and the modes saved on entry return.
    view_.toolMode = view_.mouseTracking.previousToolMode;
    view_.editMode = view_.mouseTracking.previousEditMode;
    view_.trackedObject = view_.selectedObject;
}
