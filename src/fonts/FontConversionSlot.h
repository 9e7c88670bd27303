#pragma once

// One loaded printer font or logo file in the program's own description:
// per code its cell, placement, advance and stored glyph bitmap.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "fonts/GlyphBitmap.h"

// Kinds of a loaded slot: 1 or 2 Halvek (1: older bit order), 3 a file
// beginning "ii", 10 a PostScript font. Logo loaders set others.
inline constexpr uint8_t kSlotHalvekOlderOrder = 1;
inline constexpr uint8_t kSlotHalvek = 2;
inline constexpr uint8_t kSlotOther = 3;
inline constexpr uint8_t kSlotPostScript = 10;

inline constexpr size_t kSlotLogoTextBytes = 224;

struct FontConversionSlot {
    uint8_t kind = 0;                      // 0 nothing loaded
    std::array<uint8_t, 2> glyphLayout{};
    uint8_t resolutionCode = 1;            // 1 300, 2 600, 3 1200 dpi
    uint8_t logo = 0;                      // 0 a font; else the highest code the logo text uses
    bool fixedPitch = false;
    bool landscape = false;
    bool inverse = false;
    bool notDisplayable = false;
    uint8_t encoding = 0;                  // 1 ISOLatin1Encoding, 2 StandardEncoding
    bool tenByteEntries = false;
    std::string name;                      // at most 50 bytes
    std::string identifier;                // at most 10 bytes
    std::string logoText;                  // at most 224 bytes, tags included
    std::string copyright;                 // at most 255 bytes
    int8_t weight = 0;                     // 3 bold, -3 light
    int16_t cellHeight = 0;
    int16_t nominalWidth = 0;
    int16_t baseline = 0;
    std::array<int16_t, 2> resolution{300, 300};
    int16_t firstCode = 0;
    int16_t lastCode = 0;
    int16_t defaultCode = 0;
    std::array<int16_t, 256> cellWidths{};
    std::array<int16_t, 256> cellHeights{};
    std::array<int16_t, 256> cellX{};
    std::array<int16_t, 256> cellY{};
    std::array<int16_t, 256> advances{};
    int16_t italic = 0;
    int32_t size = 0;                      // 24.8 fixed point in 1/1200 inch
    // Header values of the converted font (ComputeConvertedFontHeader).
    int16_t underlineThickness = 0;
    int16_t underlineDistance = 0;
    int16_t hyphenThickness = 0;
    int16_t hyphenPosition = 0;
    int16_t xHeight = 0;                   // quarter dots
    int16_t xCentre = 0;
    int16_t hValue = 0;                    // top of 'H' above the x centre
    uint8_t fontType = 0;                  // 0 7-bit, 1 8-bit, 2 8-bit with control codes
    uint16_t symbolSet = 0;
    uint16_t style = 0;
    uint16_t typeface = 0;
    int8_t strokeWeight = 0;
    // Rendering switches of the snapshot: blank rows above a glyph become
    // part of its bitmap; a glyph starts on an even column.
    bool topBlankRows = false;
    bool evenOffsets = false;
    // Extents of the snapshot that place turned glyphs.
    std::array<int16_t, 3> extents{};
    // The slot owns its stored bitmaps; a code without one has none.
    std::array<std::optional<GlyphBitmap>, 256> glyphs;
};

// Trims the stored bitmap of the code to its set bits and corrects the
// code's cell values; a glyph with an empty cell is left alone.
void TrimSlotGlyph(FontConversionSlot& slot, int code);
