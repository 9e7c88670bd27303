#pragma once

// The document font table: the numbers by which forms refer to fonts and
// logos. 0 is the default font, 1..256 fonts, 257..384 logos. A plain block
// of the document record; its slots own nothing and point at records the
// document keeps alive: its own lists, or the records it borrowed from the
// documents it was copied from (DocumentFonts::borrowed).

#include <array>
#include <cstdint>

struct font_record;

inline constexpr int kFontSlotCount = 385;
inline constexpr int kMaxFonts = 256;
inline constexpr int kNoLogoNumber = 256;   // lastLogoNumber without logos
inline constexpr int kFirstLogoNumber = 257;
inline constexpr int kLastLogoNumber = 384;
inline constexpr int kMaxLogos = 128;
inline constexpr int kFontPositions = 384;  // positions with orientation bits

struct doc_font_table {
    std::array<font_record*, kFontSlotCount> fontSlots{};
    // Orientation bits of positions 0..255 and 256..383 (position = number - 1).
    uint32_t fontOrientBit0[8] = {};
    uint32_t fontOrientBit1[8] = {};
    uint32_t logoOrientBit0[4] = {};
    uint32_t logoOrientBit1[4] = {};
    // Used bits of numbers 0..255 and 256..383 (at the number itself).
    uint32_t usedFonts[8] = {};
    uint32_t usedLogos[4] = {};
    uint16_t fontCount = 0;         // highest font number in use
    uint16_t formFontCount = 0;     // fonts declared by the form's own list
    uint16_t lastLogoNumber = kNoLogoNumber;
    uint16_t formLogoCount = 0;
};

// The record a font number is measured and drawn in: an empty slot takes
// slot 0's (the slot itself stays empty). Null outside the table, or when
// slot 0 is empty too.
inline font_record* SlotOrFontZero(const doc_font_table& table, int number)
{
    if (number < 0 || number >= kFontSlotCount)
        return nullptr;
    font_record* record = table.fontSlots[static_cast<size_t>(number)];
    return record ? record : table.fontSlots[0];
}
