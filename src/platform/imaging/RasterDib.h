#pragma once

// Rasters as device-independent bitmaps (the form drawing code and bitmap
// objects take) and back.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/Dib.h"
#include "platform/imaging/RasterImage.h"

namespace platform {

enum class RowOrder { TopDown, BottomUp };

// The header with its colour table, followed by the rows.
class DibImage {
 public:
  DibImage() = default;
  DibImage(const BITMAPINFOHEADER& header, std::span<const RGBQUAD> palette, std::vector<std::uint8_t> bits);

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info_.data()); }
  const BITMAPINFOHEADER& Header() const { return Info()->bmiHeader; }
  const RGBQUAD* Colours() const { return Info()->bmiColors; }
  const std::vector<std::uint8_t>& Bits() const { return bits_; }

 private:
  std::vector<std::uint32_t> info_;  // words keep the header aligned
  std::vector<std::uint8_t> bits_;
};

// Bottom-up (positive height) or top-down (negative height) bitmap of the
// raster's own depth, palette and resolution.
DibImage MakeDib(const RasterImage& image, RowOrder order = RowOrder::BottomUp);

// A raster from a bitmap of 1, 4, 8, 16, 24 or 32 bits without compression.
// `bits` must hold every row; an image result otherwise.
int RasterFromDib(const BITMAPINFO& info, std::span<const std::uint8_t> bits, RasterImage& out);

int DotsPerInchFromPelsPerMeter(std::int32_t pelsPerMeter);
std::int32_t PelsPerMeterFromDotsPerInch(int dpi);

}  // namespace platform
