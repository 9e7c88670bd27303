#pragma once

#include <cstdint>
#include <vector>

#include "platform/fonts/FontResolver.h"
#include "platform/text/CString.h"

namespace platform {

// Font type bits as the enumeration reports them.
inline constexpr int kRasterFontType = 1;
inline constexpr int kDeviceFontType = 2;
inline constexpr int kTrueTypeFontType = 4;

// Character sets and pitch bits of a font description.
inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kSymbolCharset = 2;
inline constexpr std::uint8_t kFixedPitch = 1;
inline constexpr std::uint8_t kVariablePitch = 2;

// One installed family, as the font enumeration hands it to its callback.
struct InstalledFontFamily {
  CString face;        // family name
  CString fullName;    // family and style of the face described ("Arial Bold")
  CString style;       // "Regular", "Bold", ...
  FontFormat format = FontFormat::Other;
  int fontType = 0;    // kTrueTypeFontType for TrueType and OpenType outlines
  bool fixedPitch = false;
  std::uint8_t charset = kAnsiCharset;
  std::uint8_t pitchAndFamily = kVariablePitch;
  FontFile file;       // the face described (the upright, normal-weight one when there is one)
};

// Every installed scalable family once, sorted by name (ignoring case).
std::vector<InstalledFontFamily> ListInstalledFamilies(const FontResolver& resolver);

}  // namespace platform
