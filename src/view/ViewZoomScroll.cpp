// The design view's zoom factor and scroll position, the drawing
// transform they give, and their settings.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "platform/gdi/CDC.h"
#include "platform/profile/ProfileStore.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"
#include "model/DocumentViewMessages.h"
#include "platform/ui/MessageMap.h"

namespace {

// Holds the view's zoom factor and scroll position in agreement and carries them to and from the
// settings. The factor and position live in the view, while zoomStep and zoomLevel live here and
// record how the factor was chosen. ScrollRange is worked out on demand from the page size at the
// current factor, so the factor must be set before ScrollTo is called; the setters end with
// ScrollTo for that reason. AddCommands ties window messages and command ids to the handlers.
constexpr int kDefaultZoomLevel = 50;
// A form opens fitted to its window until the user keeps another zoom.
constexpr int kDefaultZoomMode = ViewZoomScroll::kZoomFitPage;
constexpr int kDotsPerInch = 300;

// The page in dots as shown; none without a form.
SIZE ViewPageDots(const CDravikDoc* doc)
{
    return doc ? DisplayedPageSize(*doc) : SIZE{0, 0};
}

int ViewScaled(int dots, double factor, int dpi)
{
    // 2550 dots at factor 0.5 and 96 dpi give 408 pixels.
    return static_cast<int>(std::lround(dots * factor * dpi / kDotsPerInch));
}

}  // namespace

void ViewZoomScroll::SetZoomStep(int step, SIZE client)
{
    if (step >= 0 && step < static_cast<int>(std::size(kZoomSteps))) {
        zoomStep = step;
        view_.zoomFactor = kZoomSteps[step] / 100.0;
    } else if (step == kZoomFitPage) {
        // The fit step is recorded even when there is no page or the window is too small for the
        // margins; the factor then stays as it was.
        zoomStep = step;
        // The default argument is an empty size and stands for the view's own window.
        if (client.cx == 0 && client.cy == 0)
            client = ClientSize();
        const SIZE page = ViewPageDots(view_.GetDravikDoc());
        const int room = 2 * kPageMarginPixels;
        if (page.cx > 0 && page.cy > 0 && client.cx > room && client.cy > room) {
            // A 2550 by 3300 dot page in a 1032 by 832 window at 96 dpi has 1000 by 800 pixels of
            // room: 1.23 across, 0.76 down, so 0.76 is used and the whole page shows.
            const double across = (client.cx - room) * double(kDotsPerInch) / (page.cx * double(view_.screenDpi));
            const double down = (client.cy - room) * double(kDotsPerInch) / (page.cy * double(view_.screenDpi));
            view_.zoomFactor = std::clamp(std::min(across, down), kZoomMinFactor, kZoomMaxFactor);
        }
    } else {
        // Other steps, kZoomCustom among them, change nothing, as a step alone gives no custom
        // factor.
        return;
    }
    // The cast drops the fraction, so a fitted factor of 0.7576 is kept as level 75.
    zoomLevel = static_cast<int16_t>(view_.zoomFactor * 100.0);
    // The old position may lie beyond the range of a smaller page, so it is passed through the
    // limits again.
    ScrollTo(view_.scrollPosition);
}

void ViewZoomScroll::SetZoomFactor(double factor)
{
    if (!(factor > 0))
        return;
    view_.zoomFactor = std::clamp(factor, kZoomMinFactor, kZoomMaxFactor);
    // The step is custom even when the factor equals a preset; there is no SyncZoomStep here.
    zoomStep = kZoomCustom;
    zoomLevel = static_cast<int16_t>(view_.zoomFactor * 100.0);
    ScrollTo(view_.scrollPosition);
}

double ViewZoomScroll::GetZoomFactor() const
{
    return view_.zoomFactor;
}

POINT ViewZoomScroll::GetScrollPosition() const
{
    return view_.scrollPosition;
}

SIZE ViewZoomScroll::ZoomedPageSize(int dpi) const
{
    // Without a document the page is 0 by 0, and so is the result.
    const SIZE page = ViewPageDots(view_.GetDravikDoc());
    return {ViewScaled(page.cx, view_.zoomFactor, dpi), ViewScaled(page.cy, view_.zoomFactor, dpi)};
}

