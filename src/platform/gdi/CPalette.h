#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/CGdiObject.h"

class CDC;

struct PALETTEENTRY {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
};

// Entries follow the two counts; callers allocate room for them.
struct LOGPALETTE {
  std::uint16_t palVersion = 0x300;
  std::uint16_t palNumEntries = 0;
  PALETTEENTRY palPalEntry[1];
};

// Every context here is true-colour (no RC_PALETTE), so a palette only
// keeps its entries; selecting and realising it changes nothing.
class CPalette : public CGdiObject {
 public:
  bool CreatePalette(const LOGPALETTE* palette);
  bool CreateHalftonePalette(CDC* dc);
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  const std::vector<PALETTEENTRY>& Entries() const { return entries_; }
  Kind GetKind() const override { return Kind::Palette; }

 protected:
  void Release() override { entries_.clear(); }

 private:
  std::vector<PALETTEENTRY> entries_;
};
