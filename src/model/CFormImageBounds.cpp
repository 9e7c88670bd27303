/*
 * Works out how large an image is in dots, at 300 dots to the inch, and where it lies. CalcBounds
 * sets objectRect from one of three sources: the box for a fitted image, the holder or frame for
 * one with conditions, and otherwise the scaled pixels. That last case builds on GetPixelScale,
 * which turns the holder's resolution into dots per pixel, and on ScaleToDots, which applies the
 * user's scale. NormalizeBounds works on the resulting objectRect, so CalcBounds has to come
 * first. The drawing code uses the same two scale helpers.
 */
#include "model/CFormImage.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/ObjectBounds.h"
#include "core/MilliDotsToDots.h"

namespace {

constexpr int32_t kUnitScale = 10000;       // 1/10,000 dot per picture pixel
// 300 dots per inch times kUnitScale. Divided by a resolution of 600 it gives 5000, half a dot per
// pixel.
constexpr int32_t kDotsPerInchScaled = 3000000;
constexpr int32_t kOutline = 2;             // dots around the picture

int32_t OrDefault(int32_t resolution) { return resolution == 0 ? 300 : resolution; }

}  // namespace

// Without conditions or a data field, the holder's resolution decides. At 600 by 300 the result is
// x 5000, y 10000 and resolution 300, the smaller of the two; keepAspect then sets y to 5000 as
// well. In the other cases one pixel is one dot and only the image's own resolution is reported.
CFormImage::PixelScale CFormImage::GetPixelScale() const
{
    PixelScale scale{kUnitScale, kUnitScale, OrDefault(resolution)};
    if (hasConditions || dataDriven || !imageHolder)
        return scale;
    const int32_t xResolution = imageHolder->XResolution();
    const int32_t yResolution = imageHolder->YResolution();
    if (xResolution != 0) {
        scale.resolution = xResolution;
        scale.x = kDotsPerInchScaled / xResolution;
    }
    if (yResolution != 0) {
        scale.y = kDotsPerInchScaled / yResolution;
        scale.resolution = std::min(scale.resolution, yResolution);
    }
    scale.resolution = OrDefault(scale.resolution);
    if (fitToFrame)
        scale.x = scale.y = kUnitScale;
    if (keepAspect)
        scale.y = scale.x;
    return scale;
}

// Changes x and y in place: they come in as dots per pixel in 1/10,000 and leave multiplied by r /
// 300 and by the scale. With r 600, x 5000 and xScale 1000 the result is 6000 * 500 / 300 = 10000.
// The product is formed in 64 bits because it can exceed 32.
void CFormImage::ScaleToDots(int32_t r, int32_t& x, int32_t& y) const
{
    const auto one = [r](int32_t value, int32_t perMille) {
        return static_cast<int32_t>(((int64_t{r} * perMille + 50) / 100 * ((int64_t{value} + 5) / 10) + 150) / 300);
    };
    x = one(x, xScale);
    y = one(y, yScale);
}

SIZE CFormImage::GetScaledPixelSize() const
{
    SIZE size{pixelWidth, pixelHeight};
    if (imageHolder)
        size = SIZE{imageHolder->Width(), imageHolder->Height()};
    // A scale of 0 means not scaled. Otherwise 640 pixels at 500 become 320.
    if (xScale != 0)
        size.cx = static_cast<int32_t>((int64_t{xScale} * size.cx + 500) / 1000);
    if (yScale != 0)
        size.cy = static_cast<int32_t>((int64_t{yScale} * size.cy + 500) / 1000);
    return size;
}

void CFormImage::CalcBounds(CDravikDoc& doc)
{
    const int32_t left = ResolveValueUnitDots(doc, xPos);
    const int32_t top = ResolveValueUnitDots(doc, yPos);
    // A quarter turn swaps the stored pixel and frame sizes only; fitWidth and fitHeight are taken
    // as they are.
    const bool turned = orientation == 1 || orientation == 3;
    const SIZE pixels = turned ? SIZE{pixelHeight, pixelWidth} : SIZE{pixelWidth, pixelHeight};
    const SIZE frame = turned ? SIZE{frameHeight, frameWidth} : SIZE{frameWidth, frameHeight};
    const bool holderSized = imageHolder && imageHolder->Width() > 0 && imageHolder->Height() > 0;
    SIZE size{};
    if (fitToFrame) {
        // Each axis falls back by itself, so the width may come from the box and the height from
        // the frame.
        size.cx = fitWidth != 0 ? fitWidth : frame.cx != 0 ? frame.cx : pixels.cx;
        size.cy = fitHeight != 0 ? fitHeight : frame.cy != 0 ? frame.cy : pixels.cy;
    } else if (hasConditions) {
        if (!customScale && holderSized) {
            if (xScale == 1000 && yScale == 1000 && imageHolder->XResolution() > 0 && imageHolder->YResolution() > 0)
                size = SIZE{imageHolder->Width() * 300 / imageHolder->XResolution(),
                            imageHolder->Height() * 300 / imageHolder->YResolution()};
            else
                size = frame;
        } else if (frame.cx != 0 && frame.cy > 0) {
            size = frame;
        } else if (resolution > 0) {
            // Converts pixels to dots, rounded: 101 pixels at 600 give 30600 / 600 = 51.
            size = SIZE{(pixels.cx * 300 + resolution / 2) / resolution, (pixels.cy * 300 + resolution / 2) / resolution};
        } else {
            size = pixels;
        }
    } else {
        PixelScale scale = GetPixelScale();
        SIZE source{pixelWidth, pixelHeight};
        if (imageHolder) {
            int32_t o = imageHolder->XResolution();
            if (o == 0)
                o = dataDriven ? 300 : scale.resolution;
            if (dataDriven) {
                // Full scale at a resolution of 300 gives 10000, one dot per pixel; at 600 it
                // gives 5000.
                scale.x = xScale * 3000 / o;
                scale.y = yScale * 3000 / o;
            } else {
                ScaleToDots(o, scale.x, scale.y);
            }
            source = SIZE{imageHolder->Width(), imageHolder->Height()};
        }
        size.cx = static_cast<int32_t>((int64_t{source.cx} * scale.x + 5000) / kUnitScale);
        size.cy = static_cast<int32_t>((int64_t{source.cy} * scale.y + 5000) / kUnitScale);
    }
    objectRect = RECT{left, top, left + size.cx, top + size.cy};
}

int CFormImage::NormalizeBounds(CDravikDoc& doc)
{
    return NormalizeOutlinedBounds(doc, gridNumber, objectRect, displayRect, kOutline);
}

// Unlike objectRect, this rectangle already includes the grid origin, so callers must not add it
// again.
RECT CFormImage::GetBoxFrameRect(CDravikDoc& doc) const
{
    const int32_t left = ResolveValueUnitDots(doc, frameSizeX) + doc.GridOriginDotsX;
    const int32_t top = ResolveValueUnitDots(doc, frameSizeY) + doc.GridOriginDotsY;
    return RECT{left, top, left + fitWidth, top + fitHeight};
}
