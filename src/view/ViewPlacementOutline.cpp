// An inserted logo, image or text follows the pointer as an outline until a
// click drops it there.

#include <algorithm>
#include <memory>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "view/CDravikView.h"
#include "view/RubberBandDrawing.h"

namespace {

constexpr int kPlacementOutlineLineWidth = 4;

// Empty means zero in both directions; a rectangle flat in only one direction still counts as an
// outline.
bool PlacementOutlineIsEmpty(const RECT& r) { return r.left == r.right && r.top == r.bottom; }

constexpr UINT kPlacementOutlinePlaceMessage = 59396;
constexpr int kPlacementOutlineMargin = 4;

constexpr platform::StringRow kPlacementOutlineStringsRows[] = {
    {kPlacementOutlinePlaceMessage, u"Move mouse to desired location to place object and click left mouse button"},
};
const platform::StringTableRows kPlacementOutlineStrings(kPlacementOutlineStringsRows);

// The placement mode's common start: the selection dropped, the object
// tracked; false when placing already or without an object.
bool PlacementOutlineStartPlacing(CDravikView& view, CMainFrame& frame, CObject* object, int kind)
{
    // Callers read the object's size only after this test has passed, which keeps a null object
    // from being dereferenced.
    if (view.editMode == EditMode::PlacingObject || !object)
        return false;
    {
        // The old selection is dropped while view.selectedObject still names it; the assignments
        // below replace it. The block ends the device context's life before the mode changes.
        const std::unique_ptr<CDC> dc = view.OpenClientDC();
        frame.SetStatusMessage(kPlacementOutlinePlaceMessage);
        view.mouseTracking.DeselectObject(*dc, view.selectedObject);
    }
    view.toolMode = KindNone;
    view.mouseTracking.previousEditMode = EditMode::Selection;
    view.editMode = EditMode::PlacingObject;
    view.tools.ResetToolState();
    view.selectedObject = object;
    view.trackedObject = object;
    view.selectedKind = kind;
    // An empty last outline makes the next TrackPlacementOutline call count as the first. The
    // caller sets placementOutline itself once this returns true.
    view.mouseTracking.lastPlacementOutline = {};
    return true;
}

}  // namespace

void ViewPlacementOutline::TrackPlacementOutline(CDC& dc, CDravikDoc& doc, POINT dots, SIZE page, bool final)
{
    // placementOutline holds the current place and size, lastPlacementOutline what is drawn on the
    // screen at the moment.
    RECT next = view_.mouseTracking.placementOutline;
    const bool first = PlacementOutlineIsEmpty(view_.mouseTracking.lastPlacementOutline);
    // The first call puts the outline's corner at the pointer; later ones
    // move it by the pointer's movement.
    const POINT delta =
        first ? POINT{dots.x - next.left, dots.y - next.top}
              : POINT{dots.x - view_.mouseTracking.lastTrackPoint.x, dots.y - view_.mouseTracking.lastTrackPoint.y};
    // Stored even when the call returns early below, so the next movement is measured from this
    // pointer position.
    view_.mouseTracking.lastTrackPoint = dots;
    // Worked example: an outline {0, 0, 104, 54} first tracked at (200, 100) becomes {200, 100,
    // 304, 154}; a move to (210, 95) then shifts it by (10, -5) to {210, 95, 314, 149}.
    next = {next.left + delta.x, next.top + delta.y, next.right + delta.x, next.bottom + delta.y};
    POINT corner{next.left, next.top};
    if (view_.mouseTracking.KeepPointOnPageDots(doc, corner, kPlacementOutlineLineWidth, page.cx, page.cy)) {
        // Right and bottom take the same correction as the corner, so the outline is moved back
        // onto the page and not resized.
        next = {corner.x, corner.y, next.right + corner.x - next.left, next.bottom + corner.y - next.top};
        next.left = std::max<int32_t>(next.left, 0);
        next.top = std::max<int32_t>(next.top, 0);
    }
    const bool same = next.left == view_.mouseTracking.lastPlacementOutline.left &&
                      next.top == view_.mouseTracking.lastPlacementOutline.top &&
                      next.right == view_.mouseTracking.lastPlacementOutline.right &&
                      next.bottom == view_.mouseTracking.lastPlacementOutline.bottom;
    // An unchanged outline needs no redraw. The first call must still draw one and the final call
    // must still erase one.
    if (same && !final && !first)
        return;
    // Drawing the last outline a second time removes it, so this rectangle has to be exactly the
    // one drawn before.
    if (!first)
        view_.rubberBands.DrawRubberBandRect(dc, doc, view_.mouseTracking.lastPlacementOutline);
    if (!final)
        view_.rubberBands.DrawRubberBandRect(dc, doc, next);
    view_.mouseTracking.placementOutline = next;
    // After the final call nothing is on the screen, and the empty rectangle says so to the next
    // placement.
    view_.mouseTracking.lastPlacementOutline = final ? RECT{} : next;
}

