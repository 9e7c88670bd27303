#pragma once

// The integer colour model of the one-colour and highlight-colour
// conversions: a colour split into its chroma, mid part, white, grey part
// and hue, and back. Every quotient truncates, so results are exact.

#include <cstdint>

namespace platform {

// (30 x red + 59 x green + 11 x blue) / 100.
int Luminance(int red, int green, int blue);

struct ColourModel {
  std::int16_t C = 0;  // chroma: max - min
  std::int16_t M = 0;  // mid - min
  std::int16_t W = 0;  // 255 - max
  std::int16_t K = 0;  // min, the grey part
  std::int16_t L = 0;  // luminance, set by the caller
  std::int16_t R = 0;
  std::int16_t G = 0;
  std::int16_t B = 0;
  std::int16_t H = -1;  // hue 0..359; -1 for a grey
};

ColourModel ModelFromRgb(int red, int green, int blue);
// Sets R, G and B from C, K, W and H (C is recomputed as 255 - K - W).
void RgbFromModel(ColourModel& model);

// Hue of the reference ink nearest to a colour given as 0x00RRGGBB.
int HueOfNearestInk(std::uint32_t rgb);

}  // namespace platform
