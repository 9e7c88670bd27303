// Rubber bands of images: handles that keep the aspect ratio or resize
// about the centre line, moves that may leave the page for images larger
// than it, and new scales taken when a handle drag ends.

#include <algorithm>
#include <cmath>

#include "model/MeasurementValues.h"
#include "model/CFormBox.h"
#include "model/CImageSuper.h"
#include "model/CFormImage.h"
#include "model/ObjectBounds.h"
#include "view/RubberBandDrawing.h"

namespace {

// An image fitted to its frame keeps that frame: the image keeps no
// fixed-frame flag of its own.
bool RubberBandImageFixedFrame(const CFormImage& image)
{
    return image.fitToFrame != 0 && image.frameWidth != 0 && image.frameHeight != 0;
}

// The flag by itself is not enough: an image with an empty condition list counts as having no
// rules.
bool RubberBandImageRuleBased(const CFormImage& image)
{
    return image.hasConditions && !image.conditions.IsEmpty();
}

// The ratio is kept for the image's own setting, a fixed frame, a held Alt key or a rule-based
// image, and also for a background image that has a file name.
bool RubberBandImageKeepsAspect(const CFormImage& image, bool altHeld)
{
    if (image.keepAspect || RubberBandImageFixedFrame(image) || altHeld || RubberBandImageRuleBased(image))
        return true;
    if (image.inBackground)
        return RubberBandImageRuleBased(image) ? !image.imageName.empty() : !image.fileName.empty();
    return false;
}

// Corner grips count too: for all of these the width leads and the height is derived from it,
// while Top and Bottom work the other way round.
bool RubberBandMovesVerticalEdge(RubberBandGrip mode) { return mode == RubberBandGrip::Left || mode == RubberBandGrip::Right || (IsCornerGrip(mode)); }

// The scale (per mille) that shows `pixels` over `dots`; without pixels
// the scale of the resolution.
uint16_t RubberBandImageScale(int32_t dots, int32_t pixels, int32_t dpi)
{
    // The result is 1000 at 300 dpi and 500 at 600 dpi; a resolution of 0 or less also gives 1000.
    if (pixels <= 0)
        return static_cast<uint16_t>(dpi > 0 ? 300000 / dpi : 1000);
    // For example, 400 pixels over 600 dots give 1500. The product is formed in 64 bits, and the
    // clamp keeps the scale from becoming 0 or wrapping in 16 bits.
    return static_cast<uint16_t>(std::clamp<int64_t>(int64_t{dots} * 1000 / pixels, 1, UINT16_MAX));
}

SIZE RubberBandImagePixels(const CFormImage& image)
{
    // The size of a loaded image takes the place of the one stored in the object.
    SIZE pixels{image.pixelWidth, image.pixelHeight};
    if (image.imageHolder)
        pixels = {image.imageHolder->Width(), image.imageHolder->Height()};
    return pixels;
}

}  // namespace

// Both wider and taller than the page.
bool ExceedsPageSize(const CDravikDoc& doc, int32_t width, int32_t height)
{
    return width > doc.PageSetup.pageWidthDots && height > doc.PageSetup.pageHeightDots;
}

