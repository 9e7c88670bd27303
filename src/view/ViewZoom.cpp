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
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/CCmdUI.h"
#include "view/RubberBandDrawing.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Turns zoom commands into a new zoom factor and a scroll position to go with it. Presets,
// percentages, magnify and demagnify go through ZoomAroundPoint, which holds one page point still
// under the pixel from ZoomAnchorPixel; fitting goes through SetZoomStep and the zoom-area tool
// through ZoomToRect. The geometry reads zoomFactor, while the checked commands go by zoomStep.
// ZoomAroundPoint and ZoomToRect touch neither zoomStep nor zoomLevel, so their callers have to
// bring both into line. Page dots become pixels as dots * zoomFactor * screenDpi / 300.
constexpr int kViewZoomDotsPerInch = 300;

// A scale step of the selected image (0 its natural scale), undoable, with
// its old and new areas repainted.
void ViewZoomStepImage(CDravikView& view, CDravikDoc& doc, CFormImage& image, int step)
{
    // The snapshot has to come before StepScale, or undo would bring back the image already
    // scaled.
    view.SaveUndoSnapshot(doc, true, true, false);
    // A copy, because the image's own rectangle is read again after CalcBounds as the new area.
    const RECT before = image.displayRect;
    image.StepScale(doc, step);
    image.CalcBounds(doc);
    view.InvalidateRects(&before, &image.displayRect);
}
// Percent limits of a typed custom zoom and of the commands' enabled states; zoomFactor itself is
// held to the wider kZoomMinFactor and kZoomMaxFactor.
constexpr int kViewZoomLowestCustom = 10;
constexpr int kViewZoomHighestCustom = 800;

// The preset step of a zoom command id; -1 for another id.
int ViewZoomPresetStep(UINT id)
{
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

int CDravikView::ZoomStepPercent(int step, int fitPercent, int customPercent)
{
    // The range test guards the table index; a negative step, such as the -1 of an unknown command
    // id, falls through to 100.
    if (step >= 0 && step < static_cast<int>(std::size(kZoomSteps)))
        return kZoomSteps[step];
    if (step == kZoomFitPage)
        return fitPercent;
    if (step == kZoomCustom)
        return customPercent;
    return 100;
}

int CDravikView::GetZoomPercent() const
{
    // Single precision, as the base keeps its factor.
    const float factor = static_cast<float>(zoomFactor);
    // The added half percent makes the truncating cast round to the nearest: a factor of 0.4096
    // gives 41.46 and reads 41.
    return static_cast<int>((factor + 0.005f) * 100.0f);
}

void CDravikView::SyncZoomStep()
{
    // The index in the table is the step, so level 75 gives step 3. Without a match the step
    // stays, which is why callers set kZoomCustom before they call this.
    const auto* preset = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoomLevel);
    if (preset != std::end(kZoomSteps))
        zoomStep = static_cast<int>(preset - std::begin(kZoomSteps));
}

POINT CDravikView::ZoomAnchorPixel() const
{
    const SIZE client = ClientSize();
    // The pointer is kept in page dots, so its pixel is worked out afresh from the present zoom
    // and scroll. Scrolling may have carried that dot out of the window, and then the centre
    // serves instead.
    if (pointerKnown) {
        const POINT corner = PageCornerPixels();
        const double pixelsPerDot = zoomFactor * screenDpi / kViewZoomDotsPerInch;
        const POINT pixel{static_cast<int32_t>(std::lround(corner.x - scrollPosition.x + pointerDots.x * pixelsPerDot)),
                          static_cast<int32_t>(std::lround(corner.y - scrollPosition.y + pointerDots.y * pixelsPerDot))};
        // A window without width accepts any pixel, as there is nothing to test against.
        const bool inside = client.cx <= 0 || (pixel.x >= 0 && pixel.y >= 0 && pixel.x < client.cx && pixel.y < client.cy);
        if (inside)
            return pixel;
    }
    return {client.cx / 2, client.cy / 2};
}

