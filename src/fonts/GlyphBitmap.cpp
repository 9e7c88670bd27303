/*
 * Cuts, trims, mirrors and turns 1-bit glyph bitmaps, and classifies a converted font by its
 * codes. The bitmap functions leave their source alone and return a new bitmap, or nothing when
 * ranges, size or content rule it out. TrimGlyphBitmap measures the ink and hands the box to
 * ExtractBitRows, while RenderGlyphOrientation picks walk directions and leaves the pixels to
 * CopyBitRows or TransposeBits.
 */
#include "fonts/GlyphBitmap.h"

#include <algorithm>

namespace {

// Does no bounds check: x and y must lie inside g. The leftmost pixel is the top bit, so x = 10
// sets 0x20 in the second byte of its row.
void SetGlyphBit(GlyphBitmap& g, int x, int y)
{
    g.bits[static_cast<size_t>(y) * g.BytesPerRow() + static_cast<size_t>(x) / 8] |=
        static_cast<uint8_t>(0x80u >> (x % 8));
}

GlyphBitmap BlankGlyph(uint8_t layout, uint8_t secondLayout, int width, int rows)
{
    GlyphBitmap g;
    g.layout = layout;
    g.secondLayout = secondLayout;
    g.width = static_cast<uint16_t>(width);
    g.rows = static_cast<uint16_t>(rows);
    g.bits.assign(g.BytesPerRow() * g.rows, 0);
    return g;
}

// The 1-based positions from first to last, either direction.
std::vector<int> GlyphWalk(int first, int last)
{
    std::vector<int> steps;
    const int step = last >= first ? 1 : -1;
    // The end test follows the push, so last itself is included either way: 3 to 1 gives 3, 2, 1.
    for (int i = first;; i += step) {
        steps.push_back(i);
        if (i == last)
            break;
    }
    return steps;
}

bool WalkInside(int first, int last, int size) { return first >= 1 && last >= 1 && first <= size && last <= size; }

}  // namespace

bool GlyphBitmap::Bit(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= rows)
        return false;
    const size_t at = static_cast<size_t>(y) * BytesPerRow() + static_cast<size_t>(x) / 8;
    return at < bits.size() && (bits[at] & (0x80u >> (x % 8))) != 0;
}

std::optional<GlyphBitmap> ExtractBitRows(const std::vector<uint8_t>& source, int bitOffset, int width, int firstRow,
                                          int rows, int stride, uint8_t layout, uint8_t secondLayout)
{
    if (width < 0 || stride < 0 || rows < 0 || firstRow < 0 || bitOffset < 0 || width > 0xFFFF || rows > 0xFFFF)
        return std::nullopt;
    GlyphBitmap g = BlankGlyph(layout, secondLayout, width, rows);
    const size_t n = g.BytesPerRow();
    const int shift = bitOffset % 8;
    // Bytes past the end of the source read as zero, so a short source yields blank pixels instead
    // of failing.
    const auto sourceByte = [&](size_t at) -> unsigned { return at < source.size() ? source[at] : 0u; };
    size_t written = 0;
    // The bitmap is allocated in full, but copying stops after kGlyphWorkBytes bytes, even in the
    // middle of a row; the rest stays zero.
    for (int row = 0; row < rows && written < kGlyphWorkBytes; ++row) {
        const size_t start = (static_cast<size_t>(firstRow) + static_cast<size_t>(row)) * static_cast<size_t>(stride)
            + static_cast<size_t>(bitOffset) / 8;
        for (size_t i = 0; i < n && written < kGlyphWorkBytes; ++i, ++written) {
            // Joins two neighbouring bytes, as an output byte can straddle them. With shift 3,
            // bytes 0x1F 0xE0 form 0x1FE0, which becomes 0xFF00 and then 0xFF.
            const unsigned pair = (sourceByte(start + i) << 8) | sourceByte(start + i + 1);
            g.bits[static_cast<size_t>(row) * n + i] = static_cast<uint8_t>((pair << shift) >> 8);
        }
    }
    return g;
}

