/*
 * Lays out a complete BMP in memory: a 14-byte file header, the info header with its palette, then
 * the bottom-up pixel rows. The header and pixels are copied from a DIB made of the image.
 */
#include "platform/imaging/BmpEncoder.h"

#include <cstring>

#include "platform/imaging/RasterDib.h"

namespace platform {

namespace {

void PutLE(std::vector<std::uint8_t>& out, size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const RasterImage& image) {
  const DibImage dib = MakeDib(image, RowOrder::BottomUp);
  const size_t infoSize = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * image.PaletteSize();
  // With 256 palette entries the pixels start at 14 + 40 + 1024 = 1078.
  const size_t offset = 14 + infoSize;
  // The zero fill also supplies the reserved header bytes 6 to 9.
  std::vector<std::uint8_t> out(offset + dib.Bits().size(), 0);
  out[0] = 'B';
  out[1] = 'M';
  PutLE(out, 2, static_cast<std::uint32_t>(out.size()), 4);
  PutLE(out, 10, static_cast<std::uint32_t>(offset), 4);
  std::memcpy(out.data() + 14, dib.Info(), infoSize);
  std::memcpy(out.data() + offset, dib.Bits().data(), dib.Bits().size());
  return out;
}

}  // namespace platform
