// Setting the design view up for its form, laying the page out in the
// window (scroll sizes, steps, centring), repainting after document
// updates, the window's size and scroll messages.

#include <algorithm>
#include <cmath>

#include "app/CMainFrame.h"
#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DesignPageSize.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Scroll-bar request codes of the scroll messages.
constexpr int kViewSetupLineUp = 0;
constexpr int kViewSetupLineDown = 1;
constexpr int kViewSetupPageUp = 2;
constexpr int kViewSetupPageDown = 3;
constexpr int kViewSetupThumbPosition = 4;
constexpr int kViewSetupThumbTrack = 5;
constexpr int kViewSetupTop = 6;
constexpr int kViewSetupBottom = 7;

// The new scroll position on one axis for a scroll-bar request.
int32_t ViewSetupScrolledTo(int code, int32_t now, int32_t thumb, int32_t line, int32_t page, int32_t range)
{
    // The result is not limited here: at position 5 a line of 20 up gives -15, which the callers
    // pass to ScrollTo as it stands.
    switch (code) {
    case kViewSetupLineUp: return now - line;
    case kViewSetupLineDown: return now + line;
    case kViewSetupPageUp: return now - page;
    case kViewSetupPageDown: return now + page;
    case kViewSetupThumbPosition:
    case kViewSetupThumbTrack: return thumb;
    case kViewSetupTop: return 0;
    case kViewSetupBottom: return range;
    // Other requests, such as the end-of-scroll notice, keep the position.
    default: return now;
    }
}

}  // namespace

SIZE ViewZoomScroll::ClientSize() const
{
    // The rectangle starts zeroed, so one left unfilled gives a size of 0 by 0, which the layout
    // and zoom methods test for before they divide or centre.
    RECT client{};
    view_.GetClientRect(&client);
    return {client.right - client.left, client.bottom - client.top};
}

// Gives the window pixel of the page's top left corner before scrolling, each axis by itself. A
// page 600 pixels wide in a window of 1000 starts at 200 if the margin is at most 200; a page that
// leaves less than the margin on both sides starts at the margin. The result depends on the zoom
// factor, so it must be asked for again after a zoom.
POINT ViewZoomScroll::PageCornerPixels() const
{
    const SIZE page = ZoomedPageSize(view_.screenDpi);
    const SIZE client = ClientSize();
    const auto axis = [](int32_t zoomed, int32_t window) {
        return window > 0 && zoomed > 0 && zoomed + 2 * kPageMarginPixels <= window ? (window - zoomed) / 2
                                                                                : kPageMarginPixels;
    };
    return {axis(page.cx, client.cx), axis(page.cy, client.cy)};
}

void ViewZoomScroll::OnSize(UINT, int width, int height)
{
    if (height == 0)
        return;  // minimised: the layout stays for the restore
    view_.MoveWindow(CRect(0, 0, width, height));
    // A fitted page needs a new factor for the new window size, and it has to be in place before
    // the scrolling and centring below use it.
    if (zoomMode == ZoomMode::FitToWindow)
        SetZoomStep(kZoomFitPage);
    ScrollTo(view_.scrollPosition);
    UpdateScrollSteps();
    // The returned offset is not needed here; the call is made for the overflow flag and the zoom
    // step it updates.
    if (CDravikDoc* doc = view_.GetDravikDoc())
        GetPageCenteringOffset(*doc);
}

void ViewZoomScroll::SetScrollSizesFromPage(CDravikDoc& doc)
{
    // The total is set before the steps are zeroed and derived, since UpdateScrollSteps takes a
    // zero step as not set and works it out from the total.
    scrollTotalDots = DisplayedPageSize(doc);
    scrollPageStep = {};
    scrollLineStep = {};
    UpdateScrollSteps();
}

