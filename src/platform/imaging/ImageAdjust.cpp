/*
 * Adjusts colours in two ways. Inversion, brightness, contrast and gamma depend on one channel
 * value at a time, so MakeTable works their rule out for the 256 values and ApplyTable looks the
 * results up. Sharpening depends on neighbouring pixels, so it reads from a copy and stores its
 * results through StoredValue.
 */
#include "platform/imaging/ImageAdjust.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/imaging/ImageResult.h"
#include "platform/imaging/PaletteMatcher.h"

namespace platform {

namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

// Rounds to nearest before clamping: 127.5 gives 128 and -3.2 gives 0.
std::uint8_t Clamp255(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

int ClampAmount(int amount) { return std::clamp(amount, -1000, 1000); }

// The same table applied to red, green and blue of every colour.
int ApplyTable(RasterImage& image, const ChannelTable& table) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  // Changing the entries recolours the pixels that use them, so the pixels themselves are left
  // alone.
  if (image.PaletteSize() > 0) {
    std::vector<RGBQUAD> palette = image.Palette();
    for (RGBQUAD& q : palette) {
      q.rgbRed = table[q.rgbRed];
      q.rgbGreen = table[q.rgbGreen];
      q.rgbBlue = table[q.rgbBlue];
    }
    image.PutColors(0, palette);
    return kImageSuccess;
  }
  const int bits = image.BitsPerPixel();
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* row = image.Row(y);
    if (bits == 16) {
      for (int x = 0; x < image.Width(); ++x) {
        // The 5-bit channels are widened to 0..255 for the lookup and cut back to 5 bits
        // afterwards.
        const COLORREF c = image.ColourOfValue(image.PixelValue(x, y));
        const int r = table[GetRValue(c)], g = table[GetGValue(c)], b = table[GetBValue(c)];
        image.SetPixelValue(x, y, static_cast<std::uint32_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)));
      }
      continue;
    }
    const int step = bits / 8;
    // The three colour bytes share one table, so their order does not matter. At 32 bits the
    // fourth byte is skipped and alpha survives.
    for (int x = 0; x < image.Width(); ++x)
      for (int channel = 0; channel < 3; ++channel) row[x * step + channel] = table[row[x * step + channel]];
  }
  return kImageSuccess;
}

template <typename Rule>
ChannelTable MakeTable(Rule rule) {
  ChannelTable table{};
  for (int v = 0; v < 256; ++v) table[v] = Clamp255(rule(v));
  return table;
}

// Edge pixels average the neighbours that exist, 4 values in a corner of a larger image. The pixel
// itself counts, so n is at least 1 for a position inside the raster.
COLORREF MeanAround(const RasterImage& image, int x, int y) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const COLORREF c = image.PixelColour(x + dx, y + dy);
      // White is 0x00FFFFFF as a COLORREF, so it cannot be mistaken for this marker.
      if (c == 0xFFFFFFFFu) continue;  // outside the raster
      r += GetRValue(c), g += GetGValue(c), b += GetBValue(c), ++n;
    }
  return RGB(r / n, g / n, b / n);
}

// The matcher may be null for 16, 24 and 32 bits; palette depths dereference it. The old value
// supplies the alpha at 32 bits.
std::uint32_t StoredValue(const RasterImage& image, COLORREF c, std::uint32_t old, PaletteMatcher* matcher) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  switch (image.BitsPerPixel()) {
    case 16: return static_cast<std::uint32_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    case 24: return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    case 32: return static_cast<std::uint32_t>(r << 16 | g << 8 | b) | (old & 0xFF000000u);
    default: return static_cast<std::uint32_t>(matcher->Nearest(r, g, b));
  }
}

}  // namespace

int InvertImage(RasterImage& image) {
  return ApplyTable(image, MakeTable([](int v) { return 255 - v; }));
}

int ChangeBrightness(RasterImage& image, int amount) {
  amount = ClampAmount(amount);
  if (amount == 0) return image.IsEmpty() ? kImageInvalidParameter : kImageSuccess;
  // An amount of 200 adds 51, so 100 becomes 151, while 220 stops at 255.
  return ApplyTable(image, MakeTable([amount](int v) { return v + amount * 255.0 / 1000.0; }));
}

int ChangeContrast(RasterImage& image, int amount) {
  amount = ClampAmount(amount);
  if (amount == 0) return image.IsEmpty() ? kImageInvalidParameter : kImageSuccess;
  // Full contrast leaves only the two sides of the middle.
  const double factor = amount > 0 ? 1000.0 / std::max(1000 - amount, 1) : (1000.0 + amount) / 1000.0;
  // 128 stays fixed. An amount of 500 gives factor 2 and moves 100 to 72; -500 gives 0.5 and moves
  // it to 114; -1000 gives 0, which turns everything to 128.
  return ApplyTable(image, MakeTable([factor](int v) { return 128 + (v - 128) * factor; }));
}

int ApplyGamma(RasterImage& image, int gammaHundredths) {
  if (gammaHundredths <= 0) return kImageInvalidParameter;
  // Gamma 200 gives exponent 0.5, which lifts 64 to 128; 0 and 255 stay put. Zero was refused
  // above, as it would divide by zero.
  const double exponent = 100.0 / gammaHundredths;
  return ApplyTable(image, MakeTable([exponent](int v) { return 255.0 * std::pow(v / 255.0, exponent); }));
}

int SharpenImage(RasterImage& image, int amount) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  amount = ClampAmount(amount);
  if (amount == 0) return kImageSuccess;
  // 1000 pushes each pixel twice its distance from the mean; -1000 is the mean.
  const double weight = amount > 0 ? amount / 500.0 : amount / 1000.0;
  // Means must come from unchanged pixels; reading the image while writing it would feed results
  // into later neighbours.
  const RasterImage source = image;
  std::optional<PaletteMatcher> matcher;
  if (image.PaletteSize() > 0) matcher.emplace(image.Palette());
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t old = source.PixelValue(x, y);
      const COLORREF c = source.ColourOfValue(old), mean = MeanAround(source, x, y);
      // With channel 100 and mean 90, an amount of 500 (weight 1) gives 110 and -1000 (weight -1)
      // gives 90.
      auto channel = [&](int (*part)(COLORREF)) { return Clamp255(part(c) + (part(c) - part(mean)) * weight); };
      const COLORREF result = RGB(channel(GetRValue), channel(GetGValue), channel(GetBValue));
      image.SetPixelValue(x, y, StoredValue(image, result, old, matcher ? &*matcher : nullptr));
    }
  return kImageSuccess;
}

}  // namespace platform
