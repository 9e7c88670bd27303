#pragma once

// Where a character's glyph comes from: the face asked for, or, when that
// face has none, the installed face the font resolver finds for it. Text is
// measured, drawn and printed from the same glyph, so that a script the
// chosen face lacks shows its letters instead of empty boxes.

#include "platform/fonts/FontFace.h"

namespace platform {

struct CharacterGlyph {
  const FontFace* face = nullptr;
  unsigned glyph = 0;

  // Font units of `face` per unit of the face asked for, applied to its
  // outlines and advances at the asked face's scale.
  double UnitsScale(const FontFace& asked) const {
    return static_cast<double>(asked.Metrics().unitsPerEm) / face->Metrics().unitsPerEm;
  }
};

CharacterGlyph GlyphForCharacter(const FontFace& face, char32_t c);

}  // namespace platform
