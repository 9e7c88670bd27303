#pragma once

// Zoom, scroll and set-up of the design view: the zoom steps and factor,
// the zoom commands, the scroll position and ranges, the page's place in
// the window and the window's size and scroll messages.

#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "platform/ui/WinTypes.h"
#include "view/ZoomMode.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CMainFrame;

namespace platform {
class ProfileStore;
}

template <class T>
class MessageMapOf;

class ViewZoomScroll {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewZoomScroll(CDravikView& view) : view_(view) {}
    ViewZoomScroll(const ViewZoomScroll&) = delete;
    ViewZoomScroll& operator=(const ViewZoomScroll&) = delete;

    // Zoom steps 0..6 in percent; 7 fits the page, 8 is a custom factor.
    static constexpr int kZoomSteps[] = {15, 25, 50, 75, 100, 200, 300};
    static constexpr int kZoomFitPage = 7;
    static constexpr int kZoomCustom = 8;
    // Device pixels between the window's corner and the page's at no scroll.
    static constexpr int kPageMarginPixels = 16;
    // Steps 0..6 take their percentage; 7 fits the page into `client`.
    void SetZoomStep(int step, SIZE client = {});
    // Any factor (1.0 = 100 %); the step becomes custom.
    void SetZoomFactor(double factor);
    double GetZoomFactor() const;
    // Scroll position in device pixels, kept within the zoomed page.
    void ScrollTo(POINT position);
    POINT GetScrollPosition() const;
    // The page's size in device pixels at the zoom, for `dpi`.
    SIZE ZoomedPageSize(int dpi) const;
    // "Zoom Level", "Zoom Mode" and "Zoom Position" of the settings.
    void LoadZoomSettings(const platform::ProfileStore& store);
    void SaveZoomSettings(platform::ProfileStore& store) const;
    // Ctrl with the wheel zooms; the wheel alone does nothing.
    LRESULT OnMouseWheelMessage(WPARAM keysAndDelta, LPARAM);

    int zoomStep = 7;
    int16_t zoomLevel = 0;

    void OnMagnify();
    void OnDemagnify();
    // The zoom tool mode; magnify and demagnify step by this factor.
    static constexpr int kZoomAreaTool = 15;
    static constexpr double kMagnifyFactor = 1.25;
    // The zoom range: 2 % to 3200 %.
    static constexpr double kZoomMinFactor = 0.02;
    static constexpr double kZoomMaxFactor = 32.0;
    // The preset for steps 0..6, `fitPercent` for 7, `customPercent` for 8,
    // else 100.
    static int ZoomStepPercent(int step, int fitPercent, int customPercent);
    // The zoom as a whole percentage (0.749999 reads 75).
    int GetZoomPercent() const;
    // The step of the preset equal to the zoom percent; unchanged otherwise.
    void SyncZoomStep();
    void ResetZoomTo100(CDravikDoc& doc);
    // Step 7 fits; 8 takes `percent` within 10..800; 0..6 take `percent`.
    void SetZoom(CDravikDoc& doc, int percent, int step);
    // The factor changes and the page dot under `pixel` stays under it as
    // far as the scroll range allows.
    void ZoomAroundPoint(double factor, POINT pixel);
    // Where zooms keep the page still: the pointer's last place in the
    // window, else the window's centre.
    POINT ZoomAnchorPixel() const;
    // The page fits the window (zoom mode 3).
    void ZoomToFit();
    // The rectangle (page dots, display orientation) fills the window.
    void ZoomToRect(const RECT& dots);
    // The zoom-area tool's dotted rubber band (page dots); drawn twice it
    // is gone.
    void DrawZoomAreaRect(CDC& dc, const CDravikDoc& doc, const RECT& rect);
    // The release of the zoom-area tool: the view zooms to the rectangle
    // and the tool before it comes back.
    void FinishZoomArea(CDC& dc, CDravikDoc& doc);
    void OnZoomPreset(UINT id);
    void OnUpdateZoomPreset(CCmdUI& cmdUI);
    void OnZoomFitToWindow();
    void OnUpdateZoomFitToWindow(CCmdUI& cmdUI);
    void OnZoomNaturalOrFit();
    void OnStepLarger();
    void OnStepSmaller();
    void ToggleZoomAreaTool();
    void OnUpdateZoomArea(CCmdUI& cmdUI);
    void OnUpdateMagnify(CCmdUI& cmdUI);
    void OnUpdateDemagnify(CCmdUI& cmdUI);
    void OnZoomCustom();
    void OnUpdateZoomCustom(CCmdUI& cmdUI);
    ZoomMode zoomMode = ZoomMode::Percentage;
    // The zoomed page is larger than the window.
    bool pageOverflow = false;
    // The pointer's last page point (display dots) and whether it is known.
    POINT pointerDots{};
    bool pointerKnown = false;

    // Set-up, layout and scrolling.
    // A minimised view (height 0) keeps its layout.
    void OnSize(UINT type, int width, int height);
    void SetScrollSizesFromPage(CDravikDoc& doc);
    void UpdateScrollSteps();
    // Half the spare height of the window around the zoomed page.
    int GetPageCenteringOffset(CDravikDoc& doc);
    void ReapplyPageLayout(CDravikDoc& doc, CMainFrame* frame, bool loadSavedZoom);
    SIZE ClientSize() const;
    // The page's corner in the window at no scroll: centred when the page
    // and its margins fit, else at the margin.
    POINT PageCornerPixels() const;
    // The largest scroll position on each axis.
    SIZE ScrollRange() const;
    LRESULT OnSizeMessage(WPARAM type, LPARAM size);
    // The document's page size changed (kPageLayoutChangedMessage).
    LRESULT OnPageLayoutChanged(WPARAM, LPARAM);
    LRESULT OnHScrollMessage(WPARAM code, LPARAM);
    LRESULT OnVScrollMessage(WPARAM code, LPARAM);
    // The scroll sizes in page dots, and the steps in device pixels.
    SIZE scrollTotalDots{};
    SIZE scrollPageStep{};
    SIZE scrollLineStep{};

private:
    CDravikView& view_;
};
