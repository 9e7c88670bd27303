/*
 * Converts between rasters and device-independent bitmaps. MakeDib builds a header, puts the rows
 * in the asked order and hands all to a DibImage, which keeps the header and palette in one block
 * as BITMAPINFO expects. RasterFromDib goes the other way, accepting uncompressed bitmaps of
 * either row order.
 */
#include "platform/imaging/RasterDib.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/GdiConstants.h"
#include "platform/imaging/ImageResult.h"

namespace platform {

DibImage::DibImage(const BITMAPINFOHEADER& header, std::span<const RGBQUAD> palette,
                   std::vector<std::uint8_t> bits)
    : info_((sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max<size_t>(palette.size(), 1)) / 4, 0),
      bits_(std::move(bits)) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(info_.data());
  std::memcpy(bytes, &header, sizeof header);
  if (!palette.empty()) std::memcpy(bytes + sizeof header, palette.data(), palette.size_bytes());
}

int DotsPerInchFromPelsPerMeter(std::int32_t pelsPerMeter) {
  // An inch is 0.0254 metre; adding half the divisor rounds to nearest, so 11811 gives 300. The
  // 64-bit product cannot overflow.
  return static_cast<int>((static_cast<std::int64_t>(pelsPerMeter) * 254 + 5000) / 10000);
}

std::int32_t PelsPerMeterFromDotsPerInch(int dpi) {
  // The reverse, also rounded: 96 gives 3780.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(dpi) * 10000 + 127) / 254);
}

DibImage MakeDib(const RasterImage& image, RowOrder order) {
  BITMAPINFOHEADER header;
  header.biWidth = image.Width();
  // A negative height marks rows stored from the top down.
  header.biHeight = order == RowOrder::BottomUp ? image.Height() : -image.Height();
  header.biBitCount = static_cast<std::uint16_t>(image.BitsPerPixel());
  header.biCompression = BI_RGB;
  header.biXPelsPerMeter = PelsPerMeterFromDotsPerInch(image.XResolution());
  header.biYPelsPerMeter = PelsPerMeterFromDotsPerInch(image.YResolution());
  header.biClrUsed = static_cast<std::uint32_t>(image.PaletteSize());
  const size_t stride = static_cast<size_t>(image.BytesPerLine());
  std::vector<std::uint8_t> bits(image.Bits().begin(), image.Bits().end());
  if (order == RowOrder::BottomUp) {
    // Rows are read from the image, not from the copy being overwritten, so none is lost.
    for (int y = 0; y < image.Height(); ++y)
      std::memcpy(bits.data() + (image.Height() - 1 - y) * stride, image.Row(y), stride);
  }
  header.biSizeImage = static_cast<std::uint32_t>(bits.size());
  return DibImage(header, image.Palette(), std::move(bits));
}

int RasterFromDib(const BITMAPINFO& info, std::span<const std::uint8_t> bits, RasterImage& out) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  const int bitCount = h.biBitCount;
  if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 || !IsSupportedBitsPerPixel(bitCount))
    return kImageInvalidParameter;
  const bool bottomUp = h.biHeight > 0;
  const int height = bottomUp ? h.biHeight : -h.biHeight;
  RasterImage image;
  if (const int result = image.Create(h.biWidth, height, bitCount); result != kImageSuccess) return result;
  const size_t stride = static_cast<size_t>(image.BytesPerLine());
  // Source rows are taken at the raster's own line length, so the bits must be padded the same
  // way.
  if (bits.size() < stride * height) return kImageInvalidParameter;
  for (int y = 0; y < height; ++y)
    std::memcpy(image.Row(y), bits.data() + (bottomUp ? height - 1 - y : y) * stride, stride);
  if (bitCount <= 8) {
    // Zero means a full palette, 256 entries at 8 bits; a count of 16 replaces just the first
    // sixteen.
    const int used = h.biClrUsed ? std::min<int>(static_cast<int>(h.biClrUsed), image.PaletteSize())
                                 : image.PaletteSize();
    image.PutColors(0, std::span<const RGBQUAD>(info.bmiColors, static_cast<size_t>(used)));
  }
  image.SetXResolution(DotsPerInchFromPelsPerMeter(h.biXPelsPerMeter));
  image.SetYResolution(DotsPerInchFromPelsPerMeter(h.biYPelsPerMeter));
  out = std::move(image);
  return kImageSuccess;
}

}  // namespace platform