std::optional<TrimmedGlyph> TrimGlyphBitmap(const GlyphBitmap& glyph)
{
    int top = -1, bottom = -1, left = glyph.width, right = -1;
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.Bit(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (top < 0)
        return std::nullopt;
    const int width = right - left + 1;
    const int rows = bottom - top + 1;
    std::optional<GlyphBitmap> out = ExtractBitRows(glyph.bits, left, width, top, rows,
                                                    static_cast<int>(glyph.BytesPerRow()), glyph.layout,
                                                    glyph.secondLayout);
    if (!out)
        return std::nullopt;
    // Padding bits of the source past its width stay out.
    const size_t n = out->BytesPerRow();
    // Width 10 gives 0xC0, keeping two bits; width 16 shifts by 0 and keeps all eight. A set pixel
    // was found, so width and n are at least 1 here.
    const auto lastByteMask = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
    for (size_t y = 0; y < out->rows; ++y)
        out->bits[y * n + n - 1] &= lastByteMask;
    return TrimmedGlyph{std::move(*out), left, top};
}

std::optional<GlyphBitmap> CopyBitRows(const GlyphBitmap& source, int firstRow, int lastRow, int firstColumn,
                                       int lastColumn, size_t capacity)
{
    // Checked before walking, so that each position less 1 is a valid pixel coordinate.
    if (!WalkInside(firstRow, lastRow, source.rows) || !WalkInside(firstColumn, lastColumn, source.width))
        return std::nullopt;
    const std::vector<int> rows = GlyphWalk(firstRow, lastRow);
    const std::vector<int> columns = GlyphWalk(firstColumn, lastColumn);
    GlyphBitmap out = BlankGlyph(source.layout, source.secondLayout, static_cast<int>(columns.size()),
                                 static_cast<int>(rows.size()));
    // A result of exactly capacity bytes is refused as well; it must be smaller.
    if (out.bits.size() >= capacity)
        return std::nullopt;
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < columns.size(); ++x)
            if (source.Bit(columns[x] - 1, rows[y] - 1))
                SetGlyphBit(out, static_cast<int>(x), static_cast<int>(y));
    return out;
}

std::optional<GlyphBitmap> TransposeBits(const GlyphBitmap& source, int firstRow, int lastRow, int firstColumn,
                                         int lastColumn, size_t capacity)
{
    if (!WalkInside(firstRow, lastRow, source.rows) || !WalkInside(firstColumn, lastColumn, source.width))
        return std::nullopt;
    const std::vector<int> rows = GlyphWalk(firstRow, lastRow);
    const std::vector<int> columns = GlyphWalk(firstColumn, lastColumn);
    GlyphBitmap out = BlankGlyph(source.layout, source.secondLayout, static_cast<int>(rows.size()),
                                 static_cast<int>(columns.size()));
    if (out.bits.size() >= capacity)
        return std::nullopt;
    // The axes change places: result pixel (x, y) comes from the x-th walked row and the y-th
    // walked column. A source 5 wide and 3 high becomes 3 wide and 5 high.
    for (size_t y = 0; y < columns.size(); ++y)
        for (size_t x = 0; x < rows.size(); ++x)
            if (source.Bit(columns[y] - 1, rows[x] - 1))
                SetGlyphBit(out, static_cast<int>(x), static_cast<int>(y));
    return out;
}

std::optional<GlyphBitmap> RenderGlyphOrientation(const GlyphBitmap& glyph, uint8_t layout, uint8_t secondLayout,
                                                  size_t capacity)
{
    // An empty glyph has no valid walk, and the copy functions would return nothing, which
    // RenderGlyph takes for a buffer that is too small.
    if (glyph.width == 0 || glyph.rows == 0)
        return BlankGlyph(layout, secondLayout, glyph.width, glyph.rows);
    const int w = glyph.width;
    const int h = glyph.rows;
    std::optional<GlyphBitmap> out;
    if (layout == glyph.layout) {
        out = secondLayout == glyph.secondLayout ? CopyBitRows(glyph, 1, h, 1, w, capacity)
                                                 : CopyBitRows(glyph, h, 1, 1, w, capacity);
    } else if ((layout ^ glyph.layout) == 4) {
        // Opposite layouts, such as 0 and 4 or 2 and 6, walk the columns from right to left; a
        // differing second layout reverses the rows too.
        out = secondLayout == glyph.secondLayout ? CopyBitRows(glyph, 1, h, w, 1, capacity)
                                                 : CopyBitRows(glyph, h, 1, w, 1, capacity);
    } else {
        // In a quarter turn the source's two layouts swap roles. From (0, 2) to (2, 0) both walks
        // run forward; to (2, 4) the columns run from w down to 1.
        const bool rowsDown = layout == glyph.secondLayout;
        const bool columnsRight = secondLayout == glyph.layout;
        out = TransposeBits(glyph, rowsDown ? 1 : h, rowsDown ? h : 1, columnsRight ? 1 : w, columnsRight ? w : 1,
                            capacity);
    }
    // The copies carry the source's layout codes, so the target ones are written over them.
    if (out) {
        out->layout = layout;
        out->secondLayout = secondLayout;
    }
    return out;
}

int ConvertedFontType(int firstCode, int lastCode, const bool (&hasAdvancedGlyph)[256])
{
    // This test comes first and wins: codes 20 to 100 give 2 although they end below 128.
    if (firstCode < 32)
        return 2;
    if (lastCode < 128)
        return 0;
    for (int code = 128; code <= 159; ++code)
        if (hasAdvancedGlyph[code])
            return 2;
    return 1;
}
