// Setting the design view up for its form, laying the page out in the
// window (scroll sizes, steps, centring), repainting after document
// updates, the window's size and scroll messages, and files dropped on it.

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

// InsertDroppedFiles compares this with the kind that PlaceImportedImage reports, to tell an
// imported logo from an imported image.
constexpr int kViewSetupLogoKind = 11;

// Device pixels an updated object's area grows by before it is repainted.
constexpr int kViewSetupUpdateMargin = 32;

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
    // The result is not limited here: at position 5 a line step of 20 upwards gives -15. Both
    // callers hand it on to ScrollTo.
    switch (code) {
    case kViewSetupLineUp: return now - line;
    case kViewSetupLineDown: return now + line;
    case kViewSetupPageUp: return now - page;
    case kViewSetupPageDown: return now + page;
    case kViewSetupThumbPosition:
    // Dragging the thumb and letting go of it both give an absolute position, so the current one
    // plays no part.
    case kViewSetupThumbTrack: return thumb;
    case kViewSetupTop: return 0;
    case kViewSetupBottom: return range;
    // Other codes, such as the end-of-scroll notice, keep the position.
    default: return now;
    }
}

}  // namespace

// The pointer leads into the object itself, so it is good only while the object lives. A null
// object or one of another class gives null, which OnUpdate answers by repainting the whole view.
const RECT* CDravikView::ObjectDisplayRect(CObject* object)
{
    if (auto* line = dynamic_cast<CFormLine*>(object))
        return &line->displayRect;
    if (auto* box = dynamic_cast<CFormBox*>(object))
        return &box->displayRect;
    if (auto* circle = dynamic_cast<CFormCircle*>(object))
        return &circle->displayRect;
    if (auto* path = dynamic_cast<CFormPath*>(object))
        return &path->displayRect;
    if (auto* text = dynamic_cast<CFormText*>(object))  // data boxes too
        return &text->displayRect;
    if (auto* logo = dynamic_cast<CFormLogo*>(object))
        return &logo->displayRect;
    if (auto* image = dynamic_cast<CFormImage*>(object))
        return &image->displayRect;
    if (auto* omr = dynamic_cast<CFormOMR*>(object))
        return &omr->displayRect;
    return nullptr;
}

SIZE CDravikView::ClientSize() const
{
    RECT client{};
    GetClientRect(&client);
    return {client.right - client.left, client.bottom - client.top};
}

// Each axis is judged by itself. A page that fits with kPageMarginPixels on both sides is centred:
// 800 pixels in a window of 1000 start at 100, provided the margin is at most 100. A larger page,
// or a size of 0 on either side, starts at the margin, so the corner never lies left of or above
// it.
POINT CDravikView::PageCornerPixels() const
{
    const SIZE page = ZoomedPageSize(screenDpi);
    const SIZE client = ClientSize();
    const auto axis = [](int32_t zoomed, int32_t window) {
        return window > 0 && zoomed > 0 && zoomed + 2 * kPageMarginPixels <= window ? (window - zoomed) / 2
                                                                                : kPageMarginPixels;
    };
    return {axis(page.cx, client.cx), axis(page.cy, client.cy)};
}

void CDravikView::OnInitialUpdate()
{
    // Without a document there is no page size to lay out, so the view stays as it is.
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    // The zoom stays within kZoomMinFactor..kZoomMaxFactor (2 % to 3200 %).
    ReapplyPageLayout(*doc, GetMainFrame(), true);
    // The Qt host takes the desktop's file drops for the view (OnDragEnter,
    // OnDrop).
}

// A single changed object costs a repaint of its own area; no object, an unknown class or an empty
// rectangle falls back to the whole window.
void CDravikView::OnUpdate(CView*, LPARAM, CObject* object)
{
    const RECT* shown = object ? ObjectDisplayRect(object) : nullptr;
    if (!shown || CRect(*shown).IsRectEmpty()) {
        InvalidateRect(nullptr, true);
        return;
    }
    CDC dc;
    // The object's rectangle is in logical units while InvalidateRect takes device pixels, so the
    // DC must have the view's mapping before LPtoDP is called.
    OnPrepareDC(dc);
    CRect area(*shown);
    area.NormalizeRect();
    dc.LPtoDP(&area);
    // The mapping can swap the corners if an axis runs the other way. InflateRect would then
    // shrink the area instead of growing it, so the corners are put in order first.
    area.NormalizeRect();
    area.InflateRect(kViewSetupUpdateMargin, kViewSetupUpdateMargin);
    InvalidateRect(&area, true);
}