SIZE ViewZoomScroll::ScrollRange() const
{
    // The page and its margins less the window; without a window (headless)
    // up to the page's far side.
    const SIZE page = ZoomedPageSize(view_.screenDpi);
    const SIZE client = ClientSize();
    // A page of 800 pixels with 32 of margins scrolls up to 232 in a 600 pixel window, 0 in a 1000
    // pixel one and 832 without a window.
    const auto axis = [](int32_t total, int32_t window) {
        return window > 0 ? std::max<int32_t>(total - window, 0) : total;
    };
    return {axis(page.cx + 2 * kPageMarginPixels, client.cx), axis(page.cy + 2 * kPageMarginPixels, client.cy)};
}

void ViewZoomScroll::ScrollTo(POINT position)
{
    // Never before the page's corner nor past its far side; a page of no
    // size yet keeps any position from the corner on.
    const SIZE page = ZoomedPageSize(view_.screenDpi);
    const SIZE range = ScrollRange();
    const int32_t right = page.cx > 0 ? range.cx : std::max<int32_t>(position.x, 0);
    const int32_t bottom = page.cy > 0 ? range.cy : std::max<int32_t>(position.y, 0);
    // std::clamp needs an upper limit no lower than 0; ScrollRange and the std::max above both see
    // to that.
    view_.scrollPosition.x = std::clamp<int32_t>(position.x, 0, right);
    view_.scrollPosition.y = std::clamp<int32_t>(position.y, 0, bottom);
}

void ViewZoomScroll::LoadZoomSettings(const platform::ProfileStore& store)
{
    // Read before the mode because the custom branch takes its factor from it; SetZoomStep
    // replaces it for the steps it accepts.
    zoomLevel = static_cast<int16_t>(store.GetProfileInt(g_SettingsSection, u"Zoom Level", kDefaultZoomLevel));
    const int step = store.GetProfileInt(g_SettingsSection, u"Zoom Mode", kDefaultZoomMode);
    if (step == kZoomCustom) {
        zoomStep = kZoomCustom;
        // The saved rectangle (logical units) is zoomed to when it is there.
        const auto bytes = store.GetProfileBinary(g_SettingsSection, u"Zoom Position");
        // Four 32-bit values are needed for the copy below, and a shorter entry is ignored. Only
        // the first two, left and top, are used.
        if (bytes && bytes->size() >= 16) {
            int32_t rect[4];
            std::memcpy(rect, bytes->data(), sizeof rect);
            // The factor has to be in place before the next line, which uses it to scale the dots
            // and to limit the scroll. A level of 0 or less leaves it unchanged.
            if (zoomLevel > 0)
                view_.zoomFactor = zoomLevel / 100.0;
            ScrollTo({ViewScaled(rect[0], view_.zoomFactor, view_.screenDpi), ViewScaled(rect[1], view_.zoomFactor, view_.screenDpi)});
        }
        // Without a usable saved rectangle, custom mode keeps the factor the view already had.
        return;
    }
    SetZoomStep(step);
}

void ViewZoomScroll::SaveZoomSettings(platform::ProfileStore& store) const
{
    store.WriteProfileInt(g_SettingsSection, u"Zoom Level", static_cast<int>(view_.zoomFactor * 100.0));
    store.WriteProfileInt(g_SettingsSection, u"Zoom Mode", zoomStep);
    // The visible area in page dots, as a 16-byte rectangle.
    const int32_t left = static_cast<int32_t>(std::lround(view_.scrollPosition.x * kDotsPerInch / (view_.screenDpi * view_.zoomFactor)));
    const int32_t top = static_cast<int32_t>(std::lround(view_.scrollPosition.y * kDotsPerInch / (view_.screenDpi * view_.zoomFactor)));
    const SIZE page = ViewPageDots(view_.GetDravikDoc());
    // Right and bottom are the corner plus the full page size, whatever the window shows of it.
    const int32_t rect[4] = {left, top, left + page.cx, top + page.cy};
    std::vector<uint8_t> bytes(sizeof rect);
    std::memcpy(bytes.data(), rect, sizeof rect);
    store.WriteProfileBinary(g_SettingsSection, u"Zoom Position", bytes);
}

LRESULT ViewZoomScroll::OnMouseWheelMessage(WPARAM keysAndDelta, LPARAM)
{
    // Only Ctrl with the wheel does anything: it zooms. The wheel alone
    // neither scrolls nor zooms.
    constexpr unsigned kControlKey = 0x0008;
    // The high word is cast to a signed type because turning the wheel towards the user gives a
    // negative delta: 0xFF88 is -120.
    if (LOWORD(keysAndDelta) & kControlKey)
        view_.mouseTracking.OnMouseWheel(LOWORD(keysAndDelta), static_cast<int16_t>(HIWORD(keysAndDelta)), {});
    return 0;
}

