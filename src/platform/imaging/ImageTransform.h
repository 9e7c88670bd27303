#pragma once

// Geometry of rasters: flip, mirror, turns, resizing and cropping. Palette
// rasters keep their indexes (nearest pixel); deeper rasters may be
// resampled. Every function returns an image result and leaves the image
// unchanged on failure.

#include "platform/gdi/Geometry.h"
#include "platform/imaging/RasterImage.h"

namespace platform {

// Rotation options: grow the raster to hold the whole turned image (else it
// keeps its size and corners are cut), and resample deeper rasters.
inline constexpr int kRotateResize = 0x1;
inline constexpr int kRotateResample = 0x2;

enum class ResizeMethod { NearestPixel, Resample };

// Top row becomes bottom row.
int FlipImage(RasterImage& image);
// Left column becomes right column.
int MirrorImage(RasterImage& image);
// Hundredths of a degree, positive clockwise. Quarter and half turns move
// pixels exactly (a quarter turn exchanges the resolutions too); other
// angles fill uncovered pixels with `fill` (the nearest palette entry for
// palette rasters).
int RotateImage(RasterImage& image, int hundredths, int options, COLORREF fill);
// Palette rasters always take the nearest pixel.
int ResizeImage(RasterImage& image, int width, int height, ResizeMethod method = ResizeMethod::Resample);
// The part of the image inside the rectangle, which must overlap it.
int CropImage(RasterImage& image, const CRect& area);

}  // namespace platform
