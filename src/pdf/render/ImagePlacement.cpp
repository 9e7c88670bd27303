/*
 * Copies the placement settings of a form image into a plain record, then works out from it how
 * large the image is drawn, and aligns a rectangle inside a box, circle or rounded box.
 * ImagePlacementFieldsOf fills the record, and the size functions read only that record and the
 * holder it points to. PlaceRectInContainer takes the finished width and height, so a size must be
 * known before it is called. Nothing is kept between calls.
 */
#include "pdf/render/ImagePlacement.h"

#include "model/CImageSuper.h"
#include "model/CFormImage.h"
#include "core/MilliDotsToDots.h"
#include "model/PositionInContainer.h"
#include "units/Length.h"

namespace {

// The product is taken in 64 bits so that it cannot overflow, and 500 is added to round to
// nearest: 1001 at 500 gives 501000 / 1000 = 501.
int32_t PerMille(int32_t value, int32_t scale) { return static_cast<int32_t>((int64_t{value} * scale + 500) / 1000); }

int32_t AtResolution(int32_t pixels, int32_t resolution)
{
    // Zero counts as 300 dpi, which also keeps it out of the division below. Other values
    // truncate: 600 pixels at 200 dpi become 900 dots.
    if (resolution == 0 || resolution == 300)
        return pixels;
    return static_cast<int32_t>(int64_t{pixels} * 300 / resolution);
}

bool CornersCutInto(const ImageContainer& c)
{
    if (c.kind != kContainerCircle && c.kind != kContainerRoundedBox)
        return false;
    // The four corner cells always meet the curve; the edge and centre cells are held clear of it
    // only when `inset` is off.
    const bool corner = c.position == 0 || c.position == 2 || c.position == 6 || c.position == 8;
    return corner || !c.inset;
}

// Offset of an item of `size` in a span of `span` for column or row 0-2.
int32_t AlignedOffset(int cell, int32_t span, int32_t size, int32_t margin)
{
    // The margin counts only in the outer cells. With span 1000, size 200 and margin 30 the
    // offsets are 30, 400 and 770; an item wider than the span gets a negative centre offset.
    if (cell == 0)
        return margin;
    if (cell == 1)
        return (span - size) / 2;
    return span - size - margin;
}

}  // namespace

ImagePlacementFields ImagePlacementFieldsOf(const CFormImage& image)
{
    ImagePlacementFields f;
    f.displayName = image.fileName;
    f.printName = image.printFileName;
    f.printImage = !image.printFileName.empty();
    f.dataDriven = image.dataDriven != 0;
    f.defaultName = image.defaultImageName;
    f.pdfPage = image.pageNumber;
    f.pixelWidth = image.pixelWidth;
    f.pixelHeight = image.pixelHeight;
    f.resolution = static_cast<int16_t>(image.resolution);
    f.scaled = image.customScale != 0;
    f.xScale = image.xScale;
    f.yScale = image.yScale;
    f.fixedSize = image.fitToFrame != 0;
    f.box = {image.fitWidth, image.fitHeight};
    f.secondSize = {image.frameWidth, image.frameHeight};
    // A conditional image sized by hand (or drawn as an area) shows each
    // record's picture in that area, as the design view does.
    if (image.hasConditions && image.customScale && !image.fitToFrame && image.frameWidth != 0 &&
        image.frameHeight != 0) {
        // GetImageSizeDots tests `scaled` before `fixedSize`, so the flag must be cleared or the
        // box set here would be ignored.
        f.scaled = false;
        f.fixedSize = true;
        f.box = {image.frameWidth, image.frameHeight};
    }
    f.rotation = static_cast<int>(image.orientation & 3);
    f.freeAngle = image.rotationDegrees;
    f.flipH = image.mirrored != 0;
    f.flipV = image.flippedVertical != 0;
    f.brightness = static_cast<int16_t>(image.brightness);
    f.contrast = static_cast<int16_t>(image.contrast);
    f.sharpen = static_cast<int16_t>(image.sharpen);
    f.invert = image.invertColours != 0;
    f.crop = {image.cropMargins.left, image.cropMargins.top, image.cropMargins.right, image.cropMargins.bottom};
    f.fileSize = {image.pixelWidth, image.pixelHeight};
    // Borrowed pointer: the record must not be used after the image's holder is gone.
    f.holder = image.imageHolder.get();
    f.linkText = image.linkTarget;
    f.secondLinkText = image.linkFile;
    f.linkKind = static_cast<int>(image.linkKind);
    f.linkPage = static_cast<int32_t>(image.linkPage);
    f.outline = image.hasBookmark != 0;
    f.outlineTitle = image.bookmarkTitle;
    f.outlineLevel = static_cast<int16_t>(image.bookmarkLevel);
    f.outlineStyle = static_cast<int16_t>(image.bookmarkStyle);
    f.outlineColour = image.bookmarkColour;
    return f;
}

