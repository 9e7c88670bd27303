/*
 * Converts between RGB and a hue-based model, and also gives brightness and the hue of the closest
 * entry in a small ink table. In the model W is the distance of the largest channel from 255, K
 * the smallest channel and C the spread between them. All arithmetic is on integers and truncates,
 * so a round trip may shift a channel slightly.
 */
#include "platform/imaging/ColourModel.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

struct ReferenceInk {
  int red, green, blue, hue;
};

constexpr ReferenceInk kReferenceInks[] = {
    {255, 0, 87, 339}, {121, 83, 69, 17}, {97, 0, 255, 263}, {20, 0, 255, 245}, {255, 0, 26, 354},
    {255, 0, 255, 300}, {0, 255, 255, 180}, {0, 255, 0, 120}, {0, 0, 255, 240}, {255, 0, 0, 0}};

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

// The weights add up to 100, so white gives 255; pure red gives 76.
int Luminance(int red, int green, int blue) { return (30 * red + 59 * green + 11 * blue) / 100; }

ColourModel ModelFromRgb(int r, int g, int b) {
  ColourModel m;
  m.R = S16(r);
  m.G = S16(g);
  m.B = S16(b);
  int c = 0, mid = 0, w = 0, k = 0, base = -1;
  // The six orderings exclude each other and each implies a nonzero spread, so the later division
  // is sound. Equal channels match none and leave base at -1.
  if (g < r && b <= g) c = r - b, mid = g - b, w = 255 - r, k = b, base = 0;
  else if (b <= r && g < b) c = r - g, mid = b - g, w = 255 - r, k = g, base = 300;
  else if (g <= b && r < g) c = b - r, mid = g - r, w = 255 - b, k = r, base = 180;
  else if (r < b && g <= r) c = b - g, mid = r - g, w = 255 - b, k = g, base = 240;
  else if (b < r && r <= g) c = g - b, mid = r - b, w = 255 - g, k = b, base = 60;
  else if (b < g && r <= b) c = g - r, mid = b - r, w = 255 - g, k = r, base = 120;
  if (base < 0) {
    // Greys have no hue; -1 marks this and the way back tests for it.
    m.H = -1;
    m.C = 0;
    m.M = 0;
    m.W = S16(255 - r);
    m.K = S16(r);
    return m;
  }
  const int p = mid * 100 / c;
  const bool rising = base == 0 || base == 120 || base == 240;
  // The middle channel rises or falls across each 60-degree sector. RGB(255, 128, 0) gives p = 50
  // and hue 30; RGB(255, 0, 128) falls from 360 to 330.
  m.H = S16(rising ? base + 60 + (p - 100) * 60 / 100 : base + (100 - p) * 60 / 100);
  m.C = S16(c);
  m.M = S16(mid);
  m.W = S16(w);
  m.K = S16(k);
  return m;
}

// Rebuilds the channels from H, W and K and recalculates C. With K 100, W 55 and H 30, C is 100
// and the result is (200, 150, 100).
void RgbFromModel(ColourModel& m) {
  const int k = m.K, h = m.H;
  int r = k, g = k, b = k;
  // Without a hue, or when W and K leave no spread, all three channels become K.
  if (k + m.W < 255 && h != -1) {
    const int c = 255 - k - m.W;
    m.C = S16(c);
    if (h < 60) r = c + k, g = h * c / 60 + k, b = k;
    else if (h < 120) r = (120 - h) * c / 60 + k, g = c + k, b = k;
    else if (h < 180) r = k, g = c + k, b = (h - 120) * c / 60 + k;
    else if (h < 240) r = k, g = (240 - h) * c / 60 + k, b = c + k;
    else if (h < 300) r = (h - 240) * c / 60 + k, g = k, b = c + k;
    else r = c + k, g = k, b = (360 - h) * c / 60 + k;
  }
  m.R = S16(std::min(r, 255));
  m.G = S16(std::min(g, 255));
  m.B = S16(std::min(b, 255));
}

int HueOfNearestInk(std::uint32_t rgb) {
  // Red is in the third byte and blue in the lowest, the reverse of COLORREF.
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  auto distance = [&](const ReferenceInk& ink) {
    return std::abs(r - ink.red) + std::abs(g - ink.green) + std::abs(b - ink.blue);
  };
  // The first ink wins only when strictly nearer than every other.
  const ReferenceInk* best = &kReferenceInks[1];
  // Ties keep the earlier entry: black is 255 away from green, blue and red alike and so gets
  // green's hue, 120.
  for (const ReferenceInk& ink : kReferenceInks)
    if (&ink > &kReferenceInks[1] && distance(ink) < distance(*best)) best = &ink;
  if (distance(kReferenceInks[0]) < distance(*best)) best = &kReferenceInks[0];
  return best->hue;
}

}  // namespace platform
