#pragma once

// A raster in memory: 1, 4, 8 (with a palette), 16 (5-5-5), 24 or 32 bits
// per pixel, rows top-down, each padded to 4 bytes as device-independent
// bitmaps keep them, colours stored blue, green, red (and a fourth byte at
// 32 bits). Resolution in dots per inch; 0 when the file gave none.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/Dib.h"
#include "platform/gdi/Geometry.h"

namespace platform {

class RasterImage {
 public:
  RasterImage() = default;

  // A zero-filled raster. Palette rasters start with black and white (1 bit),
  // the 16 standard colours (4 bits) or a grey ramp from black (8 bits).
  // Returns an image result: invalid size or depth, too large, out of memory.
  int Create(int width, int height, int bitsPerPixel);
  // A zero-filled raster of another's depth, palette, resolution and
  // transparent colour, at a new size.
  int CreateLike(const RasterImage& model, int width, int height);
  void Free();

  bool IsEmpty() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bits_; }
  int BytesPerLine() const { return stride_; }
  static int BytesPerLineFor(int width, int bitsPerPixel);

  int XResolution() const { return xResolution_; }
  int YResolution() const { return yResolution_; }
  void SetXResolution(int dpi) { xResolution_ = dpi; }
  void SetYResolution(int dpi) { yResolution_ = dpi; }

  // 2 to the power of the depth for palette rasters, else 0.
  int PaletteSize() const { return static_cast<int>(palette_.size()); }
  const std::vector<RGBQUAD>& Palette() const { return palette_; }
  // Copies entries from `first` on; returns how many (the palette's end cuts).
  int GetColors(int first, std::span<RGBQUAD> out) const;
  int PutColors(int first, std::span<const RGBQUAD> colours);

  // Row y from the top; null outside the raster.
  std::uint8_t* Row(int y);
  const std::uint8_t* Row(int y) const;
  // Copies at most one row's bytes; false outside the raster.
  bool ReadRow(int y, std::span<std::uint8_t> out) const;
  bool WriteRow(int y, std::span<const std::uint8_t> in);
  std::span<std::uint8_t> Bits() { return pixels_; }
  std::span<const std::uint8_t> Bits() const { return pixels_; }

  // The stored value: palette index, 5-5-5 word, or 0xRRGGBB (0xAARRGGBB at
  // 32 bits). Callers keep x and y inside the raster.
  std::uint32_t PixelValue(int x, int y) const;
  void SetPixelValue(int x, int y, std::uint32_t value);
  // The colour shown, through the palette; CLR_INVALID outside the raster.
  COLORREF PixelColour(int x, int y) const;
  // The colour of a stored value.
  COLORREF ColourOfValue(std::uint32_t value) const;

  // A colour the file marks as transparent (paint modes use it).
  const std::optional<COLORREF>& TransparentColour() const { return transparent_; }
  void SetTransparentColour(std::optional<COLORREF> colour) { transparent_ = colour; }

  // Same size, depth, resolution, palette and pixels.
  bool SameAs(const RasterImage& other) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int bits_ = 0;
  int stride_ = 0;
  int xResolution_ = 0;
  int yResolution_ = 0;
  std::vector<RGBQUAD> palette_;
  std::vector<std::uint8_t> pixels_;
  std::optional<COLORREF> transparent_;
};

bool IsSupportedBitsPerPixel(int bitsPerPixel);
RGBQUAD MakeQuad(COLORREF colour);
COLORREF QuadColour(const RGBQUAD& quad);
// The palette a new raster of that depth starts with (empty above 8 bits).
std::vector<RGBQUAD> DefaultPalette(int bitsPerPixel);

}  // namespace platform
