/*
 * Passes rasters to the drawing layer as DIBs and copies bitmap objects back into rasters.
 * Painting and bitmap creation both go through DrawableDib, which settles the depth first; the
 * whole-image overload only supplies the source rectangle. The way back reads pixel by pixel and
 * yields 24 bits whatever the bitmap held.
 */
#include "platform/imaging/ImagePainter.h"

#include "platform/gdi/GdiConstants.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterDib.h"

namespace platform {

namespace {

// Bitmaps of 16 bits are not drawn by every backend: they go as 24.
DibImage DrawableDib(const RasterImage& image) {
  if (image.BitsPerPixel() != 16) return MakeDib(image);
  // The image is const, so the widening works on a copy; other depths are spared that copy.
  RasterImage wide = image;
  ChangeBitsPerPixel(wide, 24);
  return MakeDib(wide);
}

}  // namespace

int PaintImage(CDC& dc, const RasterImage& image, const CRect& source, const CRect& destination, unsigned rop) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  const DibImage dib = DrawableDib(image);
  // Bottom-up rows: the source's y counts from the bottom row.
  const int ySource = image.Height() - source.bottom;
  // For an image 100 rows high and a source from 10 to 30, ySource is 70: row 29, the last one
  // wanted, lies 70 rows above the bottom row.
  const int rows = dc.StretchDIBits(destination.left, destination.top, destination.Width(), destination.Height(),
                                    source.left, ySource, source.Width(), source.Height(), dib.Bits().data(),
                                    dib.Info(), DIB_RGB_COLORS, rop);
  return rows > 0 ? kImageSuccess : kImageInvalidParameter;
}

int PaintImage(CDC& dc, const RasterImage& image, const CRect& destination, unsigned rop) {
  return PaintImage(dc, image, CRect(0, 0, image.Width(), image.Height()), destination, rop);
}

int MakeBitmapFromImage(const RasterImage& image, CBitmap& bitmap) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  const DibImage dib = DrawableDib(image);
  return bitmap.CreateFromDib(*dib.Info(), dib.Bits().data()) ? kImageSuccess : kImageOutOfMemory;
}

int ImageFromBitmap(const CBitmap& bitmap, RasterImage& image) {
  const auto& pixels = bitmap.Pixels();
  if (!pixels || pixels->IsEmpty()) return kImageInvalidParameter;
  RasterImage result;
  if (const int code = result.Create(pixels->Width(), pixels->Height(), 24); code != kImageSuccess) return code;
  for (int y = 0; y < pixels->Height(); ++y)
    for (int x = 0; x < pixels->Width(); ++x) {
      const COLORREF c = pixels->Pixel(x, y);
      // COLORREF keeps red in its lowest byte, the raster value keeps blue there: RGB(255, 128, 0)
      // is 0x0080FF and is stored as 0xFF8000.
      result.SetPixelValue(x, y, static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)));
    }
  image = std::move(result);
  return kImageSuccess;
}

}  // namespace platform
