/*
 * Recolours rasters for printing in one ink or with one highlight ink. Each conversion passes a
 * function from colour to colour to RecolourImage, which runs it over palette entries or pixels.
 * The ink conversions split a colour with ModelFromRgb, put the measured luminance in its L,
 * adjust the parts, set H to the target hue and rebuild RGB through ColourOf. GetSingleShadeIndex
 * stands apart and only reads the image.
 */
#include "platform/imaging/InkConversions.h"

#include <functional>

#include "platform/imaging/ColourModel.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageResult.h"

namespace platform {

namespace {

using Recolour = std::function<COLORREF(int red, int green, int blue)>;

int RecolourImage(RasterImage& image, const Recolour& recolour) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  // Only the palette is rewritten here; the pixel indexes stay as they are.
  if (image.BitsPerPixel() == 8) {
    std::vector<RGBQUAD> palette = image.Palette();
    for (RGBQUAD& q : palette) q = MakeQuad(recolour(q.rgbRed, q.rgbGreen, q.rgbBlue));
    image.PutColors(0, palette);
    return kImageSuccess;
  }
  if (image.BitsPerPixel() < 24) return kImageSuccess;
  // The loop below steps three bytes a pixel, so deeper rasters must be brought to 24 bits before
  // it.
  if (image.BitsPerPixel() > 24)
    if (const int result = ChangeBitsPerPixel(image, 24); result != kImageSuccess) return result;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* p = image.Row(y);
    for (int x = 0; x < image.Width(); ++x, p += 3) {
      // Pixels lie in memory as blue, green, red, hence the reversed reading.
      const COLORREF c = recolour(p[2], p[1], p[0]);
      p[0] = static_cast<std::uint8_t>(GetBValue(c));
      p[1] = static_cast<std::uint8_t>(GetGValue(c));
      p[2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  }
  return kImageSuccess;
}

COLORREF Grey(int level) { return RGB(level, level, level); }

COLORREF ColourOf(ColourModel& m) {
  RgbFromModel(m);
  return RGB(m.R, m.G, m.B);
}

// Full chroma when the colour is too saturated for its luminance, else the
// grey part that keeps the luminance.
void TintForLuminance(ColourModel& m) {
  const int t = m.C * m.L / 255;
  if (255 - m.C < m.L - t && m.L != 255) {
    m.C = 255;
    m.K = 0;
    m.W = 0;
  } else {
    // K, W and C add up to 255 here. With C 100 and L 200, t is 78, so K becomes 122 and W 33.
    m.K = static_cast<std::int16_t>(m.L - t);
    m.W = static_cast<std::int16_t>(255 - m.K - m.C);
  }
}

}  // namespace

int ConvertToOneColour(RasterImage& image, bool solid) {
  return RecolourImage(image, [solid](int r, int g, int b) {
    const int l = Luminance(r, g, b);
    return Grey(solid ? (l > 128 ? 255 : 0) : l);
  });
}

int ConvertToOneInkColour(RasterImage& image, bool solid, std::uint32_t inkColour) {
  // The ink comes as 0x00RRGGBB while a COLORREF has red in its low byte, so the channels are
  // repacked.
  const COLORREF ink = RGB((inkColour >> 16) & 0xFF, (inkColour >> 8) & 0xFF, inkColour & 0xFF);
  const int targetHue = HueOfNearestInk(inkColour);
  return RecolourImage(image, [=](int r, int g, int b) {
    const int l = Luminance(r, g, b);
    // A luminance of exactly 128 turns white here, but black in ConvertToOneColour.
    if (solid) return l < 128 ? ink : Grey(255);
    ColourModel m = ModelFromRgb(r, g, b);
    m.L = static_cast<std::int16_t>(l);
    if (m.H != -1) TintForLuminance(m);
    m.H = static_cast<std::int16_t>(targetHue);
    // K is worked out from W, so this must come before W is cleared.
    m.K = static_cast<std::int16_t>(255 - m.W - m.C);
    m.W = 0;
    return ColourOf(m);
  });
}

int SeparateHighlightColour(RasterImage& image, bool extract, std::uint32_t inkColour) {
  const int targetHue = HueOfNearestInk(inkColour);
  return RecolourImage(image, [=](int r, int g, int b) {
    const int l = Luminance(r, g, b);
    ColourModel m = ModelFromRgb(r, g, b);
    m.L = static_cast<std::int16_t>(l);
    if (m.H == -1) return Grey(l);
    if (extract) {
      int d = std::abs(m.H - targetHue);
      // Hues lie on a circle: 350 against 10 differs by 340, which is really 20.
      if (d > 180) d = 360 - d;
      if (d > 59) return Grey(l);
      // The share kept falls with the distance: 100% at 0, 67% at 20 and 2% at 59. A C of 200 at
      // distance 20 becomes 134.
      m.C = static_cast<std::int16_t>((100 - d * 100 / 60) * m.C / 100);
      const int t = m.C * l / 255;
      m.W = static_cast<std::int16_t>(t < l ? t - l - m.C + 256 : 255 - m.C);
    } else {
      TintForLuminance(m);
    }
    m.H = static_cast<std::int16_t>(targetHue);
    m.K = static_cast<std::int16_t>(255 - m.W - m.C);
    return ColourOf(m);
  });
}

int GetSingleShadeIndex(const RasterImage& image) {
  const auto& palette = image.Palette();
  if (image.BitsPerPixel() == 8) {
    const COLORREF first = QuadColour(palette[0]), last = QuadColour(palette[255]);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    if (!((first == black && last == white) || (first == white && last == black))) return -1;
    // Pixel values are never negative, so -2 can stand for "no shade met yet".
    int shade = -2;
    for (int y = 0; y < image.Height(); ++y) {
      const std::uint8_t* row = image.Row(y);
      for (int x = 0; x < image.Width(); ++x) {
        const int v = row[x];
        if (v == 0 || v == 255 || v == shade) continue;
        if (shade != -2) return -1;
        shade = v;
      }
    }
    return shade;
  }
  if (image.BitsPerPixel() == 1) {
    const COLORREF e0 = QuadColour(palette[0]), e1 = QuadColour(palette[1]);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    if (e0 == white && e1 != black) return 1;
    if (e1 == white && e0 != black) return 0;
  }
  return -1;
}

}  // namespace platform
