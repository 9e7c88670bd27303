#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class FontFormat { TrueType, OpenTypeCff, Type1, Other };

// Design metrics of a face in font units (y up, descent positive).
struct FaceMetrics {
  int unitsPerEm = 1000;
  int ascent = 0;       // cell above the baseline (Windows metrics of OS/2)
  int descent = 0;      // cell below the baseline
  int lineGap = 0;      // external leading
  int averageWidth = 0;
  int maxAdvance = 0;
  int weight = 400;     // 100..900
  bool italic = false;
  bool fixedPitch = false;
  bool symbol = false;  // symbol character set: codes map through U+F000
  char32_t firstChar = 32;
  char32_t lastChar = 255;
  int underlinePosition = 0;   // centre of the underline, negative below the baseline
  int underlineThickness = 0;
  int strikeoutPosition = 0;   // centre of the strike-out above the baseline
  int strikeoutThickness = 0;
};

// One element of a glyph outline, in font units, y up.
struct OutlineElement {
  enum class Kind { MoveTo, LineTo, QuadTo, CubicTo, Close };
  Kind kind = Kind::MoveTo;
  // Control points then end point: MoveTo/LineTo use [0], QuadTo [0..1], CubicTo [0..2].
  float x[3] = {};
  float y[3] = {};
};

// A font file opened with FreeType. Values are unhinted design values, so that
// a text measures the same at every resolution and in every backend.
// Thread-safe: glyph loads are serialised inside.
class FontFace {
 public:
  // nullptr when the file cannot be read as a font.
  static std::shared_ptr<const FontFace> Open(const std::string& path, int faceIndex = 0);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& Path() const { return path_; }
  int FaceIndex() const { return faceIndex_; }
  const std::string& Family() const { return family_; }
  const std::string& Style() const { return style_; }
  FontFormat Format() const { return format_; }
  const FaceMetrics& Metrics() const { return metrics_; }

  // Glyph of a character; symbol faces also try U+F000 + code. 0 when missing.
  unsigned GlyphIndex(char32_t c) const;
  // Advance width of a glyph in font units.
  int Advance(unsigned glyph) const;
  std::vector<OutlineElement> Outline(unsigned glyph) const;

 private:
  struct Impl;
  FontFace(std::unique_ptr<Impl> impl, std::string path, int faceIndex);
  void ReadNames();
  void ReadMetrics();

  std::unique_ptr<Impl> impl_;
  std::string path_;
  int faceIndex_ = 0;
  std::string family_;
  std::string style_;
  FontFormat format_ = FontFormat::Other;
  FaceMetrics metrics_;
};

}  // namespace platform
