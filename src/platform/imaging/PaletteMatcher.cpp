/*
 * Maps colours to palette indexes in three steps, cheapest first: the exact map, the bin cache,
 * then a scan of the whole palette. Nearest writes to the cache, so threads sharing a matcher need
 * a lock.
 */
#include "platform/imaging/PaletteMatcher.h"

#include <limits>

namespace platform {

PaletteMatcher::PaletteMatcher(std::span<const RGBQUAD> palette)
    : palette_(palette.begin(), palette.end()), bins_(1 << 15, -1) {
  // Walking backwards lets the lowest index win when the palette holds duplicates.
  for (int i = static_cast<int>(palette_.size()) - 1; i >= 0; --i) {
    const RGBQUAD& q = palette_[i];
    exact_[static_cast<std::uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue)] = i;
  }
}

int PaletteMatcher::Nearest(int red, int green, int blue) {
  const std::uint32_t key = static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
  if (const auto found = exact_.find(key); found != exact_.end()) return found->second;
  // Five bits a channel: red 255 alone gives bin 31 << 10, and -1 marks a bin not yet filled.
  std::int16_t& bin = bins_[static_cast<size_t>((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3))];
  if (bin >= 0) return bin;
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(palette_.size()); ++i) {
    const int dr = red - palette_[i].rgbRed, dg = green - palette_[i].rgbGreen, db = blue - palette_[i].rgbBlue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  bin = static_cast<std::int16_t>(best);
  return best;
}

}  // namespace platform