DotSize GetImageSizeDots(const ImagePlacementFields& image)
{
    if (image.scaled) {
        if (image.targetWidth > 0 && image.targetHeight > 0)
            return {PerMille(image.targetWidth, image.xScale), PerMille(image.targetHeight, image.yScale)};
        // On odd quarter turns the scales change places but the pixel sides do not: 400 x 200 with
        // xScale 500 and yScale 2000 gives 800 x 100.
        if (image.rotation == 1 || image.rotation == 3)
            return {PerMille(image.pixelWidth, image.yScale), PerMille(image.pixelHeight, image.xScale)};
        return {PerMille(image.pixelWidth, image.xScale), PerMille(image.pixelHeight, image.yScale)};
    }
    if (image.fixedSize) {
        // A box with one side at zero counts as unset and falls through to the second size, then
        // to an empty size.
        if (image.box.width != 0 && image.box.height != 0)
            return image.box;
        if (image.secondSize.width != 0 && image.secondSize.height != 0)
            return image.secondSize;
        return {};
    }
    return {AtResolution(image.pixelWidth, image.resolution), AtResolution(image.pixelHeight, image.resolution)};
}

DotSize GetImageFileSizeDots(const ImagePlacementFields& image)
{
    const CImageSuper* holder = image.holder;
    if (holder != nullptr && holder->XResolution() > 0 && holder->YResolution() > 0)
        return {holder->Width() * 300 / holder->XResolution(), holder->Height() * 300 / holder->YResolution()};
    return image.fileSize;
}

bool RotationNeedsTurn(int angle, int rotationCode)
{
    if (angle == 0)
        return false;
    // An angle that equals the quarter turn of the code is already covered: 90 with code 1 needs
    // no turn, 90 with code 0 does. The comparison is exact, so 450 is not taken for 90.
    switch (rotationCode) {
    case 0: return true;
    case 1: return angle != 90;
    case 2: return angle != 180;
    case 3: return angle != 270;
    default: return false;
    }
}

void PlaceRectInContainer(int32_t& x, int32_t& y, int32_t width, int32_t height, const ImageContainer& container)
{
    int32_t left = container.x, top = container.y;
    int32_t spanX = container.width, spanY = container.height;
    if (CornersCutInto(container)) {
        const int32_t radius = container.kind == kContainerCircle ? Length::FromDots(container.radius).MilliDots() : 0;
        const int32_t roundness =
            container.kind == kContainerRoundedBox ? Length::FromDots(container.width).MilliDots() : 0;
        // The inset is worked out in milli-dots and brought back to dots; only the measure
        // belonging to the container's kind is passed, the other is 0.
        const int32_t inset = MilliDotsToDots(InsetRectForRoundContainer(container.kind, radius, roundness));
        left += inset;
        top += inset;
        spanX -= 2 * inset;
        spanY -= 2 * inset;
    }
    // Out-of-range positions fall back to the top left cell. The remainder by 3 is the column and
    // the quotient the row, so 5 is right column, middle row.
    const int position = container.position >= 0 && container.position <= 8 ? container.position : 0;
    x = left + AlignedOffset(position % 3, spanX, width, container.marginX);
    y = top + AlignedOffset(position / 3, spanY, height, container.marginY);
}
