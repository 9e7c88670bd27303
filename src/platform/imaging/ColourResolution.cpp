/*
 * Changes a raster's depth by filling a second raster and moving it over the caller's as the last
 * step, so a failure on the way leaves the image as it was. ChangeBitsPerPixel takes one of three
 * routes: packing colours straight into pixels, copying indexes with their palette, or choosing a
 * palette and mapping pixels to it through ToPalette. Pixels that need a colour are read through
 * ColourAt, so palette and direct sources share the same loops. ConvertToGreyScale follows the
 * same build-then-move pattern with luminance as the index.
 */
#include "platform/imaging/ColourResolution.h"

#include <algorithm>
#include <set>

#include "platform/imaging/ColourModel.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/PaletteMatcher.h"

namespace platform {

namespace {

struct Colour {
  int r = 0, g = 0, b = 0;
};

Colour ColourAt(const RasterImage& image, int x, int y) {
  const COLORREF c = image.ColourOfValue(image.PixelValue(x, y));
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// At 16 bits the layout is 5-5-5 with the top bit clear, and the low three bits of a channel are
// dropped: (255, 128, 7) gives 31, 16, 0, or 0x7E00. Alpha has a place at 32 bits and is ignored
// below.
std::uint32_t PackDirect(const Colour& c, int bits, std::uint32_t alpha) {
  if (bits == 16) return static_cast<std::uint32_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
  const std::uint32_t rgb = static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
  return bits == 32 ? rgb | alpha << 24 : rgb;
}

// The order matters: ToBlackAndWhite writes 1 for white, so a palette with white first must go
// through the matcher instead.
bool IsBlackAndWhite(const std::vector<RGBQUAD>& palette) {
  return palette.size() == 2 && QuadColour(palette[0]) == RGB(0, 0, 0) &&
         QuadColour(palette[1]) == RGB(255, 255, 255);
}

void ToDirect(const RasterImage& source, RasterImage& target) {
  const int bits = target.BitsPerPixel();
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      const std::uint32_t value = source.PixelValue(x, y);
      // A 32-bit source hands on its top byte; other depths have no alpha and become opaque.
      const std::uint32_t alpha = source.BitsPerPixel() == 32 ? value >> 24 : 255;
      target.SetPixelValue(x, y, PackDirect(ColourAt(source, x, y), bits, alpha));
    }
}

// The image's own colours, darkest first, when no more than `limit`.
std::optional<std::vector<RGBQUAD>> OwnColours(const RasterImage& image, size_t limit) {
  // Keys are 0x00RRGGBB, so the set drops duplicates and yields colours in numeric order.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const Colour c = ColourAt(image, x, y);
      colours.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
      // Stops at the first colour too many, which spares a photograph the rest of the scan.
      if (colours.size() > limit) return std::nullopt;
    }
  std::vector<RGBQUAD> palette;
  for (std::uint32_t c : colours) palette.push_back(MakeQuad(RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF)));
  // The stable sort leaves colours of equal luminance in numeric order, so the same colours give
  // the same palette wherever they lie in the image.
  std::stable_sort(palette.begin(), palette.end(), [](const RGBQUAD& a, const RGBQUAD& b) {
    return Luminance(a.rgbRed, a.rgbGreen, a.rgbBlue) < Luminance(b.rgbRed, b.rgbGreen, b.rgbBlue);
  });
  return palette;
}

