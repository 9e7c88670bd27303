#pragma once

// What a font information file (".AUX") says about a converted printer font
// or logo: the attributes the font file cannot carry. Filled by
// ReadFontInfoFile; the font converters consult it.

#include <cstdint>

inline constexpr int kFontInfoCopyrightBytes = 256;
inline constexpr int kFontInfoLogoTextBytes = 225;

struct font_info_record {
    uint16_t symbolSet = 0;       // packed PCL symbol set
    uint16_t style = 0;
    uint16_t typeface = 0;
    uint16_t pointSize = 0;       // tenths of a point
    uint16_t identifier = 0;
    uint16_t logoTextLength = 0;  // bytes in logoText, terminators included
    int16_t rotations = -1;       // 1 portrait, 2 landscape, 4 inverse portrait, 8 inverse landscape
    uint8_t micr = 0;
    uint8_t resolutionCode = 4;   // 0 240, 1 300, 2 600, 3 1200 dpi
    uint8_t substitute = 0;
    int8_t stroke = 0;
    uint8_t type = 255;
    char copyright[kFontInfoCopyrightBytes] = {};   // ANSI code page
    uint8_t logoText[kFontInfoLogoTextBytes] = {};  // strings, each ended by a 0 byte
};
static_assert(sizeof(font_info_record) == 500);
