/*
 * Allocates, copies and addresses uncompressed pixel rows for palette and direct-colour rasters.
 * Create sets size, depth, stride, palette and buffer together, and the row and pixel accessors
 * compute their addresses from those fields alone, so fields and buffer must always change as one.
 * Pixels travel as raw stored values through PixelValue and SetPixelValue, and ColourOfValue turns
 * such a value into a colour, through the palette up to 8 bits. Row, ReadRow, WriteRow and
 * PixelColour check their coordinates; PixelValue and SetPixelValue leave that to the caller.
 */
#include "platform/imaging/RasterImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gdi/GdiConstants.h"
#include "platform/imaging/ImageResult.h"

namespace platform {

namespace {

// Larger rasters are refused before allocation: a damaged header must not
// make us try to allocate gigabytes.
constexpr std::int64_t kMaxRasterBytes = std::int64_t{1} << 30;
// At 32 bits this side gives a stride of at most 1 MiB, so the byte count in Create stays far
// inside 64 bits.
constexpr int kMaxSide = 1 << 18;

// The position is the 4-bit pixel value: index 9, for example, shows pure red.
constexpr COLORREF kStandardColours[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

// Masks first, so callers may leave higher bits in v. Scales 0..31 to 0..255, rounding down: 31
// gives 255 and 16 gives 131.
int Expand5(std::uint32_t v) { return static_cast<int>((v & 31) * 255 / 31); }

}  // namespace

bool IsSupportedBitsPerPixel(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

RGBQUAD MakeQuad(COLORREF colour) {
  RGBQUAD q;
  q.rgbRed = static_cast<std::uint8_t>(GetRValue(colour));
  q.rgbGreen = static_cast<std::uint8_t>(GetGValue(colour));
  q.rgbBlue = static_cast<std::uint8_t>(GetBValue(colour));
  return q;
}

COLORREF QuadColour(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

std::vector<RGBQUAD> DefaultPalette(int bits) {
  std::vector<RGBQUAD> palette;
  if (bits == 1) {
    palette = {MakeQuad(RGB(0, 0, 0)), MakeQuad(RGB(255, 255, 255))};
  } else if (bits == 4) {
    for (COLORREF c : kStandardColours) palette.push_back(MakeQuad(c));
  } else if (bits == 8) {
    for (int i = 0; i < 256; ++i) palette.push_back(MakeQuad(RGB(i, i, i)));
  }
  return palette;
}

// Rounds the row up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, hence 8 words or 32
// bytes. The product is taken in 64 bits so that a large width cannot overflow before the
// division.
int RasterImage::BytesPerLineFor(int width, int bits) {
  return static_cast<int>(((static_cast<std::int64_t>(width) * bits + 31) / 32) * 4);
}

// A refused or failed call leaves the raster as it was, because the fields change only after both
// allocations have succeeded. A resolution set earlier is kept, while the transparent colour is
// cleared.
int RasterImage::Create(int width, int height, int bits) {
  if (width <= 0 || height <= 0 || !IsSupportedBitsPerPixel(bits)) return kImageInvalidParameter;
  if (width > kMaxSide || height > kMaxSide) return kImageTooLarge;
  const std::int64_t stride = BytesPerLineFor(width, bits);
  if (stride * height > kMaxRasterBytes) return kImageTooLarge;
  try {
    // Built in a local first: if this throws, the old palette and pixels are still in place.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(stride * height), 0);
    palette_ = DefaultPalette(bits);
    pixels_ = std::move(pixels);
  } catch (const std::bad_alloc&) {
    return kImageOutOfMemory;
  }
  width_ = width;
  height_ = height;
  bits_ = bits;
  stride_ = static_cast<int>(stride);
  transparent_.reset();
  return kImageSuccess;
}

// Works in a local raster and moves it in last, so the model may be this very object and a failure
// changes nothing. An empty model has depth 0, which Create refuses.
int RasterImage::CreateLike(const RasterImage& model, int width, int height) {
  RasterImage image;
  if (const int result = image.Create(width, height, model.bits_); result != kImageSuccess) return result;
  image.palette_ = model.palette_;
  image.xResolution_ = model.xResolution_;
  image.yResolution_ = model.yResolution_;
  image.transparent_ = model.transparent_;
  *this = std::move(image);
  return kImageSuccess;
}

// Assigning a fresh object also resets resolution, palette and transparent colour, so no field
// outlives the pixels.
void RasterImage::Free() { *this = RasterImage(); }

int RasterImage::GetColors(int first, std::span<RGBQUAD> out) const {
  // Also turns away rasters without a palette, whose size is 0.
  if (first < 0 || first >= PaletteSize()) return 0;
  const int count = std::min(static_cast<int>(out.size()), PaletteSize() - first);
  std::copy_n(palette_.begin() + first, count, out.begin());
  return count;
}

// Overwrites entries in place and never resizes the palette. With 256 entries, writing 10 from
// index 250 stores 6 and returns 6.
int RasterImage::PutColors(int first, std::span<const RGBQUAD> colours) {
  if (first < 0 || first >= PaletteSize()) return 0;
  const int count = std::min(static_cast<int>(colours.size()), PaletteSize() - first);
  std::copy_n(colours.begin(), count, palette_.begin() + first);
  return count;
}

// The pointer is good only until Create, CreateLike or Free replaces the buffer.
std::uint8_t* RasterImage::Row(int y) {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<size_t>(y) * stride_;
}

const std::uint8_t* RasterImage::Row(int y) const {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<size_t>(y) * stride_;
}

// A shorter buffer receives the start of the row; in a longer one the bytes past the stride stay
// untouched.
bool RasterImage::ReadRow(int y, std::span<std::uint8_t> out) const {
  const std::uint8_t* row = Row(y);
  if (!row) return false;
  std::memcpy(out.data(), row, std::min(out.size(), static_cast<size_t>(stride_)));
  return true;
}

// Input as long as the stride also sets the padding bytes, and SameAs compares those too.
bool RasterImage::WriteRow(int y, std::span<const std::uint8_t> in) {
  std::uint8_t* row = Row(y);
  if (!row) return false;
  std::memcpy(row, in.data(), std::min(in.size(), static_cast<size_t>(stride_)));
  return true;
}

std::uint32_t RasterImage::PixelValue(int x, int y) const {
  const std::uint8_t* row = pixels_.data() + static_cast<size_t>(y) * stride_;
  switch (bits_) {
    case 1:
      // The leftmost pixel sits in the highest bit: x = 10 reads byte 1, shifted right by 5.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      // Even x is the high half of the byte, odd x the low half.
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8:
      return row[x];
    case 16:
      return static_cast<std::uint32_t>(row[2 * x] | (row[2 * x + 1] << 8));
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    }
    case 32: {
      const std::uint8_t* p = row + 4 * x;
      // The top byte is widened to unsigned before its shift, since 128 or more shifted by 24 does
      // not fit a signed int.
      return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
             (static_cast<std::uint32_t>(p[3]) << 24);
    }
    default:
      return 0;
  }
}

// Mirrors the layout PixelValue reads. Surplus high bits of the value are dropped, and below 8
// bits the neighbours sharing the byte keep theirs.
void RasterImage::SetPixelValue(int x, int y, std::uint32_t value) {
  std::uint8_t* row = pixels_.data() + static_cast<size_t>(y) * stride_;
  switch (bits_) {
    case 1: {
      // For x = 10 the mask is 0x20, the bit PixelValue reaches with its shift by 5.
      const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>((value & 1) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
      break;
    }
    case 4: {
      std::uint8_t& b = row[x >> 1];
      b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F))
                  : static_cast<std::uint8_t>((b & 0x0F) | ((value & 0x0F) << 4));
      break;
    }
    case 8:
      row[x] = static_cast<std::uint8_t>(value);
      break;
    case 16:
      row[2 * x] = static_cast<std::uint8_t>(value);
      row[2 * x + 1] = static_cast<std::uint8_t>(value >> 8);
      break;
    case 24:
    case 32: {
      std::uint8_t* p = row + (bits_ / 8) * x;
      p[0] = static_cast<std::uint8_t>(value);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      p[2] = static_cast<std::uint8_t>(value >> 16);
      if (bits_ == 32) p[3] = static_cast<std::uint8_t>(value >> 24);
      break;
    }
    default:
      break;
  }
}

// An index past the palette gives black. At 16 bits, red is in bits 10 to 14, so 0x7C00 gives
// RGB(255, 0, 0); at 32 bits the fourth byte is ignored.
COLORREF RasterImage::ColourOfValue(std::uint32_t value) const {
  if (bits_ <= 8) return value < palette_.size() ? QuadColour(palette_[value]) : RGB(0, 0, 0);
  if (bits_ == 16) return RGB(Expand5(value >> 10), Expand5(value >> 5), Expand5(value));
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

COLORREF RasterImage::PixelColour(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return ColourOfValue(PixelValue(x, y));
}

bool RasterImage::SameAs(const RasterImage& other) const {
  // Only the colour bytes count; the fourth byte of an entry carries no colour and MakeQuad does
  // not set it.
  auto sameQuad = [](const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
  };
  // Whole buffers are compared, row padding included, but the transparent colour takes no part.
  return width_ == other.width_ && height_ == other.height_ && bits_ == other.bits_ &&
         xResolution_ == other.xResolution_ && yResolution_ == other.yResolution_ &&
         pixels_ == other.pixels_ &&
         std::equal(palette_.begin(), palette_.end(), other.palette_.begin(), other.palette_.end(), sameQuad);
}

}  // namespace platform
