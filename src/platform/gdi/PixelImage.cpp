/*
 * Keeps a picture as one row-major vector of 32-bit values and converts colours on the way in and
 * out. Access to a single pixel checks bounds, while the scans clip their ranges first and index
 * the vector directly. Colours are compared in stored form, so a value written through Bits()
 * matches only if its top byte is 0xFF.
 */
#include "platform/gdi/PixelImage.h"

#include <algorithm>

#include "platform/gdi/GdiConstants.h"

namespace platform {

PixelImage::PixelImage(int width, int height, COLORREF fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, ToArgb(fill)) {}

std::uint32_t PixelImage::ToArgb(COLORREF c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}

COLORREF PixelImage::ToColorRef(std::uint32_t argb) {
  return RGB(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
             static_cast<int>(argb & 0xFF));
}

COLORREF PixelImage::Pixel(int x, int y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  return ToColorRef(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void PixelImage::SetPixel(int x, int y, COLORREF colour) {
  if (Contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = ToArgb(colour);
}

void PixelImage::Fill(COLORREF colour) { std::fill(pixels_.begin(), pixels_.end(), ToArgb(colour)); }

int PixelImage::CountPixels(const CRect& area, COLORREF colour) const {
  const std::uint32_t want = ToArgb(colour);
  int count = 0;
  for (int y = std::max(0, area.top); y < std::min(height_, area.bottom); ++y) {
    for (int x = std::max(0, area.left); x < std::min(width_, area.right); ++x) {
      count += pixels_[static_cast<size_t>(y) * width_ + x] == want;
    }
  }
  return count;
}

CRect PixelImage::InkBox(COLORREF background) const {
  const std::uint32_t paper = ToArgb(background);
  // Starts inside out, so the first differing pixel sets all four edges: in a 10 by 10 image, one
  // at (3, 4) turns (10, 10, 0, 0) into (3, 4, 4, 5). With none the box stays inverted, counts as
  // empty and is returned as a plain CRect.
  CRect box(width_, height_, 0, 0);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (pixels_[static_cast<size_t>(y) * width_ + x] == paper) continue;
      box.SetRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                  std::max<int>(box.bottom, y + 1));
    }
  }
  return box.IsRectEmpty() ? CRect() : box;
}

}  // namespace platform
