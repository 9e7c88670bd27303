/*
 * Turns a face's measures in font units into pixels for one em size. PixelsPerEmForHeight derives
 * that size from a requested height before a ScaledFont is made with it. Metrics rounds to whole
 * pixels, while the advances stay fractional.
 */
#include "platform/fonts/ScaledFont.h"

#include <algorithm>
#include <cmath>

#include "platform/fonts/CharacterGlyph.h"

namespace platform {
namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The default cell of a font asked for with height 0.
constexpr double kDefaultEmPixels = 16.0;

}  // namespace

ScaledFont::ScaledFont(std::shared_ptr<const FontFace> face, double pixelsPerEm)
    : face_(std::move(face)), pixelsPerEm_(pixelsPerEm) {}

// A negative height gives the em size directly; a positive one is the cell height, ascent plus
// descent. With 2000 units per em, ascent 1900 and descent 500, height 24 gives 24 * 2000 / 2400 =
// 20 pixels.
double ScaledFont::PixelsPerEmForHeight(const FontFace& face, double height) {
  if (height < 0) return -height;
  if (height == 0) return kDefaultEmPixels;
  const FaceMetrics& m = face.Metrics();
  const int cell = m.ascent + m.descent;
  return cell > 0 ? height * m.unitsPerEm / cell : height;
}

TextMetrics ScaledFont::Metrics() const {
  const FaceMetrics& m = face_->Metrics();
  const double s = Scale();
  TextMetrics t;
  t.ascent = Round(m.ascent * s);
  t.descent = Round(m.descent * s);
  // Summed from the rounded parts, so that ascent and descent always add up to the height.
  t.height = t.ascent + t.descent;
  t.internalLeading = std::max(0, t.height - Round(pixelsPerEm_));
  t.externalLeading = Round(m.lineGap * s);
  t.averageCharWidth = Round(m.averageWidth * s);
  t.maxCharWidth = Round(m.maxAdvance * s);
  t.weight = m.weight;
  t.italic = m.italic;
  t.fixedPitch = m.fixedPitch;
  t.symbol = m.symbol;
  t.firstChar = m.firstChar;
  t.lastChar = m.lastChar;
  return t;
}

namespace {

// Advance of a character in units of `face`, from the face that draws it.
double ScaledFontUnits(const FontFace& face, char32_t c) {
  const CharacterGlyph g = GlyphForCharacter(face, c);
  // The glyph may come from another face with other units per em; UnitsScale brings its advance
  // into units of `face`.
  return g.face->Advance(g.glyph) * g.UnitsScale(face);
}

}  // namespace

double ScaledFont::CharAdvance(char32_t c) const {
  return ScaledFontUnits(*face_, c) * Scale();
}

double ScaledFont::TextAdvance(std::u16string_view text) const {
  double units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired
      // surrogate is measured as it stands.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    units += ScaledFontUnits(*face_, c);
  }
  return units * Scale();
}

}  // namespace platform