void CDravikView::ZoomAroundPoint(double factor, POINT pixel)
{
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0))
        return;
    // Example at 96 dpi, corner 16, no scroll: at 100 % a dot is 0.32 pixels, so pixel 400 lies
    // over dot 1200. At 200 % that dot is 768 pixels from the corner, and a scroll of 16 + 768 -
    // 400 = 384 puts it back under pixel 400.
    const double before = zoomFactor * screenDpi / kViewZoomDotsPerInch;
    const POINT corner = PageCornerPixels();
    const double dotX = (pixel.x - corner.x + scrollPosition.x) / before;
    const double dotY = (pixel.y - corner.y + scrollPosition.y) / before;
    zoomFactor = std::clamp(factor, kZoomMinFactor, kZoomMaxFactor);
    const double after = zoomFactor * screenDpi / kViewZoomDotsPerInch;
    // Asked for again because the page's corner depends on the zoom: a page that fits is centred,
    // a larger one starts at the margin.
    const POINT newCorner = PageCornerPixels();
    ScrollTo({static_cast<int32_t>(std::lround(newCorner.x + dotX * after - pixel.x)),
              static_cast<int32_t>(std::lround(newCorner.y + dotY * after - pixel.y))});
    InvalidateRect(nullptr, true);
}

void CDravikView::ZoomToFit()
{
    zoomMode = ZoomMode::FitToWindow;
    SetZoomStep(kZoomFitPage);
    ScrollTo({0, 0});
    InvalidateRect(nullptr, true);
}

void CDravikView::ZoomToRect(const RECT& dots)
{
    // Absolute sizes let the rectangle be given from any corner; one without width or height would
    // divide by zero below and leaves the view as it is.
    const int32_t width = std::abs(dots.right - dots.left);
    const int32_t height = std::abs(dots.bottom - dots.top);
    const SIZE client = ClientSize();
    if (width == 0 || height == 0 || client.cx <= 0 || client.cy <= 0)
        return;
    // The smaller factor shows the whole rectangle. A 960 by 640 window at 96 dpi and a 1500 by
    // 1500 dot rectangle give 2.0 across and 1.33 down, so 1.33 is used.
    const double across = client.cx * double(kViewZoomDotsPerInch) / (width * double(screenDpi));
    const double down = client.cy * double(kViewZoomDotsPerInch) / (height * double(screenDpi));
    zoomFactor = std::clamp(std::min(across, down), kZoomMinFactor, kZoomMaxFactor);
    // The rectangle's centre comes to the window's centre.
    const double pixelsPerDot = zoomFactor * screenDpi / kViewZoomDotsPerInch;
    const POINT corner = PageCornerPixels();
    const double centreX = (dots.left + dots.right) / 2.0;
    const double centreY = (dots.top + dots.bottom) / 2.0;
    ScrollTo({static_cast<int32_t>(std::lround(corner.x + centreX * pixelsPerDot - client.cx / 2.0)),
              static_cast<int32_t>(std::lround(corner.y + centreY * pixelsPerDot - client.cy / 2.0))});
    InvalidateRect(nullptr, true);
}

void CDravikView::ResetZoomTo100(CDravikDoc& doc)
{
    if (zoomMode != ZoomMode::Percentage)
        zoomMode = ZoomMode::Percentage;
    // Only the mode, the factor and the scroll position change here; zoomStep and zoomLevel keep
    // their values.
    ZoomAroundPoint(1.0, ZoomAnchorPixel());
    GetPageCenteringOffset(doc);
}

void CDravikView::SetZoom(CDravikDoc& doc, int percent, int step)
{
    zoomStep = step;
    if (step == kZoomFitPage) {
        ZoomToFit();
    } else {
        // Held to the range of int16_t so that the cast can't wrap; a percent of 0 gets through,
        // but ZoomAroundPoint then ignores the factor.
        zoomLevel = static_cast<int16_t>(std::clamp(percent, 0, 0x7FFF));
        if (step == kZoomCustom) {
            // 900 becomes 800 and 5 becomes 10. A custom percentage equal to a preset then takes
            // the preset's step, so 100 ends as step 4.
            zoomLevel = static_cast<int16_t>(std::clamp(percent, kViewZoomLowestCustom, kViewZoomHighestCustom));
            SyncZoomStep();
        }
        zoomMode = ZoomMode::Percentage;
        ZoomAroundPoint(zoomLevel / 100.0, ZoomAnchorPixel());
    }
    GetPageCenteringOffset(doc);
}

