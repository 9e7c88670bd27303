#pragma once

// Font descriptions and text metrics as the program fills and reads them.
// Fixed 32-bit layouts: font records of documents hold copies.

#include <cstdint>

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  std::int32_t lfHeight = 0;       // < 0: character (em) height, > 0: cell height, logical units
  std::int32_t lfWidth = 0;        // average character width, 0: natural
  std::int32_t lfEscapement = 0;   // tenths of a degree, anticlockwise
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;       // 0 or 100..900
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTW) == 92);

struct TEXTMETRICW {
  std::int32_t tmHeight = 0;
  std::int32_t tmAscent = 0;
  std::int32_t tmDescent = 0;
  std::int32_t tmInternalLeading = 0;
  std::int32_t tmExternalLeading = 0;
  std::int32_t tmAveCharWidth = 0;
  std::int32_t tmMaxCharWidth = 0;
  std::int32_t tmWeight = 0;
  std::int32_t tmOverhang = 0;
  std::int32_t tmDigitizedAspectX = 0;
  std::int32_t tmDigitizedAspectY = 0;
  char16_t tmFirstChar = 0;
  char16_t tmLastChar = 0;
  char16_t tmDefaultChar = 0;
  char16_t tmBreakChar = 0;
  std::uint8_t tmItalic = 0;
  std::uint8_t tmUnderlined = 0;
  std::uint8_t tmStruckOut = 0;
  std::uint8_t tmPitchAndFamily = 0;  // TMPF_FIXED_PITCH set means variable pitch
  std::uint8_t tmCharSet = 0;
};
static_assert(sizeof(TEXTMETRICW) == 60);