int ViewRubberBands::TrackImageRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish,
                                          RubberBandGrip mode, bool handleResize)
{
    auto* image = static_cast<CFormImage*>(view_.trackedObject);
    if (!image)
        return 0;
    // The Alt key is read on each call, so pressing or releasing it during a drag switches the
    // ratio lock from that step on.
    const bool keepAspect = RubberBandImageKeepsAspect(*image, view_.mouseTracking.altDown);
    const bool fixedFrame = RubberBandImageFixedFrame(*image);
    RECT old = image->objectRect;
    // A fixed frame takes its size from the frame fields and just its corner from objectRect. The
    // steps below write both, so this rebuilds the outline last drawn.
    if (fixedFrame) {
        old.right = old.left + image->frameWidth;
        old.bottom = old.top + image->frameHeight;
    }
    // The ratio is taken once, while none is stored, and reused by later steps, so rounding in the
    // drawn rectangles does not add up. The height test avoids a division by zero.
    if (keepAspect && handleResize && image->aspectRatio == 0.0f && old.bottom != old.top)
        image->aspectRatio = static_cast<float>(old.right - old.left) / static_cast<float>(old.bottom - old.top);
    // A ratio of 0 means that width and height are free of each other in the code below.
    const double ratio = keepAspect ? image->aspectRatio : 0.0;

    if (finish) {
        if (RubberBandRectHasExtent(old))
            DrawRubberBandRect(dc, doc, old);
        const int32_t width = old.right - old.left;
        const int32_t height = old.bottom - old.top;
        if (handleResize && !fixedFrame) {
            const SIZE natural = image->GetScaledPixelSize();
            // A frame within 2 dots of the natural size in both directions leaves the scales and
            // customScale untouched.
            if (std::abs(width - natural.cx) > 2 || std::abs(height - natural.cy) > 2) {
                const SIZE pixels = RubberBandImagePixels(*image);
                // Every image takes the scales of the drawn frame.
                image->xScale = RubberBandImageScale(width, pixels.cx, image->resolution);
                image->yScale = RubberBandImageScale(height, pixels.cy, image->resolution);
                image->customScale = 1;
                // With Ctrl held the opposite edges have moved as well, so both coordinates are
                // stored; 3 combines the bits for left (1) and top (2).
                if (view_.mouseTracking.ctrlDown)
                    image->SetPositionFromRect({old.left, old.top}, 3);
            }
        }
        if (fixedFrame) {
            const int32_t oldFrameWidth = image->frameWidth;
            CFormBox* box = FindBoxNear(doc, ResolveValueUnit(doc, image->frameX), ResolveValueUnit(doc, image->frameY),
                                        image->frameWidth, image->frameHeight, false);
            // A box found at the frame's place takes the new size. Otherwise a background or
            // rule-based image takes it into its own frame and fit fields.
            if (box) {
                if (keepAspect && oldFrameWidth != 0)
                    StoreResolvedDots(box->height,
                                      static_cast<int32_t>(int64_t{image->frameHeight} * width / oldFrameWidth));
                StoreResolvedDots(box->width, width);
                box->CalcBounds(doc);
                box->NormalizeBounds(doc, false);
            } else if (image->inBackground || RubberBandImageRuleBased(*image)) {
                image->frameHeight = static_cast<uint16_t>(height);
                image->fitHeight = static_cast<uint16_t>(height);
                image->fitWidth = static_cast<uint16_t>(width);
            }
            image->frameWidth = image->fitWidth;
        }
        view_.statusUpdates.ShowObjectGeometry(doc, KindImage, image);
        return 1;
    }

    const POINT p = RubberBandDots(pointer);
    RECT next = old;
    if (mode == RubberBandGrip::Move) {
        POINT first{old.left, old.top};
        POINT far{old.right, old.bottom};
        // Such an image cannot be held inside the page, so it bypasses RubberBandMoveCorners and
        // follows the raw pointer, not the `pointer` argument.
        if (ExceedsPageSize(doc, old.right - old.left, old.bottom - old.top)) {
            const POINT delta = RubberBandMoveDelta(view_, RubberBandDots(view_.mouseTracking.rawPointer));
            first = {first.x + delta.x, first.y + delta.y};
            far = {far.x + delta.x, far.y + delta.y};
        } else {
            RubberBandMoveCorners(view_, doc, first, far, RubberBandMoveDelta(view_, p), image->borderThickness,
                                  pageExtent);
        }
        next = {first.x, first.y, far.x, far.y};
    } else if (mode == RubberBandGrip::NewCorner || mode == RubberBandGrip::BottomRight) {
        next.right = p.x;
        next.bottom = p.y;
        // A handle drag that would leave no area is refused, and the last outline stays on the
        // screen. Placing has no such check.
        if (mode == RubberBandGrip::BottomRight && (next.right <= next.left || next.bottom <= next.top))
            return 0;
        // The pointer's y is replaced by a height from the ratio. Adding half the ratio rounds to
        // the nearest dot: width 100 at ratio 1.5 gives 100.75 / 1.5, so 67 and not 66.
        if (ratio != 0.0)
            next.bottom = next.top + static_cast<int32_t>((next.right - next.left + ratio / 2) / ratio);
    } else if (IsHandleGrip(mode)) {
        next = RubberBandHandleRect(old, mode, p);
        if (view_.mouseTracking.ctrlDown) {
            // The opposite edge moves the other way: the image keeps its centre line.
            const RECT moved = next;
            // With edges at 100 and 200, dragging the left one to 90 puts the right one at 210.
            // The tests read the copy, as an edge adjusted here would otherwise look dragged and
            // set off its own counterpart.
            if (moved.left != old.left)
                next.right = old.right - (moved.left - old.left);
            if (moved.right != old.right)
                next.left = old.left - (moved.right - old.right);
            if (moved.top != old.top)
                next.bottom = old.bottom - (moved.top - old.top);
            if (moved.bottom != old.bottom)
                next.top = old.top - (moved.bottom - old.bottom);
        }
        // This runs after the Ctrl step and keeps the left and top found so far; the bottom or the
        // right edge gives way.
        if (ratio != 0.0) {
            if (RubberBandMovesVerticalEdge(mode))
                next.bottom = next.top + static_cast<int32_t>((next.right - next.left + ratio / 2) / ratio);
            else
                next.right = next.left + static_cast<int32_t>((next.bottom - next.top) * ratio);
        }
        // Mirroring can cross the edges: with 100 to 200 and Ctrl held, a left edge at 160 puts
        // the right one at 140. That step is refused before anything is drawn or stored.
        if (next.right <= next.left || next.bottom <= next.top)
            return 0;
    } else {
        return 0;
    }
    if (RubberBandSameRect(next, old))
        return 0;
    // The flag holds for one step: it is used up here, and the next step erases as usual.
    if (view_.mouseTracking.skipNextErase)
        view_.mouseTracking.skipNextErase = false;
    else if (!(mode == RubberBandGrip::Move && view_.mouseTracking.copyDragging) && RubberBandRectHasExtent(old))
        DrawRubberBandRect(dc, doc, old);
    image->objectRect = next;
    if (fixedFrame) {
        // The frame fields must follow the drawn outline, because the next call rebuilds the old
        // rectangle from them and would otherwise erase the wrong one.
        image->frameWidth = image->fitWidth = static_cast<uint16_t>(next.right - next.left);
        image->frameHeight = image->fitHeight = static_cast<uint16_t>(next.bottom - next.top);
    }
    // Bit 1 stands for the left and bit 2 for the top, so a coordinate that did not change keeps
    // its stored value. Moving straight down passes 2.
    const int which = (next.left != old.left ? 1 : 0) | (next.top != old.top ? 2 : 0);
    if (which)
        image->SetPositionFromRect({next.left, next.top}, which);
    DrawRubberBandRect(dc, doc, next);
    if (mode == RubberBandGrip::Move)
        view_.statusUpdates.ShowObjectGeometry(doc, KindImage, image);
    view_.planes.ShowAlignmentGuides(dc, doc, next);
    return 1;
}
