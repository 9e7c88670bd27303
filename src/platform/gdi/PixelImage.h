#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"

namespace platform {

// Pixels in memory, 32 bits each as 0xFFRRGGBB, rows top-down without padding.
// The raster backend draws into it; bitmaps, patterns and tests read it.
class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, COLORREF fill = RGB(0, 0, 0));

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // CLR_INVALID outside the image.
  COLORREF Pixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF colour);
  void Fill(COLORREF colour);

  // Pixels of a colour inside a rectangle (clipped to the image).
  int CountPixels(const CRect& area, COLORREF colour) const;
  // Bounding box of the pixels that differ from a background colour; empty when none.
  CRect InkBox(COLORREF background) const;

  std::uint32_t* Bits() { return pixels_.data(); }
  const std::uint32_t* Bits() const { return pixels_.data(); }
  int BytesPerLine() const { return width_ * 4; }

  static std::uint32_t ToArgb(COLORREF colour);
  static COLORREF ToColorRef(std::uint32_t argb);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
