#pragma once
// The ToUnicode map of a font written with two-byte glyph ids, so that text
// can be extracted again.
#include <mupdf/fitz.h>

#include <map>
#include <string>

namespace pdfmodule {

// The map of the given glyphs, each to its characters (several for a
// ligature), in UTF-16 (a character outside the Basic Multilingual Plane as
// its surrogate pair).
std::string GlyphUnicodeMap(const std::map<unsigned, std::u32string>& characters);

// Every glyph of the face's character map, to the first character that shows
// it, in UTF-16 (a character outside the Basic Multilingual Plane as its
// surrogate pair). Empty when the face has no character map.
std::string GlyphUnicodeMap(fz_context* ctx, fz_font* font);

}  // namespace pdfmodule