// A palette of `limit` colours for an image that has more: the colour cube
// of its pixels is cut at the median of its widest side, box after box,
// until there are `limit` boxes; each gives the mean of its pixels.
std::vector<RGBQUAD> MedianCutPalette(const RasterImage& image, size_t limit) {
  std::vector<Colour> pixels;
  pixels.reserve(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) pixels.push_back(ColourAt(image, x, y));
  // A box is an index range into pixels. Cutting one reorders pixels inside its own range, so the
  // ranges of the others stay valid.
  struct Box {
    size_t first, last;  // [first, last) of the pixels
    int channel = 0;     // 0 red, 1 green, 2 blue: the widest
    int range = 0;
  };
  const auto channel = [](const Colour& c, int which) { return which == 0 ? c.r : which == 1 ? c.g : c.b; };
  const auto measure = [&](Box& box) {
    // Starting below 0 lets red be taken even when its range is 0; the strict comparison then
    // keeps the earlier channel on a tie.
    box.range = -1;
    for (int which = 0; which < 3; ++which) {
      const auto [low, high] = std::minmax_element(
          pixels.begin() + static_cast<std::ptrdiff_t>(box.first), pixels.begin() + static_cast<std::ptrdiff_t>(box.last),
          [&](const Colour& a, const Colour& b) { return channel(a, which) < channel(b, which); });
      const int range = channel(*high, which) - channel(*low, which);
      if (range > box.range) {
        box.range = range;
        box.channel = which;
      }
    }
  };
  // The first box must hold a pixel, because measure dereferences the extremes it finds.
  // ChangeBitsPerPixel turns empty images away beforehand.
  std::vector<Box> boxes{{0, pixels.size()}};
  measure(boxes.front());
  while (boxes.size() < limit) {
    // The box of the widest side that can still be cut.
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return (a.last - a.first < 2 ? -1 : a.range) < (b.last - b.first < 2 ? -1 : b.range);
    });
    // A range of 0 is a box of one colour, where a cut would gain nothing, so the palette may end
    // shorter than the limit.
    if (widest->range <= 0 || widest->last - widest->first < 2) break;
    const int which = widest->channel;
    const auto begin = pixels.begin() + static_cast<std::ptrdiff_t>(widest->first);
    const auto end = pixels.begin() + static_cast<std::ptrdiff_t>(widest->last);
    // The median is by count of pixels, not by value: 5 pixels split into 2 and 3. With at least 2
    // pixels neither half is empty.
    const auto middle = begin + (end - begin) / 2;
    // A partial sort is enough here. Pixels equal to the median can land on both sides, so two
    // boxes may share a colour.
    std::nth_element(begin, middle, end,
                     [&](const Colour& a, const Colour& b) { return channel(a, which) < channel(b, which); });
    // The upper box takes the old end before widest is shortened. The push_back has to stay last,
    // since growing the vector invalidates widest.
    Box upper{static_cast<size_t>(middle - pixels.begin()), widest->last};
    widest->last = upper.first;
    measure(*widest);
    measure(upper);
    boxes.push_back(upper);
  }
  std::vector<RGBQUAD> palette;
  for (const Box& box : boxes) {
    long long r = 0, g = 0, b = 0;
    for (size_t i = box.first; i < box.last; ++i) {
      r += pixels[i].r;
      g += pixels[i].g;
      b += pixels[i].b;
    }
    // Adding n / 2 rounds the mean to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
    const auto n = static_cast<long long>(std::max<size_t>(1, box.last - box.first));
    palette.push_back(MakeQuad(RGB((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n)));
  }
  std::stable_sort(palette.begin(), palette.end(), [](const RGBQUAD& a, const RGBQUAD& b) {
    return Luminance(a.rgbRed, a.rgbGreen, a.rgbBlue) < Luminance(b.rgbRed, b.rgbGreen, b.rgbBlue);
  });
  return palette;
}

// Black and white by luminance: the fast path of the 1-bit conversions.
void ToBlackAndWhite(const RasterImage& source, RasterImage& target, bool dither) {
  const int width = source.Width();
  // Pixel x keeps its error in cell x + 1. The spare cell at either end takes what spills over the
  // edges, so the loop needs no edge test.
  std::vector<int> current(width + 2, 0), next(width + 2, 0);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = ColourAt(source, x, y);
      int grey = Luminance(c.r, c.g, c.b);
      // Errors are stored sixteenfold and divided on use. A grey of 100 turns black with error
      // 100, so its right neighbour gains 700 / 16 = 43.
      if (dither) grey = std::clamp(grey + current[x + 1] / 16, 0, 255);
      const bool white = grey >= 128;
      target.SetPixelValue(x, y, white ? 1 : 0);
      if (!dither) continue;
      const int error = grey - (white ? 255 : 0);
      current[x + 2] += error * 7;
      next[x] += error * 3;
      next[x + 1] += error * 5;
      next[x + 2] += error;
    }
    // The row below becomes the current one; the used row must be cleared before it collects
    // errors again.
    std::swap(current, next);
    std::fill(next.begin(), next.end(), 0);
  }
}

// Reads the palette from the target, so the caller has to put it there first.
void ToPalette(const RasterImage& source, RasterImage& target, bool dither) {
  if (IsBlackAndWhite(target.Palette())) return ToBlackAndWhite(source, target, dither);
  PaletteMatcher matcher(target.Palette());
  const auto& palette = target.Palette();
  const int width = source.Width();
  std::vector<Colour> current(width + 2), next(width + 2);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      Colour c = ColourAt(source, x, y);
      if (dither) {
        // Clamping keeps the matcher's input within 0..255 and stops carried error from building
        // up where the palette has no colour near enough.
        c.r = std::clamp(c.r + current[x + 1].r / 16, 0, 255);
        c.g = std::clamp(c.g + current[x + 1].g / 16, 0, 255);
        c.b = std::clamp(c.b + current[x + 1].b / 16, 0, 255);
      }
      const int index = matcher.Nearest(c.r, c.g, c.b);
      target.SetPixelValue(x, y, static_cast<std::uint32_t>(index));
      if (!dither) continue;
      // The error is measured from the adjusted colour, not the source pixel, so error received
      // from neighbours is passed on too.
      const Colour e{c.r - palette[index].rgbRed, c.g - palette[index].rgbGreen, c.b - palette[index].rgbBlue};
      auto spread = [&e](Colour& to, int weight) {
        to.r += e.r * weight;
        to.g += e.g * weight;
        to.b += e.b * weight;
      };
      spread(current[x + 2], 7);
      spread(next[x], 3);
      spread(next[x + 1], 5);
      spread(next[x + 2], 1);
    }
    std::swap(current, next);
    std::fill(next.begin(), next.end(), Colour{});
  }
}

}  // namespace

