#pragma once

// Writing a Halvek logo file: the 512-byte header without a label block, a
// table of 10-byte character entries and the character bitmaps, laid out so
// that ReadHalvekFontFile gives back each glyph's cell size, its bitmap and
// its offset.

#include <optional>
#include <string>

#include "fonts/HalvekFontFile.h"

// `font` as the reader gives it: orientation, name (six bytes used),
// identifier, cell height, nominal width and last code; per glyph the cell
// width and height, the stored bitmap (rows in the newer bit order, as
// HalvekBitmapBytes counts them) and the offset the reader derives from its
// entry (`yOffset` in portrait, `xOffset` in landscape). Stored heights (portrait) or widths
// (landscape) must be multiples of 8 up to 1024, the others 1 to 1024.
// None when a glyph does not fit the entry or the file.
std::optional<std::string> WriteHalvekLogoBytes(const HalvekFontFile& font);
