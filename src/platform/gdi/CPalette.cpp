/*
 * Fills the entry list from a caller's table or an evenly spaced colour cube, then marks the
 * palette created.
 */
#include "platform/gdi/CPalette.h"

bool CPalette::CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries == 0) return false;
  const PALETTEENTRY* first = palette->palPalEntry;  // entries follow the counts
  entries_.assign(first, first + palette->palNumEntries);
  MarkCreated();
  return true;
}

bool CPalette::CreateHalftonePalette(CDC* /*dc*/) {
  // A 6 x 6 x 6 colour cube.
  entries_.clear();
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        // Steps of 51 reach from 0 to 255, giving 216 entries with blue changing fastest.
        entries_.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                            static_cast<std::uint8_t>(b * 51), 0});
      }
    }
  }
  MarkCreated();
  return true;
}
