/*
 * Converts between packed bitmap rows and a top-down pixel image. Reading checks the header first,
 * then resolves each pixel through the palette or from its colour bytes, and gives up on the first
 * bad index. Writing produces uncompressed bottom-up rows and a matching header. Both directions
 * share DibStride, so they agree on row padding.
 */
#include "platform/gdi/DibPixels.h"

#include <cstring>

#include "platform/gdi/GdiConstants.h"

namespace platform {

// Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16
// bytes.
int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

std::optional<PixelImage> PixelsFromDib(const BITMAPINFO& info, const void* bits) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  const int bitCount = h.biBitCount;
  if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 || !bits) return std::nullopt;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return std::nullopt;
  const int width = h.biWidth;
  const bool bottomUp = h.biHeight > 0;
  const int height = bottomUp ? h.biHeight : -h.biHeight;
  const int stride = DibStride(width, bitCount);
  // A zero count means a full palette, such as 16 entries at 4 bits.
  const int paletteSize = bitCount <= 8 ? (h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << bitCount) : 0;
  const auto* rows = static_cast<const std::uint8_t*>(bits);
  const RGBQUAD* palette = info.bmiColors;  // entries follow the header

  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // Bottom-up bitmaps store the last image row first, so y 0 reads the final stored row.
    const std::uint8_t* row = rows + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
    for (int x = 0; x < width; ++x) {
      COLORREF colour = 0;
      if (bitCount <= 8) {
        int index = 0;
        if (bitCount == 8) index = row[x];
        // The left pixel of each pair sits in the high four bits.
        if (bitCount == 4) index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
        if (bitCount == 1) index = (row[x / 8] >> (7 - x % 8)) & 1;
        if (index >= paletteSize) return std::nullopt;
        const RGBQUAD& q = palette[index];
        colour = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
      } else {
        const std::uint8_t* p = row + x * (bitCount / 8);
        // Bytes are stored blue, green, red; a fourth byte is ignored.
        colour = RGB(p[2], p[1], p[0]);
      }
      image.SetPixel(x, y, colour);
    }
  }
  return image;
}

std::vector<std::uint8_t> DibFromPixels(const PixelImage& image, int bitCount, BITMAPINFOHEADER& header) {
  if (bitCount != 32) bitCount = 24;
  const int stride = DibStride(image.Width(), bitCount);
  // Starting from zeros leaves the padding and the fourth byte of 32-bit pixels at 0.
  std::vector<std::uint8_t> rows(static_cast<size_t>(stride) * image.Height(), 0);
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* row = rows.data() + static_cast<size_t>(image.Height() - 1 - y) * stride;
    for (int x = 0; x < image.Width(); ++x) {
      const COLORREF c = image.Pixel(x, y);
      std::uint8_t* p = row + x * (bitCount / 8);
      p[0] = static_cast<std::uint8_t>(GetBValue(c));
      p[1] = static_cast<std::uint8_t>(GetGValue(c));
      p[2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  }
  header = BITMAPINFOHEADER{};
  header.biWidth = image.Width();
  header.biHeight = image.Height();
  header.biBitCount = static_cast<std::uint16_t>(bitCount);
  header.biSizeImage = static_cast<std::uint32_t>(rows.size());
  return rows;
}

}  // namespace platform
