#pragma once

// One character of the loaded font rendered for the logo builders: its
// glyph turned into the snapshot's layout with its placement.

#include <optional>

#include "fonts/FontConversion.h"
#include "fonts/GlyphBitmap.h"

struct OrvexDoc_struct;

// At most this many bytes are ever written for one rendered glyph.
inline constexpr size_t kRenderedGlyphCapacity = 0xFF800;

struct GlyphPlacement {
    int height = 0;
    int left = 0;
    int width = 0;
    int top = 0;
};

// Where the glyph of index `glyphIndex` (source code + 1) of the slot stands
// when drawn in the layouts given, for `code`.
GlyphPlacement ComputeGlyphPlacement(const FontConversion& conversion, uint8_t layout, uint8_t secondLayout, int slot,
                                     int glyphIndex, int code);

struct RenderedGlyph {
    int slot = 0;
    GlyphBitmap bitmap;
    GlyphPlacement placement;
    int advance = 0;
};

// The code's glyph in the snapshot's layouts; nothing when no slot defines
// it. A bitmap larger than the output reports 14000 once per document and
// leaves the glyph blank.
std::optional<RenderedGlyph> RenderGlyph(FontConversion& conversion, OrvexDoc_struct& doc, int code,
                                         size_t capacity = kRenderedGlyphCapacity);
