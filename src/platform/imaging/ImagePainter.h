#pragma once

// Drawing rasters into device contexts (screen, memory bitmap or printer)
// and turning them into bitmap objects and back.

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/imaging/RasterImage.h"

namespace platform {

// The part `source` of the image (pixels) stretched into `destination`
// (logical units of the context) with a raster operation (SRCCOPY, SRCAND).
int PaintImage(CDC& dc, const RasterImage& image, const CRect& source, const CRect& destination, unsigned rop);
// The whole image.
int PaintImage(CDC& dc, const RasterImage& image, const CRect& destination, unsigned rop);

// A bitmap object holding the image's pixels.
int MakeBitmapFromImage(const RasterImage& image, CBitmap& bitmap);
// A 24-bit raster of a bitmap object's pixels.
int ImageFromBitmap(const CBitmap& bitmap, RasterImage& image);

}  // namespace platform
