#include "platform/fonts/CharacterGlyph.h"

#include "platform/fonts/FontResolver.h"

namespace platform {

CharacterGlyph GlyphForCharacter(const FontFace& face, char32_t c) {
  const unsigned glyph = face.GlyphIndex(c);
  // Symbol faces keep their own codes; control characters draw nothing.
  if (glyph != 0 || c < 0x20 || face.Metrics().symbol) return {&face, glyph};
  const FaceMetrics& m = face.Metrics();
  const std::shared_ptr<const FontFace> other = SystemFontResolver().FaceForCharacter(c, m.weight, m.italic);
  // The resolver keeps every face it opened for the program's lifetime.
  if (other == nullptr || other.get() == &face) return {&face, glyph};
  const unsigned found = other->GlyphIndex(c);
  return found != 0 ? CharacterGlyph{other.get(), found} : CharacterGlyph{&face, glyph};
}

}  // namespace platform
