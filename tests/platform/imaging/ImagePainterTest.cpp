/*
 * Checks drawing a raster onto a device context and exchanging pixels with bitmap objects. The
 * drawing test paints into a pixel buffer that it shares with the surface behind the context, then
 * reads single pixels from that buffer. The second test sends the same four-colour raster into a
 * bitmap and back.
 */
#include "platform/imaging/ImagePainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "ImageFixtures.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/imaging/ImageResult.h"

namespace platform {
namespace {

using imaging_test::MakeRaster;

// 2 x 2 palette image: red, green / blue, white.
RasterImage Quadrants() {
  // The value x + 2y numbers the pixels 0 to 3 in reading order, each with its own palette entry,
  // so a picture that is turned, mirrored or upside down is noticed.
  RasterImage image = MakeRaster(2, 2, 8, [](int x, int y) { return static_cast<std::uint32_t>(x + 2 * y); });
  const RGBQUAD colours[4] = {MakeQuad(RGB(255, 0, 0)), MakeQuad(RGB(0, 255, 0)), MakeQuad(RGB(0, 0, 255)),
                              MakeQuad(RGB(255, 255, 255))};
  image.PutColors(0, colours);
  return image;
}

TEST(PaintImage, StretchesTheImageIntoTheRectangleUpright) {
  // The buffer is shared and starts black, so the test can see what was drawn and also what was
  // left alone.
  auto pixels = std::make_shared<PixelImage>(20, 20, RGB(0, 0, 0));
  CDC dc(std::make_shared<PainterSurface>(pixels, 300, 300));
  // Two pixels stretched over ten make blocks of five, so columns 10 to 14 show the left half and
  // 15 to 19 the right. The points tested lie well inside their blocks.
  ASSERT_EQ(PaintImage(dc, Quadrants(), CRect(10, 10, 20, 20), SRCCOPY), kImageSuccess);
  EXPECT_EQ(pixels->Pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(pixels->Pixel(12, 12), RGB(255, 0, 0));
  EXPECT_EQ(pixels->Pixel(18, 12), RGB(0, 255, 0));
  EXPECT_EQ(pixels->Pixel(12, 18), RGB(0, 0, 255));

  // Part of the image: the bottom row only.
  ASSERT_EQ(PaintImage(dc, Quadrants(), CRect(0, 1, 2, 2), CRect(0, 0, 4, 2), SRCCOPY), kImageSuccess);
  EXPECT_EQ(pixels->Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(pixels->Pixel(3, 1), RGB(255, 255, 255));
}

TEST(PaintImage, BitmapObjectsCarryThePixelsBothWays) {
  CBitmap bitmap;
  ASSERT_EQ(MakeBitmapFromImage(Quadrants(), bitmap), kImageSuccess);
  RasterImage back;
  ASSERT_EQ(ImageFromBitmap(bitmap, back), kImageSuccess);
  // The 8-bit raster returns at 24 bits, so colours are compared and not indexes.
  EXPECT_EQ(back.BitsPerPixel(), 24);
  EXPECT_EQ(back.PixelColour(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(back.PixelColour(0, 1), RGB(0, 0, 255));
  CBitmap empty;
  // A bitmap object with nothing attached is refused as a bad parameter.
  EXPECT_EQ(ImageFromBitmap(empty, back), kImageInvalidParameter);
}

}  // namespace
}  // namespace platform
