#pragma once

// The font conversion slots and what goes with them: slot 0 the loaded
// file, slot 1 the second font of a two-font logo, slot 2 the snapshot of
// slot 0 taken at the end of a load, which the writers and the document read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fonts/FontConversionSlot.h"
#include "fonts/font_info_record.h"

inline constexpr int kSlotLoaded = 0;
inline constexpr int kSlotSecondFont = 1;
inline constexpr int kSlotSnapshot = 2;

inline constexpr uint32_t kConversionGlyphIndex = 0x80000;  // codes go through the glyph index
// Logos imported with a typed character text get their information file,
// unless the option is cleared.
inline constexpr uint32_t kConversionWriteInfoFiles = 1u << 22;

// What converted fonts take where they leave a value 0, and how codes are
// read.
struct FontConversionOptions {
    uint16_t defaultSymbolSet = 0;
    uint16_t defaultStyle = 0;
    uint16_t defaultTypeface = 0;
    int8_t defaultStrokeWeight = 0;
    uint32_t optionWord = kConversionWriteInfoFiles;
    std::u16string translateMapName;
};

class FontConversion {
public:
    FontConversionOptions options;
    uint8_t codeSet = 0;             // of the last translate map: 0 ASCII, 1 EBCDIC
    std::u16string translateTitle;   // of the last translate map, at most 70 characters
    std::array<FontConversionSlot, 3> slots;
    // Per code: bit 0 slot 0 defines it, bit 1 slot 1.
    std::array<uint8_t, 256> charFontMask{};
    // Per slot 0 and 1 and code: the glyph index plus one; 0 not defined.
    std::array<std::array<uint16_t, 256>, 2> charGlyphIndex{};
    // Per code: the source code plus one a translate map assigned.
    std::array<uint16_t, 256> translatedCodes{};
    std::string logoText;            // slots 0 and 1 combined, at most 224 bytes
    bool twoFontLogo = false;
    // A Halvek logo's two ink names ("catalogue.palette.colour").
    std::array<std::string, 2> logoInkNames;
    // The encoding names of a Type 3 font (at most 8 characters) for
    // slots 0 and 1, present once one was read.
    std::array<std::array<std::string, 256>, 2> characterNames;
    bool namesPresent = false;
    // Type 1 registration: "Yes to All" once pressed stays for the run, with
    // the encoding vector and kerning table it chose. Reset leaves them.
    bool type1YesToAll = false;
    bool type1ChoiceStored = false;
    std::u16string type1Encoding;
    std::u16string type1Kerning;
    bool fontInfoPresent = false;
    font_info_record fontInfo;       // the font information file of the last load

    // Clears every slot and table; resolution code 1 for slots 0 and 1.
    void Reset();
    // Slot 0's logo text, with "[,,2]" and slot 1's when the logo has two fonts.
    void BuildLogoText();
    // Splits a logo text at its font tags: a tag's third number 2..9 sends
    // what follows to slot 1 (moving the codes' definitions there), below 2
    // back to slot 0. Each slot keeps its own text as it grows.
    void SplitLogoText(std::string_view text);
    // Enters the code as defined in the slot (0 or 1) with glyph index code + 1.
    void EnterCode(int slot, int code);
    // Whether codes go through the glyph index (a translate map is applied
    // before each load).
    bool UsesGlyphIndex() const { return (options.optionWord & kConversionGlyphIndex) != 0; }
    // The code itself without the glyph index; else the code's glyph index
    // (source code + 1) in the slot its mask names, or -1 when none does.
    int GlyphIndexOfCode(int code) const;
    // The slot that draws the code (1 when only slot 1 defines it), or -1.
    int SlotOfCode(int code) const;
    // A reader under a translate map keeps a glyph of the file only when
    // some position draws from it; without a map every code but 0.
    bool IsSourceCodeWanted(int code) const;
    // The code is defined in the slot, its advance is above 0 and its
    // bitmap is present; `defined` tells the first two.
    bool HasGlyph(int code, int slot, int glyphIndex, bool* defined = nullptr) const;
    // The snapshot's first code (lowest code with a glyph) and last code
    // (highest code any slot defines).
    void UpdateDefinedCodeRange();
    // The snapshot's underline, hyphen and x-height (for fonts read code by
    // code), font type and the defaults of the options for values left 0.
    void ComputeConvertedFontHeader();
};
