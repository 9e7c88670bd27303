/*
 * Checks how a raster image stores pixels, rows and palettes at each depth, and how it passes to a
 * device-independent bitmap and back. Create sets the size and the zeroed pixels that the other
 * calls work on, and the limits tested are those of the row, the palette and the bits handed in.
 * The bitmap tests build an image, turn it into a DIB and read that into a second image to
 * compare.
 */
#include "platform/imaging/RasterImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "ImageFixtures.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterDib.h"

namespace platform {
namespace {

// Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and so 12, and 9
// pixels of 1 bit take 2 bytes and so 4.
struct DepthCase {
  int bits;
  int width;
  int bytesPerLine;
  std::uint32_t value;  // a value that fills every bit of a pixel
  COLORREF colour;      // the colour that value shows
};

class RasterDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(RasterDepths, StoresEachPixelApartFromItsNeighbours) {
  const DepthCase c = GetParam();
  RasterImage image;
  ASSERT_EQ(image.Create(c.width, 3, c.bits), kImageSuccess);
  EXPECT_EQ(image.BytesPerLine(), c.bytesPerLine);
  image.SetPixelValue(1, 1, c.value);
  // Only (1, 1) was written, so the zeros elsewhere need both a clean mask in SetPixelValue and
  // pixels zeroed by Create.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < c.width; ++x)
      EXPECT_EQ(image.PixelValue(x, y), x == 1 && y == 1 ? c.value : 0u) << x << "," << y;
  EXPECT_EQ(image.PixelColour(1, 1), c.colour);
  // Row padding stays zero, so whole rows compare equal.
  for (int i = (c.width * c.bits + 7) / 8; i < c.bytesPerLine; ++i) EXPECT_EQ(image.Row(1)[i], 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllDepths, RasterDepths,
    ::testing::Values(DepthCase{1, 9, 4, 1, RGB(255, 255, 255)}, DepthCase{4, 3, 4, 15, RGB(255, 255, 255)},
                      DepthCase{8, 5, 8, 255, RGB(255, 255, 255)}, DepthCase{16, 3, 8, 0x7FFF, RGB(255, 255, 255)},
                      DepthCase{24, 3, 12, 0xFF8000, RGB(255, 128, 0)},
                      DepthCase{32, 2, 8, 0xFF102030, RGB(0x10, 0x20, 0x30)}));

TEST(RasterImage, RefusesBadSizesAndDepthsAndHugeHeadersBeforeAllocating) {
  RasterImage image;
  EXPECT_EQ(image.Create(0, 5, 8), kImageInvalidParameter);
  EXPECT_EQ(image.Create(5, 5, 2), kImageInvalidParameter);
  // A row would take 600,000 bytes and the image 120,000,000,000, far beyond 32 bits, so a size
  // computed in 32 bits would wrap and could pass.
  EXPECT_EQ(image.Create(200000, 200000, 24), kImageTooLarge);
  EXPECT_TRUE(image.IsEmpty());
}

TEST(RasterImage, RowCopiesNeverPassTheRowOrTheBuffer) {
  RasterImage image;
  ASSERT_EQ(image.Create(5, 2, 24), kImageSuccess);  // 15 bytes of pixels, 16 with padding
  std::vector<std::uint8_t> row(image.BytesPerLine(), 0xAB);
  ASSERT_TRUE(image.WriteRow(0, row));
  std::vector<std::uint8_t> small(7, 0);
  // ReadRow copies the shorter of the buffer and the row with its padding: 7 bytes here, 16 into
  // the larger buffer below.
  ASSERT_TRUE(image.ReadRow(0, small));
  EXPECT_EQ(small, std::vector<std::uint8_t>(7, 0xAB));
  std::vector<std::uint8_t> large(64, 0x11);
  ASSERT_TRUE(image.ReadRow(0, large));
  EXPECT_EQ(large[15], 0xAB);
  EXPECT_EQ(large[16], 0x11);  // nothing beyond the row was written
  EXPECT_FALSE(image.ReadRow(2, large));
  EXPECT_EQ(image.PixelValue(0, 1), 0u);  // the next row is untouched
}

TEST(RasterImage, PaletteCopiesStopAtThePalettesEnd) {
  RasterImage image;
  ASSERT_EQ(image.Create(2, 2, 1), kImageSuccess);
  const RGBQUAD colours[3] = {MakeQuad(RGB(1, 2, 3)), MakeQuad(RGB(4, 5, 6)), MakeQuad(RGB(7, 8, 9))};
  // One bit gives two entries, so from index 1 only the first of the three colours fits, and the
  // count returned is 1.
  EXPECT_EQ(image.PutColors(1, colours), 1);
  EXPECT_EQ(QuadColour(image.Palette()[1]), RGB(1, 2, 3));
  EXPECT_EQ(image.PutColors(2, colours), 0);
}

TEST(RasterDib, RoundTripsDepthPaletteResolutionAndRowOrder) {
  // The six pixels hold 0 to 5, all different, so rows read in the wrong order would show in
  // SameAs.
  RasterImage image = imaging_test::MakeRaster(3, 2, 4, [](int x, int y) { return x + 3 * y; });
  image.SetXResolution(300);
  image.SetYResolution(150);
  for (RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
    const DibImage dib = MakeDib(image, order);
    EXPECT_EQ(dib.Header().biHeight, order == RowOrder::BottomUp ? 2 : -2);
    EXPECT_EQ(dib.Header().biClrUsed, 16u);
    RasterImage back;
    ASSERT_EQ(RasterFromDib(*dib.Info(), dib.Bits(), back), kImageSuccess);
    EXPECT_TRUE(back.SameAs(image));
  }
}

TEST(RasterDib, RefusesBitsShorterThanTheRows) {
  const RasterImage image = imaging_test::MakeRaster(4, 4, 24, [](int, int) { return 0x123456; });
  const DibImage dib = MakeDib(image);
  // Four rows of 12 bytes make 48; one byte less must already be refused.
  std::span<const std::uint8_t> cut(dib.Bits().data(), dib.Bits().size() - 1);
  RasterImage back;
  EXPECT_EQ(RasterFromDib(*dib.Info(), cut, back), kImageInvalidParameter);
}

}  // namespace
}  // namespace platform