std::vector<RGBQUAD> FixedPalette(int bits) {
  if (bits != 8) return DefaultPalette(bits);
  std::vector<RGBQUAD> palette;
  // Six levels in steps of 51 run from 0 to 255, and blue changes fastest: levels (r, g, b) sit at
  // index 36r + 6g + b, 216 entries in all.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette.push_back(MakeQuad(RGB(r * 51, g * 51, b * 51)));
  for (int i = 1; i <= 40; ++i) {
    // Greys spaced evenly between black and white, which the cube already has: i = 1 gives 275 /
    // 41 = 6 and i = 40 gives 10220 / 41 = 249.
    const int v = (i * 255 + 20) / 41;
    palette.push_back(MakeQuad(RGB(v, v, v)));
  }
  return palette;
}

int ChangeBitsPerPixel(RasterImage& image, int bits, int flags, std::span<const RGBQUAD> palette) {
  if (image.IsEmpty() || !IsSupportedBitsPerPixel(bits)) return kImageInvalidParameter;
  if (bits > 8 && !palette.empty()) return kImageInvalidParameter;
  // With the depth unchanged and no palette given the flags have no effect. A given palette at the
  // same depth still remaps the pixels.
  if (bits == image.BitsPerPixel() && palette.empty()) return kImageSuccess;
  RasterImage target;
  if (const int result = target.Create(image.Width(), image.Height(), bits); result != kImageSuccess) return result;
  target.SetXResolution(image.XResolution());
  target.SetYResolution(image.YResolution());
  target.SetTransparentColour(image.TransparentColour());

  if (bits > 8) {
    ToDirect(image, target);
  } else if (palette.empty() && image.PaletteSize() > 0 && image.BitsPerPixel() <= bits) {
    // Going up keeps indexes and entries; the new entries stay black.
    std::vector<RGBQUAD> entries(target.PaletteSize());
    std::copy(image.Palette().begin(), image.Palette().end(), entries.begin());
    target.PutColors(0, entries);
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) target.SetPixelValue(x, y, image.PixelValue(x, y));
  } else {
    const size_t capacity = size_t{1} << bits;
    std::vector<RGBQUAD> entries;
    if (!palette.empty()) {
      // Entries beyond the capacity of the depth are dropped: a 1-bit target takes the first two.
      entries.assign(palette.begin(), palette.begin() + std::min(palette.size(), capacity));
    } else if (!(flags & kColourResFixedPalette)) {
      // The image's own colours when they fit; else an 8-bit palette cut
      // from them, and the standard entries at the smaller depths.
      std::optional<std::vector<RGBQUAD>> own = OwnColours(image, capacity);
      entries = own ? std::move(*own) : bits == 8 ? MedianCutPalette(image, capacity) : FixedPalette(bits);
    } else {
      entries = FixedPalette(bits);
    }
    std::vector<RGBQUAD> full(capacity);
    std::copy(entries.begin(), entries.end(), full.begin());
    // Unused entries are black; the matcher prefers the first of equals.
    target.PutColors(0, full);
    ToPalette(image, target, (flags & kColourResFloydSteinberg) != 0);
  }
  image = std::move(target);
  return kImageSuccess;
}

int ConvertToGreyScale(RasterImage& image) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  RasterImage target;
  if (const int result = target.Create(image.Width(), image.Height(), 8); result != kImageSuccess) return result;
  target.SetXResolution(image.XResolution());
  target.SetYResolution(image.YResolution());
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const Colour c = ColourAt(image, x, y);
      // Sets no palette, so the index shows as that grey through the one Create gives an 8-bit
      // raster. Pure red becomes 30 x 255 / 100 = 76.
      target.SetPixelValue(x, y, static_cast<std::uint32_t>(Luminance(c.r, c.g, c.b)));
    }
  image = std::move(target);
  return kImageSuccess;
}

}  // namespace platform