void CDravikView::OnZoomPreset(UINT id)
{
    const int step = ViewZoomPresetStep(id);
    CDravikDoc* doc = GetDravikDoc();
    // Choosing the step already in force does nothing, so the scroll position isn't disturbed
    // either.
    if (step < 0 || step == zoomStep || !doc)
        return;
    // One change of factor around the anchor: by way of 100 % the anchor
    // could be lost at the scroll range's end.
    zoomMode = ZoomMode::Percentage;
    ZoomAroundPoint(kZoomSteps[step] / 100.0, ZoomAnchorPixel());
    GetPageCenteringOffset(*doc);
    zoomStep = step;
    InvalidateRect(nullptr, true);
}

void CDravikView::OnUpdateZoomPreset(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(ViewZoomPresetStep(cmdUI.m_nID) == zoomStep ? 1 : 0);
}

void CDravikView::OnZoomFitToWindow()
{
    // The tool goes off first, which brings back the tool and edit mode that were there before it.
    if (toolMode == kZoomAreaTool)
        ToggleZoomAreaTool();
    // A view already in fit mode isn't fitted or scrolled again; just the step is set below.
    if (zoomMode != ZoomMode::FitToWindow) {
        ZoomToFit();
        if (CDravikDoc* doc = GetDravikDoc())
            GetPageCenteringOffset(*doc);
    }
    zoomStep = kZoomFitPage;
}

void CDravikView::OnUpdateZoomFitToWindow(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    if (doc && doc->InOutputRun)
        return;  // the run composes the pages; the ribbon keeps its state
    cmdUI.Enable(!multiUpPlacementMode);
    cmdUI.SetCheck(zoomStep == kZoomFitPage ? 1 : 0);
}

void CDravikView::OnZoomNaturalOrFit()
{
    CDravikDoc* doc = GetDravikDoc();
    // selectedKind is what makes the cast valid, so it must be tested before selectedObject is
    // treated as an image.
    if (selectedKind == KindImage && selectedObject && doc) {
        ViewZoomStepImage(*this, *doc, *static_cast<CFormImage*>(selectedObject), 0);
        return;
    }
    OnZoomFitToWindow();
}

void CDravikView::OnStepLarger()
{
    CDravikDoc* doc = GetDravikDoc();
    if (doc && selectedObject && selectedKind == KindImage) {
        ViewZoomStepImage(*this, *doc, *static_cast<CFormImage*>(selectedObject), 10);
        return;
    }
    // Both kinds are handled as CFormText. Their font moves by 1 while an image's scale moves by
    // 10, and anything else falls through to zooming the view.
    if (doc && selectedObject && (selectedKind == KindText || selectedKind == KindDataBox)) {
        static_cast<CFormText*>(selectedObject)->NudgeFontSize(*doc, 1);
        return;
    }
    OnMagnify();
}

void CDravikView::OnStepSmaller()
{
    CDravikDoc* doc = GetDravikDoc();
    if (doc && selectedObject && selectedKind == KindImage) {
        ViewZoomStepImage(*this, *doc, *static_cast<CFormImage*>(selectedObject), -10);
        return;
    }
    if (doc && selectedObject && (selectedKind == KindText || selectedKind == KindDataBox)) {
        static_cast<CFormText*>(selectedObject)->NudgeFontSize(*doc, -1);
        return;
    }
    OnDemagnify();
}

void CDravikView::ToggleZoomAreaTool()
{
    // The previous modes are stored only on the way in; storing them while the tool is on would
    // overwrite them with the tool's own and leave nothing to go back to.
    if (toolMode != kZoomAreaTool) {
        previousToolMode = toolMode;
        previousEditMode = editMode;
        toolMode = kZoomAreaTool;
        editMode = EditMode::ToolArmed;
        SetSelectToolCursor();
    } else {
        toolMode = previousToolMode;
        editMode = previousEditMode;
    }
}

void CDravikView::OnUpdateZoomArea(CCmdUI& cmdUI)
{
    cmdUI.Enable(!editingInPlace && GetZoomPercent() < kViewZoomHighestCustom && !multiUpPlacementMode);
    cmdUI.SetCheck(toolMode == kZoomAreaTool ? 1 : 0);
}

