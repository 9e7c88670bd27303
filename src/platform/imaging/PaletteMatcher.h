#pragma once

// The nearest palette entry of a colour (squared distance in red, green,
// blue). Colours of the palette itself are found exactly; others are
// remembered per 5-5-5 bin, so close colours share the bin's first answer.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Dib.h"

namespace platform {

class PaletteMatcher {
 public:
  explicit PaletteMatcher(std::span<const RGBQUAD> palette);
  int Nearest(int red, int green, int blue);

 private:
  std::vector<RGBQUAD> palette_;
  std::unordered_map<std::uint32_t, int> exact_;
  std::vector<std::int16_t> bins_;
};

}  // namespace platform
