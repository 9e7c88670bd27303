/*
 * Checks the image saver by writing rasters to memory or files, looking at chosen header bytes and
 * reading the result back through the loader. The run-length and fax encoders are also called
 * directly, the first to compare exact codes and the second to check that it refuses deep rasters.
 * Lossless formats must return each pixel unchanged, while JPEG is only compared by size at two
 * qualities.
 */
#include "platform/imaging/ImageSaver.h"

#include <gtest/gtest.h>

#include <array>

#include "ImageFixtures.h"
#include "platform/imaging/BmpRleEncoder.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/TiffCcittWriter.h"
#include "platform/imaging/TiffDirectory.h"

namespace platform {
namespace {

using imaging_test::MakeRaster;

TEST(ImageSaver, WritesBmpAtTheAskedDepthWithItsPalette) {
  // Five columns do not fill a byte at 1 bit, so the padding of each row is tested too.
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
  // The largest factor is 63 x 4 = 252, so each channel stays within its byte. The pattern in blue
  // adds the fine detail on which the quality setting has a clear effect.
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
  // The largest value is 0x0C1014, so no channel carries into the next. Neighbouring pixels differ
  // by only a few levels, which a lossy coder would not keep exactly.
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
  // Some of these, GIF and PDF among them, can be loaded but not saved, so a format constant alone
  // does not promise a writer.
  for (int format : {kFormatGif, kFormatPcx, kFormatEps, kFormatPdf, kFormatWmf})
    EXPECT_EQ(SaveImageMemory(image, format, {}, bytes), kImageFormatNotSupported) << format;
  EXPECT_EQ(SaveImageFile(image, u"/nonexistent-folder/x.bmp", kFormatBmp), kImageFileWriteError);
  // An empty raster is refused even for a format that has a writer.
  EXPECT_EQ(SaveImageMemory(RasterImage(), kFormatBmp, {}, bytes), kImageInvalidParameter);
}

TEST(ImageSaver, RunLengthBmpKeepsEveryPixelAndCodesRunsAndLiterals) {
  // Exact codes of one row: a run of three, then four different pixels.
  const RasterImage row = MakeRaster(7, 1, 8, [](int x, int) { return std::array<std::uint32_t, 7>{5, 5, 5, 1, 2, 3, 7}[x]; });
  // The codes read as a run of 3 of value 5, then a zero and the count 4 before four literal
  // pixels, then 0 1 for the end of the picture. Four literal bytes already end on a word, so none
  // is added.
  EXPECT_EQ(EncodeRle8Rows(row), (std::vector<std::uint8_t>{3, 5, 0, 4, 1, 2, 3, 7, 0, 1}));
  // Four bits: an odd literal stretch ends on a word, a lone pair alternates.
  const RasterImage nibbles = MakeRaster(8, 1, 4, [](int x, int) { return std::array<std::uint32_t, 8>{1, 2, 3, 9, 9, 9, 4, 5}[x]; });
  // After a zero, the counts 0, 1 and 2 have other meanings, so a literal stretch needs at least
  // three pixels. 1 2 3 is packed as 0x12 0x30 with an empty half byte, the three nines are a run,
  // and the last two pixels become a run of 2 that alternates between 4 and 5.
  EXPECT_EQ(EncodeRle4Rows(nibbles), (std::vector<std::uint8_t>{0, 3, 0x12, 0x30, 3, 0x99, 2, 0x45, 0, 1}));

  // Whole files: long runs past 255, literal stretches of every parity, and
  // odd widths, read back by an independent reader.
  for (int bits : {4, 8}) {
    const int colours = bits == 4 ? 16 : 256;
    // A run's count is one byte, so the first row of 301 equal pixels must be split, for instance
    // into 255 and 46.
    const RasterImage image = MakeRaster(301, 5, bits, [colours](int x, int y) {
      if (y == 0) return 3u;                                              // one long run
      if (y == 1) return static_cast<std::uint32_t>(x % colours);        // all literal
      if (y == 2) return static_cast<std::uint32_t>(x / 7 % colours);    // runs of seven
      if (y == 3) return static_cast<std::uint32_t>((x * x / 5) % colours);
      return static_cast<std::uint32_t>(x % 2 ? 1 : (x / 2) % colours);  // alternating pairs
    });
    std::vector<std::uint8_t> rle, plain;
    ASSERT_EQ(SaveImageMemory(image, kFormatBmpRle, {}, rle), kImageSuccess);
    ASSERT_EQ(SaveImageMemory(image, kFormatBmp, {}, plain), kImageSuccess);
    // In the BMP header 1 stands for 8-bit run-length coding, 2 for 4-bit and 0 for none.
    EXPECT_EQ(rle[30], bits == 8 ? 1 : 2) << "compression of the header";
    EXPECT_EQ(plain[30], 0);
    EXPECT_LT(rle.size(), plain.size() * 2);
    RasterImage back;
    ASSERT_EQ(LoadImageMemory(rle, u".bmp", {}, back), kImageSuccess) << bits;
    ASSERT_EQ(back.Width(), image.Width());
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        ASSERT_EQ(back.PixelColour(x, y), image.PixelColour(x, y)) << bits << " bits at " << x << "," << y;
  }
  // Other depths have no run-length form: written plain.
  std::vector<std::uint8_t> deep;
  // Asking for run lengths at 24 bits is not an error. The save succeeds, and the header says the
  // pixels are uncompressed.
  ASSERT_EQ(SaveImageMemory(MakeRaster(3, 3, 24, [](int, int) { return 0x102030u; }), kFormatBmpRle, {}, deep), kImageSuccess);
  EXPECT_EQ(deep[30], 0);
}

TEST(ImageSaver, OneBitTiffIsCcittGroup4AndReadsBack) {
  // Rows that use every coding mode: white and black runs past 2,560 and
  // past 1,728, fine patterns (vertical and pass modes), and empty rows.
  const int width = 2700;
  // Gives the intended picture, with true for black, and is used both to build the raster and to
  // judge what is read back. The eight patterns come round three times in the 24 rows.
  const auto black = [](int x, int y) {
    switch (y % 8) {
    case 0: return false;
    case 1: return x >= 50 && x < 2050;
    // Both ends lie one pixel inside those of the row above, the small shift that the vertical
    // codes describe.
    case 2: return x >= 51 && x < 2049;
    case 3: return (x / 3 + y) % 2 == 0;
    case 4: return x % 97 < 5 || x > 2690;
    case 5: return (x * 7 + y * 13) % 11 < 4;
    case 6: return x < 2;
    default: return x % 200 == 0;
    }
  };
  // Draws the same picture twice with the meaning of the two indexes exchanged. An encoder that
  // took 1 for black without looking at the palette would give a negative in one of the rounds.
  for (bool darkIsOne : {true, false}) {
    RasterImage image = MakeRaster(width, 24, 1, [&](int x, int y) { return black(x, y) == darkIsOne ? 1u : 0u; });
    const RGBQUAD light{255, 255, 255, 0};
    const RGBQUAD dark{0, 0, 0, 0};
    // The palette follows the index choice above: when 1 means black, entry 0 is light and entry 1
    // dark, and otherwise the reverse.
    const RGBQUAD palette[] = {darkIsOne ? light : dark, darkIsOne ? dark : light};
    image.PutColors(0, palette);
    image.SetXResolution(300);
    image.SetYResolution(300);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(SaveImageMemory(image, kFormatTiffCcittG4, {}, bytes), kImageSuccess);
    const auto directory = TiffDirectory::Read(bytes);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->Tag(0, 259), 4u) << "group 4 compression";
    EXPECT_EQ(directory->Resolution(0, false), 300);
    // The limit is the size of the bare pixels, 337 x 24 = 8,088 bytes, so the coding has to save
    // space even with the tags included.
    EXPECT_LT(bytes.size(), static_cast<size_t>(width / 8 * 24));
    RasterImage back;
    ASSERT_EQ(LoadImageMemory(bytes, u".tif", {}, back), kImageSuccess);
    ASSERT_EQ(back.Width(), width);
    ASSERT_EQ(back.Height(), 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(back.PixelColour(x, y) == RGB(0, 0, 0), black(x, y)) << darkIsOne << " at " << x << "," << y;
  }
  // Deeper images cannot be fax coded.
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(EncodeTiffCcittGroup4(MakeRaster(2, 2, 8, [](int, int) { return 0u; }), bytes), kImageInvalidParameter);
}

}  // namespace
}  // namespace platform
