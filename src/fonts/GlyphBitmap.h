#pragma once

// 1-bit glyph bitmaps of converted fonts: rows from top to bottom, padded to
// whole bytes, the most significant bit the leftmost pixel. Extracting,
// trimming, mirroring and turning them.

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr size_t kGlyphWorkBytes = 65530;

struct GlyphBitmap {
    uint8_t layout = 0;        // 0, 2, 4, 6: the quarter turn of the stored glyph
    uint8_t secondLayout = 0;
    uint16_t width = 0;        // bits
    uint16_t rows = 0;
    std::vector<uint8_t> bits;  // rows x BytesPerRow()

    size_t BytesPerRow() const { return (size_t{width} + 7) / 8; }
    bool Bit(int x, int y) const;
};

// `width` bits of `rows` rows starting at the bit offset of each row (rows
// `stride` bytes apart, from `firstRow`); at most 65,530 bytes are taken.
// Nothing for a negative width or stride.
std::optional<GlyphBitmap> ExtractBitRows(const std::vector<uint8_t>& source, int bitOffset, int width, int firstRow,
                                          int rows, int stride, uint8_t layout, uint8_t secondLayout);

struct TrimmedGlyph {
    GlyphBitmap glyph;
    int left = 0;  // bits removed on the left
    int top = 0;   // rows removed at the top
};
// The bitmap without its blank margins; nothing when no bit is set.
std::optional<TrimmedGlyph> TrimGlyphBitmap(const GlyphBitmap& glyph);

// Rows first..last and columns first..last (1-based; a last before the
// first walks backwards, so columns reversed mirror each row). The bits of
// the last byte past the width are cleared. Nothing when the result would
// not fit `capacity` bytes.
std::optional<GlyphBitmap> CopyBitRows(const GlyphBitmap& source, int firstRow, int lastRow, int firstColumn,
                                       int lastColumn, size_t capacity);
// Rows of the result are the source's columns, walked in the directions given.
std::optional<GlyphBitmap> TransposeBits(const GlyphBitmap& source, int firstRow, int lastRow, int firstColumn,
                                         int lastColumn, size_t capacity);

// The glyph turned into the target layout: the same, upside down (codes
// differing by 4) or a quarter turn.
std::optional<GlyphBitmap> RenderGlyphOrientation(const GlyphBitmap& glyph, uint8_t layout, uint8_t secondLayout,
                                                  size_t capacity);

// Font type of a converted font: 2 when the first code is below 32, or when
// a code 128..159 has a glyph with an advance; 1 for other fonts reaching
// 128; 0 otherwise.
int ConvertedFontType(int firstCode, int lastCode, const bool (&hasAdvancedGlyph)[256]);