void CDravikView::OnMagnify()
{
    if (toolMode == kZoomAreaTool)
        ToggleZoomAreaTool();
    zoomMode = ZoomMode::Percentage;
    // From 80 % one step gives 100 %, which SyncZoomStep recognises as step 4; from 100 % it gives
    // 125 %, which stays custom.
    ZoomAroundPoint(zoomFactor * kMagnifyFactor, ZoomAnchorPixel());
    zoomStep = kZoomCustom;
    zoomLevel = static_cast<int16_t>(GetZoomPercent());
    SyncZoomStep();
    if (CDravikDoc* doc = GetDravikDoc())
        GetPageCenteringOffset(*doc);
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRulers();
}

void CDravikView::OnDemagnify()
{
    if (toolMode == kZoomAreaTool)
        ToggleZoomAreaTool();
    zoomMode = ZoomMode::Percentage;
    // Dividing by the same factor undoes one magnify, 125 % back to 100 %, unless the zoom range
    // cut the step short.
    ZoomAroundPoint(zoomFactor / kMagnifyFactor, ZoomAnchorPixel());
    zoomStep = kZoomCustom;
    zoomLevel = static_cast<int16_t>(GetZoomPercent());
    SyncZoomStep();
    if (CDravikDoc* doc = GetDravikDoc())
        GetPageCenteringOffset(*doc);
    // The rulers follow a zoom out as they follow a zoom in.
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRulers();
}

void CDravikView::OnUpdateMagnify(CCmdUI& cmdUI)
{
    const int percent = GetZoomPercent();
    // In multi-up placement the view can be magnified only from below 25 %.
    cmdUI.Enable(!editingInPlace && percent < kViewZoomHighestCustom && (!multiUpPlacementMode || percent < 25));
}

void CDravikView::OnUpdateDemagnify(CCmdUI& cmdUI)
{
    cmdUI.Enable(!editingInPlace && GetZoomPercent() > kViewZoomLowestCustom);
}

// Not checked for a custom percentage that equals a preset, since SyncZoomStep has by then moved
// the step to that preset.
void CDravikView::OnUpdateZoomCustom(CCmdUI& cmdUI) { cmdUI.SetCheck(zoomStep == kZoomCustom ? 1 : 0); }

void CDravikView::OnUpdateGroupSizeCommand(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    cmdUI.Enable(doc && !doc->GroupMembers[0].IsEmpty());
}

void CDravikView::DrawZoomAreaRect(CDC& dc, const CDravikDoc& doc, const RECT& rect)
{
    const RubberBandMix mix(dc);
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&dotted);
    const POINT a = RubberBandDisplayPoint(*this, doc, {rect.left, rect.top});
    const POINT b = RubberBandDisplayPoint(*this, doc, {rect.right, rect.bottom});
    // The corners are sorted because the drag may run in any direction. GDI's Rectangle leaves out
    // the right and bottom edges, hence the added pixel.
    dc.Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
    // The pen is a local object and must be out of the device context before it is destroyed.
    if (old)
        dc.SelectObject(old);
}

void CDravikView::FinishZoomArea(CDC& dc, CDravikDoc& doc)
{
    const RECT area = zoomAreaRect;
    // This second drawing removes the band, so it has to come before ZoomToRect moves the page
    // under it.
    if (RubberBandRectHasExtent(area))
        DrawZoomAreaRect(dc, doc, area);
    zoomAreaRect = {};
    if (zoomMode != ZoomMode::Percentage)
        zoomMode = ZoomMode::Percentage;
    const POINT a = RubberBandDisplayPoint(*this, doc, {area.left, area.top});
    const POINT b = RubberBandDisplayPoint(*this, doc, {area.right, area.bottom});
    ZoomToRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    // A drag without extent leaves the factor alone: at 50 % the level reads 50 and SyncZoomStep
    // sets step 2 again.
    zoomStep = kZoomCustom;
    zoomLevel = static_cast<int16_t>(GetZoomPercent());
    SyncZoomStep();
    GetPageCenteringOffset(doc);
    toolMode = previousToolMode;
    editMode = previousEditMode;
    trackedObject = selectedObject;
}
