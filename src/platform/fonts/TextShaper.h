#pragma once

// Text set as its script needs: put in visual order by the bidirectional
// algorithm, and shaped by the face's OpenType rules (joined Arabic,
// Indic conjuncts and reordered vowel signs, placed marks).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace platform {

// Whether a text holds a character of a script that is set right to left
// or whose letters change form with their neighbours. Other texts set
// character by character as they are.
bool NeedsShaping(std::u32string_view text);

// One glyph of a shaped text, in font units.
struct ShapedGlyph {
  unsigned glyph = 0;
  int advance = 0;
  int xOffset = 0;
  int yOffset = 0;   // up
  uint32_t first = 0;  // the characters (logical indexes) the glyph's cluster stands for
  uint32_t end = 0;
  bool rightToLeft = false;  // of a run set right to left
};

class TextShaper {
 public:
  // nullptr when the file cannot be read as an OpenType face.
  static std::shared_ptr<const TextShaper> Open(const std::string& path, int faceIndex = 0);

  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  int UnitsPerEm() const { return unitsPerEm_; }
  // The glyphs of a text in logical order, left to right as they print.
  std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
  // The glyph of a character alone; 0 when the face lacks it.
  unsigned NominalGlyph(char32_t c) const;
  // Advance of a glyph alone, font units.
  int Advance(unsigned glyph) const;
  // Whether the face holds every character and the rules of every script of
  // the text whose letters change form: a face without them prints the
  // letters apart, or in the wrong order.
  bool SetsText(std::u32string_view text) const;

 private:
  TextShaper(hb_font_t* font, int unitsPerEm);

  hb_font_t* font_;
  int unitsPerEm_;
};

// The character a right-to-left text shows in place of a bracket or other
// mirrored character; the character itself when it has no mirror.
char32_t MirroredCharacter(char32_t c);

// The code points of a UTF-16 text; a lone surrogate stands for itself.
std::u32string ToCodePoints(std::u16string_view text);

}  // namespace platform
