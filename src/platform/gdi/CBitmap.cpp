/*
 * Builds bitmap objects from raw rows, from a device-independent bitmap or blank, and reports
 * their size and layout. Each creator fills a new image and only then replaces pixels_ and
 * bitsPerPixel_, so a refused call leaves the earlier bitmap as it was. bitsPerPixel_ records a
 * nominal depth: it decides IsMonochrome and the row size GetBitmap reports.
 */
#include "platform/gdi/CBitmap.h"

#include "platform/gdi/DibPixels.h"

bool CBitmap::CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1) return false;
  if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  auto image = std::make_shared<platform::PixelImage>(width, height);
  if (bits) {
    const auto* bytes = static_cast<const std::uint8_t*>(bits);
    // Row size in bytes, rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16
    // = 2 words, 4 bytes.
    const int stride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = bytes + static_cast<size_t>(y) * stride;
      for (int x = 0; x < width; ++x) {
        COLORREF c = 0;
        if (bitsPerPixel == 1) {
          // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
          c = (row[x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        } else if (bitsPerPixel == 8) {
          c = RGB(row[x], row[x], row[x]);
        } else {
          // Bytes lie blue, green, red; the fourth byte of a 32-bit pixel is not read.
          const std::uint8_t* p = row + x * (bitsPerPixel / 8);
          c = RGB(p[2], p[1], p[0]);
        }
        image->SetPixel(x, y, c);
      }
    }
  }
  pixels_ = std::move(image);
  bitsPerPixel_ = static_cast<int>(bitsPerPixel);
  MarkCreated();
  return true;
}

bool CBitmap::CreateCompatibleBitmap(CDC* /*dc*/, int width, int height) {
  // Every context here is 32 bits deep, so the context adds nothing.
  if (width <= 0 || height <= 0) return false;
  pixels_ = std::make_shared<platform::PixelImage>(width, height);
  bitsPerPixel_ = 32;
  MarkCreated();
  return true;
}

bool CBitmap::CreateFromDib(const BITMAPINFO& info, const void* bits) {
  auto image = platform::PixelsFromDib(info, bits);
  if (!image) return false;
  pixels_ = std::make_shared<platform::PixelImage>(std::move(*image));
  // Only the 1-bit depth is kept, since a pattern brush made from such a bitmap takes its colours
  // from the context.
  bitsPerPixel_ = info.bmiHeader.biBitCount == 1 ? 1 : 32;
  MarkCreated();
  return true;
}

int CBitmap::GetBitmap(BITMAP* out) const {
  if (!out || !pixels_) return 0;
  *out = BITMAP{};
  out->bmWidth = pixels_->Width();
  out->bmHeight = pixels_->Height();
  out->bmBitsPixel = static_cast<std::uint16_t>(bitsPerPixel_);
  out->bmWidthBytes = ((pixels_->Width() * bitsPerPixel_ + 15) / 16) * 2;
  return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const { return pixels_ ? CSize(pixels_->Width(), pixels_->Height()) : CSize(); }
