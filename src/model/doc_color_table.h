#pragma once

// The document colour table: 256 colour slots that form objects refer to by
// number. A plain block of the document record, copied whole into undo
// snapshots; design files carry its slots.

#include <cstdint>

inline constexpr int kColorSlots = 256;
inline constexpr int kColorNameChars = 33;
inline constexpr int kPaletteNameChars = 33;
inline constexpr int kCatalogNameChars = 9;
inline constexpr int kColorListEntries = 32;  // entry 0 stays empty

// Packed values: RGB 0x00BBGGRR; CMYK C<<24 | M<<16 | Y<<8 | K (255 full ink).
inline constexpr uint32_t kNoColor = 0x80000000u;
inline constexpr uint32_t kRgbBlack = 0;
inline constexpr uint32_t kRgbWhite = 0xFFFFFF;
inline constexpr uint32_t kCmykBlack = 0xFF;
inline constexpr uint32_t kCmykWhite = 0;

struct doc_color_table {
    char16_t colorNames[kColorSlots][kColorNameChars] = {};
    char16_t paletteNames[kColorListEntries][kPaletteNameChars] = {};
    char16_t catalogNames[kColorListEntries][kCatalogNameChars] = {};
    uint8_t paletteIndex[kColorSlots] = {};
    uint8_t catalogIndex[kColorSlots] = {};
    uint8_t tint[kColorSlots] = {};           // percent; 0 full strength
    uint8_t slotAttribute[kColorSlots] = {};  // a second percentage for the PDF colour set-up
    uint32_t catalogInkMask[8] = {};          // slot made from a catalogue ink
    uint32_t slotMaskB[8] = {};
    uint32_t slotMaskC[8] = {};
    uint32_t rgbDefined[8] = {};
    uint32_t cmykDefined[8] = {};
    uint32_t slotMaskF[8] = {};
    uint32_t rgbValue[kColorSlots] = {};
    uint32_t cmykValue[kColorSlots] = {};
    int16_t colorCount = 0;
    int16_t paletteCount = 0;
    int16_t catalogCount = 0;
    uint16_t slotWord[kColorSlots] = {};
};
static_assert(sizeof(doc_color_table) == 23368);

// Masks hold slot n in word n / 32, most significant bit first.
inline bool ColorMaskBit(const uint32_t (&mask)[8], int slot)
{
    return (mask[slot >> 5] & (0x80000000u >> (slot & 31))) != 0;
}
inline void SetColorMaskBit(uint32_t (&mask)[8], int slot, bool on)
{
    const uint32_t bit = 0x80000000u >> (slot & 31);
    if (on)
        mask[slot >> 5] |= bit;
    else
        mask[slot >> 5] &= ~bit;
}

// Colour reference of a form object: slot, palette code, catalogue code, 0.
struct ColorReference {
    uint8_t slot = 0;
    uint8_t palette = 0;
    uint8_t catalog = 0;
    uint8_t zero = 0;
};
static_assert(sizeof(ColorReference) == 4);

// The document's colour settings outside the table block.
struct DocumentColourSettings {
    int32_t colorMode = 0;  // 0 monochrome, 1 highlight colour, 2 full colour
    char16_t defaultCatalog[kCatalogNameChars] = {};
    char16_t defaultPalette[kPaletteNameChars] = {};
    char16_t defaultInk[kColorNameChars] = {};
    uint8_t catalogGiven = 0;
    uint8_t paletteGiven = 0;
    uint8_t defaultInkSet = 0;
    int16_t currentCatalog = 0;
    int16_t currentPalette = 0;
    uint32_t recordedInkValue = 0;
    char16_t recordedInkName[kColorNameChars] = {};
};

inline constexpr int kColorModeMonochrome = 0;
inline constexpr int kColorModeHighlight = 1;
inline constexpr int kColorModeFull = 2;
