/*
 * Checks that packed DIB rows decode into a PixelImage and that an image written out as rows reads
 * back in the same colours. The first two tests edit one header in place and decode again through
 * the same pointer, so fields that are not reassigned carry over into the next case. The last test
 * goes from image to rows and back.
 */
#include "platform/gdi/DibPixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A header and room for a palette of up to 16 entries.
struct SmallDib {
  BITMAPINFOHEADER header;
  RGBQUAD palette[16];
};

TEST(DibPixels, DecodesPaletteAndTrueColourRowsBottomUp) {
  SmallDib info{};
  info.header.biWidth = 3;
  info.header.biHeight = 2;  // bottom-up: the first row in memory is the last one
  info.palette[0] = {0, 0, 0, 0};
  info.palette[1] = {0, 0, 255, 0};     // red
  info.palette[2] = {255, 0, 0, 0};     // blue
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);

  info.header.biBitCount = 1;
  info.header.biClrUsed = 2;
  // Each row is padded to four bytes and the leftmost pixel is the top bit. The first row, 101, is
  // y = 1 and reads red, black, red; the second, 010, puts red at x = 1 of y = 0.
  const std::uint8_t oneBit[8] = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};
  auto image = PixelsFromDib(*bmi, oneBit);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 1), RGB(255, 0, 0));
  EXPECT_EQ(image->Pixel(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(image->Pixel(2, 1), RGB(255, 0, 0));
  EXPECT_EQ(image->Pixel(1, 0), RGB(255, 0, 0));

  info.header.biBitCount = 4;
  info.header.biClrUsed = 3;
  // The high half of a byte is the left pixel: 0x12, 0x00 gives indices 1, 2, 0 for y = 1, and
  // 0x21, 0x20 gives 2, 1, 2 for y = 0.
  const std::uint8_t fourBit[8] = {0x12, 0x00, 0, 0, 0x21, 0x20, 0, 0};
  image = PixelsFromDib(*bmi, fourBit);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(image->Pixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(image->Pixel(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(image->Pixel(0, 1), RGB(255, 0, 0));

  info.header.biBitCount = 8;
  const std::uint8_t eightBit[8] = {2, 2, 2, 0, 1, 0, 1, 0};
  image = PixelsFromDib(*bmi, eightBit);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(image->Pixel(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(image->Pixel(2, 1), RGB(0, 0, 255));

  info.header.biBitCount = 24;
  info.header.biHeight = -2;  // top-down
  // Three 24-bit pixels take 9 bytes, which padding to a multiple of four turns into a stride of
  // 12.
  std::vector<std::uint8_t> rows(2 * DibStride(3, 24), 0);
  rows[0] = 10; rows[1] = 20; rows[2] = 30;  // blue, green, red of the top-left pixel
  image = PixelsFromDib(*bmi, rows.data());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), RGB(30, 20, 10));

  info.header.biBitCount = 32;
  std::vector<std::uint8_t> wide(2 * 3 * 4, 0);
  wide[4 * 4 + 2] = 200;  // second row, second pixel, red
  image = PixelsFromDib(*bmi, wide.data());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(1, 1), RGB(200, 0, 0));
}

TEST(DibPixels, RefusesWhatItCannotRead) {
  SmallDib info{};
  info.header.biWidth = 2;
  info.header.biHeight = 1;
  info.header.biBitCount = 8;
  info.header.biClrUsed = 2;
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);
  // Index 5 lies past the two colours that biClrUsed declares, although the palette array itself
  // has room for 16.
  const std::uint8_t outOfPalette[4] = {0, 5, 0, 0};
  EXPECT_FALSE(PixelsFromDib(*bmi, outOfPalette));
  info.header.biBitCount = 16;
  EXPECT_FALSE(PixelsFromDib(*bmi, outOfPalette));
  info.header.biBitCount = 8;
  info.header.biCompression = 1;
  EXPECT_FALSE(PixelsFromDib(*bmi, outOfPalette));
}

TEST(DibPixels, WritesWhatItReads) {
  PixelImage image(3, 2, RGB(1, 2, 3));
  image.SetPixel(2, 0, RGB(250, 100, 50));
  BITMAPINFOHEADER header;
  const auto rows = DibFromPixels(image, 24, header);
  EXPECT_EQ(header.biHeight, 2);
  SmallDib info{};
  // 24-bit pixels carry their own colours, so the header is enough and the palette can stay zero.
  info.header = header;
  const auto back = PixelsFromDib(*reinterpret_cast<const BITMAPINFO*>(&info), rows.data());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixel(2, 0), RGB(250, 100, 50));
  EXPECT_EQ(back->Pixel(0, 1), RGB(1, 2, 3));
}

}  // namespace
}  // namespace platform