namespace {

// These four are the Win32 values of WM_MOUSEWHEEL, WM_SIZE, WM_HSCROLL and WM_VSCROLL.
constexpr UINT kViewMouseWheelMessage = 0x020A;
constexpr UINT kViewSizeMessage = 0x0005;
constexpr UINT kViewHScrollMessage = 0x0114;
constexpr UINT kViewVScrollMessage = 0x0115;

}  // namespace

// The commands this part takes, added to the view's message map.
void ViewZoomScroll::AddCommands(MessageMapOf<CDravikView>& map)
{
    // OnZoomPreset needs the command id to tell the presets apart, so even ID_ZOOM_NORMAL is added
    // as a range, of one id. ID_ZOOMRECT and ID_ZOOM_CHANGE share one toggle and one update
    // handler, so their states agree.
    map.Message(kViewMouseWheelMessage, &CDravikView::zoomScroll, &ViewZoomScroll::OnMouseWheelMessage)
        .CommandRange(ID_ZOOM_50, ID_ZOOM_75, &CDravikView::zoomScroll, &ViewZoomScroll::OnZoomPreset)
        .CommandRange(ID_ZOOM_25, ID_ZOOM_15, &CDravikView::zoomScroll, &ViewZoomScroll::OnZoomPreset)
        .CommandRange(ID_ZOOM_NORMAL, ID_ZOOM_NORMAL, &CDravikView::zoomScroll, &ViewZoomScroll::OnZoomPreset)
        .UpdateRange(ID_ZOOM_50, ID_ZOOM_75, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomPreset)
        .UpdateRange(ID_ZOOM_25, ID_ZOOM_15, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomPreset)
        .Update(ID_ZOOM_NORMAL, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomPreset)
        .Command(ID_ZOOM_FIT, &CDravikView::zoomScroll, &ViewZoomScroll::OnZoomFitToWindow)
        .Update(ID_ZOOM_FIT, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomFitToWindow)
        .Command(ID_ZOOM_CUSTOM, &CDravikView::zoomScroll, &ViewZoomScroll::OnZoomCustom)
        .Update(ID_ZOOM_CUSTOM, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomCustom)
        .Command(ID_ZOOMRECT, &CDravikView::zoomScroll, &ViewZoomScroll::ToggleZoomAreaTool)
        .Command(ID_ZOOM_CHANGE, &CDravikView::zoomScroll, &ViewZoomScroll::ToggleZoomAreaTool)
        .Update(ID_ZOOMRECT, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomArea)
        .Update(ID_ZOOM_CHANGE, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateZoomArea)
        .Command(ID_ZOOM_MAGNIFY, &CDravikView::zoomScroll, &ViewZoomScroll::OnMagnify)
        .Update(ID_ZOOM_MAGNIFY, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateMagnify)
        .Command(ID_ZOOM_DEMAGNIFY, &CDravikView::zoomScroll, &ViewZoomScroll::OnDemagnify)
        .Update(ID_ZOOM_DEMAGNIFY, &CDravikView::zoomScroll, &ViewZoomScroll::OnUpdateDemagnify)
        .Command(ID_ZOOM_NATURAL_OR_FIT, &CDravikView::zoomScroll, &ViewZoomScroll::OnZoomNaturalOrFit)
        .Command(ID_ZOOM_STEP_LARGER, &CDravikView::zoomScroll, &ViewZoomScroll::OnStepLarger)
        .Command(ID_ZOOM_STEP_SMALLER, &CDravikView::zoomScroll, &ViewZoomScroll::OnStepSmaller)
        .Message(kViewSizeMessage, &CDravikView::zoomScroll, &ViewZoomScroll::OnSizeMessage)
        .Message(kViewHScrollMessage, &CDravikView::zoomScroll, &ViewZoomScroll::OnHScrollMessage)
        .Message(kViewVScrollMessage, &CDravikView::zoomScroll, &ViewZoomScroll::OnVScrollMessage)
        .Message(kPageLayoutChangedMessage, &CDravikView::zoomScroll, &ViewZoomScroll::OnPageLayoutChanged);
}
