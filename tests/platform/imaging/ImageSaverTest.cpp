#include "platform/imaging/ImageSaver.h"

#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"

namespace platform {
namespace {

using imaging_test::MakeRaster;

TEST(ImageSaver, WritesBmpAtTheAskedDepthWithItsPalette) {
  const RasterImage image = MakeRaster(5, 2, 24, [](int x, int) { return x < 2 ? 0x000000u : 0xFFFFFFu; });
  for (int bits : {1, 4, 8, 24}) {
    ImageSaveOptions options;
    options.bitsPerPixel = bits;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(SaveImageMemory(image, kFormatBmp, options, bytes), kImageSuccess);
    // The header's own count of bits, then the pixels read back.
    EXPECT_EQ(bytes[28], bits);
    RasterImage back;
    ASSERT_EQ(LoadImageMemory(bytes, u".bmp", {}, back), kImageSuccess);
    EXPECT_EQ(back.BitsPerPixel(), bits);
    EXPECT_EQ(back.PixelColour(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(back.PixelColour(4, 0), RGB(255, 255, 255));
  }
}

TEST(ImageSaver, JpegQualityChangesTheSize) {
  const RasterImage image = MakeRaster(64, 64, 24, [](int x, int y) { return static_cast<std::uint32_t>(x * 4 << 16 | y * 4 << 8 | (x ^ y) * 4); });
  std::vector<std::uint8_t> low, high;
  ImageSaveOptions options;
  options.jpegQuality = 10;
  ASSERT_EQ(SaveImageMemory(image, kFormatJpeg, options, low), kImageSuccess);
  options.jpegQuality = 95;
  ASSERT_EQ(SaveImageMemory(image, kFormatJpeg, options, high), kImageSuccess);
  EXPECT_LT(low.size(), high.size());
}

TEST(ImageSaver, PageCacheFormatIsLossless) {
  imaging_test::ScratchFolder folder;
  const RasterImage image = MakeRaster(7, 3, 24, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10203 + y * 0x30201); });
  ASSERT_EQ(SaveImageFile(image, folder.Path("pageP3.cmp"), kFormatCmp), kImageSuccess);
  RasterImage back;
  ASSERT_EQ(LoadImageFile(folder.Path("pageP3.cmp"), {}, back), kImageSuccess);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.PixelColour(x, y), image.PixelColour(x, y));
}

TEST(ImageSaver, RefusesFormatsWithoutAWriterAndUnwritableFolders) {
  const RasterImage image = MakeRaster(2, 2, 8, [](int, int) { return 1u; });
  std::vector<std::uint8_t> bytes;
  for (int format : {kFormatGif, kFormatPcx, kFormatEps, kFormatPdf, kFormatWmf})
    EXPECT_EQ(SaveImageMemory(image, format, {}, bytes), kImageFormatNotSupported) << format;
  EXPECT_EQ(SaveImageFile(image, u"/nonexistent-folder/x.bmp", kFormatBmp), kImageFileWriteError);
  EXPECT_EQ(SaveImageMemory(RasterImage(), kFormatBmp, {}, bytes), kImageInvalidParameter);
}

}  // namespace
}  // namespace platform