void ViewPlacementOutline::DropPlacedObject(CDC& dc, CDravikDoc& doc, POINT dots)
{
    const SIZE page = view_.mouseTracking.TrackingPageExtent(doc);
    // Must run before the corner is read: it moves placementOutline to the click, applies the page
    // limits and erases the outline.
    TrackPlacementOutline(dc, doc, dots, page, true);
    const POINT corner{view_.mouseTracking.placementOutline.left, view_.mouseTracking.placementOutline.top};
    // The object keeps its own turn: the form keeps no quarter turns apart
    // from its page orientation.
    if (IsPictureKind(view_.selectedKind) && view_.selectedObject) {
        auto& image = *static_cast<CFormImage*>(view_.selectedObject);
        // The position is stored before the bounds are calculated, because they have to follow the
        // new place.
        StoreResolvedDots(image.xPos, corner.x);
        StoreResolvedDots(image.yPos, corner.y);
        image.CalcBounds(doc);
        image.NormalizeBounds(doc);
    } else if (IsLogoObjectKind(view_.selectedKind) && view_.selectedObject) {
        // Logos land at the click too, not only images.
        auto& logo = *static_cast<CFormLogo*>(view_.selectedObject);
        StoreResolvedDots(logo.xPos, corner.x);
        StoreResolvedDots(logo.yPos, corner.y);
        logo.CalcBounds(doc);
        logo.NormalizeBounds(doc);
    }
    doc.SetModifiedFlag(true);
    view_.selection.SelectObjectWithFeedback(dc, doc, view_.selectedObject);
    view_.InvalidateRect(nullptr, true);
}

void ViewPlacementOutline::BeginPlacingLogo(CMainFrame& frame, CFormLogo* logo)
{
    // A null logo is refused here, so its size can be read below.
    if (!PlacementOutlineStartPlacing(view_, frame, logo, KindLogo))
        return;
    // The outline starts at the origin with only its size meaningful; the first tracking call
    // moves it to the pointer.
    view_.mouseTracking.placementOutline = {0, 0, logo->logoWidth + kPlacementOutlineMargin,
                                            logo->logoHeight + kPlacementOutlineMargin};
}

void ViewPlacementOutline::BeginPlacingImage(CMainFrame& frame, CFormImage* image)
{
    if (!PlacementOutlineStartPlacing(view_, frame, image, KindImage))
        return;
    // A drawn frame or a picture from a data field keeps its frame's size.
    int32_t width = image->frameWidth;
    int32_t height = image->frameHeight;
    if (!image->fitToFrame && !image->dataDriven) {
        const CFormImage::PixelScale scale = image->GetPixelScale();
        // The scale counts in ten-thousandths, and adding 5000 rounds to the nearest dot: 301 at a
        // scale of 5000 is 1510000 / 10000 = 151.
        width = (image->frameWidth * scale.x + 5000) / 10000;
        height = (image->frameHeight * scale.y + 5000) / 10000;
    }
    view_.mouseTracking.placementOutline = {0, 0, width + kPlacementOutlineMargin, height + kPlacementOutlineMargin};
}

void ViewPlacementOutline::BeginPlacingText(CMainFrame& frame, CFormText* text, int32_t width, int32_t height)
{
    if (!PlacementOutlineStartPlacing(view_, frame, text, KindText))
        return;
    // The caller supplies the text's size; a width of 200 gives an outline 204 wide with the
    // margin.
    view_.mouseTracking.placementOutline = {0, 0, width + kPlacementOutlineMargin, height + kPlacementOutlineMargin};
}