void ViewZoomScroll::UpdateScrollSteps()
{
    // Pages of a tenth of the total and lines of a tenth of a page unless
    // set; in device pixels at the zoom.
    const double pixelsPerDot = view_.zoomFactor * view_.screenDpi / 300.0;
    // A total of 3300 dots at 100 % on a 96 dpi screen is 1056 pixels, which gives a page step of
    // 105 and a line step of 10. A step that is not zero is kept, so a new zoom alone does not
    // derive it again.
    const auto steps = [pixelsPerDot](int32_t total, int32_t& page, int32_t& line) {
        page = std::abs(page);
        line = std::abs(line);
        if (page == 0)
            page = static_cast<int32_t>(total * pixelsPerDot / 10);
        if (line == 0)
            line = page / 10;
        // At least one pixel, so that a scroll request still moves on a very small page.
        page = std::max(page, 1);
        line = std::max(line, 1);
    };
    steps(scrollTotalDots.cx, scrollPageStep.cx, scrollLineStep.cx);
    steps(scrollTotalDots.cy, scrollPageStep.cy, scrollLineStep.cy);
    if (view_.IsWindow())
        view_.InvalidateRect(nullptr, true);
}

// Returns the vertical offset that would centre the page, negative when the page is taller than
// the window, and updates the zoom step and the overflow flag on the way. A page of 600 by 800 in
// a window of 800 by 600 gives 100 across and -100 down, so it overflows and -100 is returned.
int ViewZoomScroll::GetPageCenteringOffset(CDravikDoc&)
{
    const SIZE client = ClientSize();
    const SIZE page = ZoomedPageSize(view_.screenDpi);
    const int32_t across = (client.cx - page.cx) / 2;
    const int32_t down = (client.cy - page.cy) / 2;
    // One matching axis is enough, and the halving drops a difference of one pixel either way.
    // This can replace a step set by the caller; a caller that wants its own step kept sets it
    // after the call.
    if (client.cx > 0 && client.cy > 0 && page.cx > 0 && (across == 0 || down == 0))
        zoomStep = kZoomFitPage;  // the page fits exactly
    pageOverflow = across < 0 || down < 0;
    ScrollTo(view_.scrollPosition);
    return down;
}

void ViewZoomScroll::ReapplyPageLayout(CDravikDoc& doc, CMainFrame* frame, bool loadSavedZoom)
{
    // This view is laid out whether or not it is active yet.
    if (frame)
        frame->ShowRulers(true);
    SetScrollSizesFromPage(doc);
    Workspace* workspace = GetWorkspace();
    // The saved zoom has to be loaded before the branches below read the step.
    if (loadSavedZoom && workspace && workspace->m_SettingsStore)
        LoadZoomSettings(*workspace->m_SettingsStore);
    if (zoomStep == kZoomFitPage) {
        zoomMode = ZoomMode::FitToWindow;
        SetZoomStep(kZoomFitPage);
    } else {
        // For a preset the step decides and the level is taken from the table; for a custom zoom
        // the stored level stands.
        if (zoomStep >= 0 && zoomStep < static_cast<int>(std::size(kZoomSteps)))
            zoomLevel = static_cast<int16_t>(kZoomSteps[zoomStep]);
        SyncZoomStep();
        zoomMode = ZoomMode::Percentage;
        // A level of zero or less leaves the present factor alone.
        if (zoomLevel > 0)
            view_.zoomFactor = std::clamp(zoomLevel / 100.0, kZoomMinFactor, kZoomMaxFactor);
    }
    UpdateScrollSteps();
    GetPageCenteringOffset(doc);
    view_.InvalidateRect(nullptr, true);
}

LRESULT ViewZoomScroll::OnSizeMessage(WPARAM type, LPARAM size)
{
    OnSize(static_cast<UINT>(type), LOWORD(size), HIWORD(size));
    return 0;
}

LRESULT ViewZoomScroll::OnHScrollMessage(WPARAM code, LPARAM)
{
    // The high word carries the thumb position and matters only for the two thumb requests.
    const int32_t x = ViewSetupScrolledTo(LOWORD(code), view_.scrollPosition.x, HIWORD(code), scrollLineStep.cx,
                                          scrollPageStep.cx, ScrollRange().cx);
    ScrollTo({x, view_.scrollPosition.y});
    view_.InvalidateRect(nullptr, true);
    return 0;
}

LRESULT ViewZoomScroll::OnVScrollMessage(WPARAM code, LPARAM)
{
    const int32_t y = ViewSetupScrolledTo(LOWORD(code), view_.scrollPosition.y, HIWORD(code), scrollLineStep.cy,
                                          scrollPageStep.cy, ScrollRange().cy);
    ScrollTo({view_.scrollPosition.x, y});
    view_.InvalidateRect(nullptr, true);
    return 0;
}