void CDravikView::OnSize(UINT, int width, int height)
{
    if (height == 0)
        return;  // minimised: the layout stays for the restore
    MoveWindow(CRect(0, 0, width, height));
    // A fitted zoom depends on the window's size, so it is worked out again before the scroll
    // position and steps are brought up to date. A percentage zoom is left alone.
    if (zoomMode == ZoomMode::FitToWindow)
        SetZoomStep(kZoomFitPage);
    ScrollTo(scrollPosition);
    UpdateScrollSteps();
    if (CDravikDoc* doc = GetDravikDoc())
        GetPageCenteringOffset(*doc);
}

// Clearing the steps makes UpdateScrollSteps derive them from the new total; steps left from the
// former page would be kept, as it replaces only zeros.
void CDravikView::SetScrollSizesFromPage(CDravikDoc& doc)
{
    scrollTotalDots = DisplayedPageSize(doc);
    scrollPageStep = {};
    scrollLineStep = {};
    UpdateScrollSteps();
}

void CDravikView::UpdateScrollSteps()
{
    // Pages of a tenth of the total and lines of a tenth of a page unless
    // set; in device pixels at the zoom.
    const double pixelsPerDot = zoomFactor * screenDpi / 300.0;
    // A step of 0 means "not set". With a total of 3000 dots at 0.5 pixels per dot the page step
    // becomes 150 and the line step 15. The line step is taken from the page step, so that one
    // must be settled first.
    const auto steps = [pixelsPerDot](int32_t total, int32_t& page, int32_t& line) {
        page = std::abs(page);
        line = std::abs(line);
        if (page == 0)
            page = static_cast<int32_t>(total * pixelsPerDot / 10);
        if (line == 0)
            line = page / 10;
        // Tiny totals can round down to 0, and a step of 0 would leave the scroll arrows without
        // effect.
        page = std::max(page, 1);
        line = std::max(line, 1);
    };
    steps(scrollTotalDots.cx, scrollPageStep.cx, scrollLineStep.cx);
    steps(scrollTotalDots.cy, scrollPageStep.cy, scrollLineStep.cy);
    if (IsWindow())
        InvalidateRect(nullptr, true);
}

// Called as much for its side effects as for its result: it sets pageOverflow, may change zoomStep
// and applies the scroll position again. The returned value is half the spare height, negative
// when the page is taller than the window.
int CDravikView::GetPageCenteringOffset(CDravikDoc&)
{
    const SIZE client = ClientSize();
    const SIZE page = ZoomedPageSize(screenDpi);
    const int32_t across = (client.cx - page.cx) / 2;
    const int32_t down = (client.cy - page.cy) / 2;
    // Halving drops the remainder, so a difference of one pixel also counts as an exact fit: 1000
    // against 1001 gives 0, while 1000 against 1002 gives -1 and an overflow.
    if (client.cx > 0 && client.cy > 0 && page.cx > 0 && (across == 0 || down == 0))
        zoomStep = kZoomFitPage;  // the page fits exactly
    pageOverflow = across < 0 || down < 0;
    ScrollTo(scrollPosition);
    return down;
}

// The page size comes first, then the zoom, saved or current, and last the steps and centring,
// which read the zoom. With loadSavedZoom false the view keeps the zoom step it has.
void CDravikView::ReapplyPageLayout(CDravikDoc& doc, CMainFrame* frame, bool loadSavedZoom)
{
    // This view is laid out whether or not it is active yet.
    if (frame)
        frame->ShowRulers(true);
    SetScrollSizesFromPage(doc);
    Workspace* workspace = GetWorkspace();
    if (loadSavedZoom && workspace && workspace->m_SettingsStore)
        LoadZoomSettings(*workspace->m_SettingsStore);
    if (zoomStep == kZoomFitPage) {
        zoomMode = ZoomMode::FitToWindow;
        SetZoomStep(kZoomFitPage);
    } else {
        // A step outside the table leaves zoomLevel as it was, so a level that matches no table
        // entry survives and is not replaced.
        if (zoomStep >= 0 && zoomStep < static_cast<int>(std::size(kZoomSteps)))
            zoomLevel = static_cast<int16_t>(kZoomSteps[zoomStep]);
        SyncZoomStep();
        zoomMode = ZoomMode::Percentage;
        // A level of 150 gives a factor of 1.5. A level of 0 or less keeps the former factor.
        if (zoomLevel > 0)
            zoomFactor = std::clamp(zoomLevel / 100.0, kZoomMinFactor, kZoomMaxFactor);
    }
    UpdateScrollSteps();
    GetPageCenteringOffset(doc);
    InvalidateRect(nullptr, true);
}

LRESULT CDravikView::OnSizeMessage(WPARAM type, LPARAM size)
{
    // The message packs the width into the low word and the height into the high word; a height of
    // 0 makes OnSize return early.
    OnSize(static_cast<UINT>(type), LOWORD(size), HIWORD(size));
    return 0;
}

