#pragma once

#include <memory>
#include <string_view>

#include "platform/fonts/FontFace.h"

namespace platform {

// Metrics of a face at one size, in pixels of the device measured on.
// Field meanings follow the text metrics the program reads.
struct TextMetrics {
  int height = 0;            // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;   // height - em size
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  bool italic = false;
  bool fixedPitch = false;
  bool symbol = false;
  char32_t firstChar = 32;
  char32_t lastChar = 255;
};

// A face at a size in pixels per em. Widths are unhinted and fractional:
// sums are rounded once, so a text measures alike at every resolution.
class ScaledFont {
 public:
  ScaledFont(std::shared_ptr<const FontFace> face, double pixelsPerEm);

  // The size for a cell height in pixels as fonts are asked for: negative is
  // the em size, positive the cell (ascent + descent), 0 a default.
  static double PixelsPerEmForHeight(const FontFace& face, double height);

  const FontFace& Face() const { return *face_; }
  const std::shared_ptr<const FontFace>& FacePtr() const { return face_; }
  double PixelsPerEm() const { return pixelsPerEm_; }
  double Scale() const { return pixelsPerEm_ / face_->Metrics().unitsPerEm; }

  TextMetrics Metrics() const;
  // Advance of one character; a missing character takes the missing glyph's.
  double CharAdvance(char32_t c) const;
  // Advances summed over a text (UTF-16, surrogate pairs joined).
  double TextAdvance(std::u16string_view text) const;

 private:
  std::shared_ptr<const FontFace> face_;
  double pixelsPerEm_ = 0;
};

}  // namespace platform