LRESULT CDravikView::OnHScrollMessage(WPARAM code, LPARAM)
{
    // The low word of the code holds the request and the high word the thumb position, which
    // counts for the two thumb requests alone. The other axis is passed on unchanged.
    const int32_t x = ViewSetupScrolledTo(LOWORD(code), scrollPosition.x, HIWORD(code), scrollLineStep.cx,
                                          scrollPageStep.cx, ScrollRange().cx);
    ScrollTo({x, scrollPosition.y});
    InvalidateRect(nullptr, true);
    return 0;
}

LRESULT CDravikView::OnVScrollMessage(WPARAM code, LPARAM)
{
    const int32_t y = ViewSetupScrolledTo(LOWORD(code), scrollPosition.y, HIWORD(code), scrollLineStep.cy,
                                          scrollPageStep.cy, ScrollRange().cy);
    ScrollTo({scrollPosition.x, y});
    InvalidateRect(nullptr, true);
    return 0;
}

int CDravikView::OnDragEnter(const DroppedData& data, unsigned, POINT)
{
    // Only the shell's files; the program's own objects never drop here.
    return !data.privateFormat && data.hasFileList ? kDropEffectCopy : kDropEffectNone;
}

int CDravikView::OnDragOver(const DroppedData& data, unsigned keyState, POINT point)
{
    // Neither the keys nor the point affect the answer, so it stays the same for the whole drag.
    return OnDragEnter(data, keyState, point);
}

bool CDravikView::OnDrop(const DroppedData& data, int, POINT)
{
    return InsertDroppedFiles(data);
}

std::vector<CString> CDravikView::DroppedFilePaths(const DroppedData& data)
{
    // Paths of any length are taken whole, never cut to a fixed buffer.
    std::vector<CString> paths;
    for (const CString& path : data.files) {
        // The split serves only to test for a file name. Paths without one are left out, and the
        // others are returned unaltered.
        const NameAndExtension parts = SplitFileExtension(WholeFileNamePart(path), kUpperExtension);
        if (!parts.name.empty())
            paths.push_back(path);
    }
    return paths;
}

// True means that the drop was taken, not that something was inserted: files that yield no image
// or logo are passed over and the rest still get their turn.
bool CDravikView::InsertDroppedFiles(const DroppedData& data)
{
    if (!data.hasFileList)
        return false;
    CDravikDoc* doc = GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return false;
    for (const CString& path : DroppedFilePaths(data)) {
        // Taken before the import changes the document, and once per file.
        SaveUndoSnapshot(*doc, true, true, false);
        inserted_image_record inserted;
        const bool placed = frame->PlaceImportedImage(*doc, this, path, inserted);
        if (inserted.kind == kViewSetupLogoKind && inserted.logo) {
            BeginPlacingLogo(*frame, inserted.logo);
            continue;
        }
        if (!inserted.image)
            continue;
        // A dropped image is fitted to the page, else placed by the user.
        if (!FitDroppedImageToPage(*doc, *inserted.image) && !placed)
            BeginPlacingImage(*frame, inserted.image);
    }
    return true;
}

// Returns false, with the image untouched, when the fitted picture is no larger than the page in
// both directions. Otherwise it crops and places the image and marks the document as modified.
bool CDravikView::FitDroppedImageToPage(CDravikDoc& doc, CFormImage& image)
{
    const SIZE page = DisplayedPageSize(doc);
    const ImageOnPage fit =
        FitImageToPage(image.pixelWidth, image.pixelHeight, image.xScale, image.yScale, image.resolution,
                       image.resolution, page.cx, page.cy, doc.XOriginOffset / 1000, doc.YOriginOffset / 1000, true);
    if (fit.widthDots <= page.cx && fit.heightDots <= page.cy)
        return false;
    // The page's share of the picture, centred; the crop is in pixels.
    const auto pixels = [](int32_t dots, int32_t pixelSize, int32_t dotSize) {
        // The crop arrives in dots and is scaled to pixels: 300 dots of a picture 4800 dots and
        // 2400 pixels wide become 150 pixels. The product is formed in 64 bits because it can
        // exceed 32, and a size of 0 gives no crop instead of a division by zero.
        return dotSize > 0 ? static_cast<int32_t>(static_cast<int64_t>(dots) * pixelSize / dotSize) : 0;
    };
    image.cropMargins = RECT{pixels(fit.crop[0], image.pixelWidth, fit.widthDots),
                             pixels(fit.crop[1], image.pixelHeight, fit.heightDots),
                             pixels(fit.crop[2], image.pixelWidth, fit.widthDots),
                             pixels(fit.crop[3], image.pixelHeight, fit.heightDots)};
    // The position is replaced but keeps the unit the image already had.
    image.xPos = value_unit::Resolved(fit.x, image.xPos.Unit());
    image.yPos = value_unit::Resolved(fit.y, image.yPos.Unit());
    // The bounds depend on the position and crop just set, so they are worked out after both.
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
    doc.SetModifiedFlag(true);
    return true;
}
