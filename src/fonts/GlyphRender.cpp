/*
 * Turns one character of the loaded font into the snapshot's layout and works out where it stands.
 * RenderGlyph finds the slot and glyph index for the code, gets the placement from
 * ComputeGlyphPlacement and the pixels from RenderGlyphOrientation, then applies the snapshot's
 * two adjustments, blank rows above and even left offsets. Each adjustment changes bitmap and
 * placement together, so that the ink does not move.
 */
#include "fonts/GlyphRender.h"

#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"

namespace {

constexpr uint32_t kGlyphRenderBufferTooSmall = 14000;

GlyphBitmap BlankGlyphRender(uint8_t layout, uint8_t secondLayout, int width, int rows)
{
    GlyphBitmap blank;
    blank.layout = layout;
    blank.secondLayout = secondLayout;
    blank.width = static_cast<uint16_t>(std::max(width, 0));
    blank.rows = static_cast<uint16_t>(std::max(rows, 0));
    blank.bits.assign(blank.BytesPerRow() * blank.rows, 0);
    return blank;
}

// `rows` blank rows above the glyph.
GlyphBitmap WithRowsAbove(const GlyphBitmap& glyph, int rows)
{
    GlyphBitmap out = glyph;
    out.rows = static_cast<uint16_t>(glyph.rows + rows);
    // Rows are padded to whole bytes, so zero rows can go in front without shifting bits inside a
    // byte.
    out.bits.insert(out.bits.begin(), glyph.BytesPerRow() * static_cast<size_t>(rows), 0);
    return out;
}

// One bit wider, every row shifted right by one bit.
GlyphBitmap ShiftedRightOneBit(const GlyphBitmap& glyph)
{
    // Rebuilt bit by bit because the row size may grow: width 8 takes one byte per row, width 9
    // two.
    GlyphBitmap out = BlankGlyphRender(glyph.layout, glyph.secondLayout, glyph.width + 1, glyph.rows);
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.Bit(x, y))
                out.bits[static_cast<size_t>(y) * out.BytesPerRow() + static_cast<size_t>(x + 1) / 8] |=
                    static_cast<uint8_t>(0x80 >> ((x + 1) % 8));
    return out;
}

}  // namespace

GlyphPlacement ComputeGlyphPlacement(const FontConversion& conversion, uint8_t layout, uint8_t secondLayout, int slot,
                                     int glyphIndex, int code)
{
    const FontConversionSlot& source = conversion.slots[static_cast<size_t>(slot)];
    const FontConversionSlot& snapshot = conversion.slots[kSlotSnapshot];
    // Glyph indexes are 1-based; the mask keeps the array index within 0 to 255.
    const size_t i = static_cast<size_t>(glyphIndex - 1) & 0xFF;
    const int w = source.cellWidths[i];
    const int h = source.cellHeights[i];
    const int x = source.cellX[i];
    const int y = source.cellY[i];
    const int a = source.advances[i];
    const int b = snapshot.baseline;
    const auto [e1, e2, e3] = snapshot.extents;
    GlyphPlacement out;
    switch (layout) {
    // The fields run height, left, width, top, so layouts 2 and 6 store the cell width as the
    // height. The second switch fills in top.
    case 2: out = {w, y - e2, h, 0}; break;
    case 4:
        // Here x counts from the opposite end: without landscape, e1 = 100, x = 10 and w = 20 give
        // a left of 71.
        out = {h, snapshot.landscape ? snapshot.advances[static_cast<size_t>(code) & 0xFF] - x - w : e1 - x - w + 1, w, 0};
        break;
    case 6: out = {w, e3 - y - h + 1, h, 0}; break;
    default: out = {h, x, w, 0}; break;
    }
    switch (secondLayout) {
    case 2: out.top = snapshot.landscape ? y + b : y - e2; break;
    case 4: out.top = std::max(a - x - w + 1, 0); break;
    case 6: out.top = e3 - y - h + 1; break;
    default: out.top = x; break;
    }
    return out;
}

std::optional<RenderedGlyph> RenderGlyph(FontConversion& conversion, OrvexDoc_struct& doc, int code, size_t capacity)
{
    const int slot = conversion.SlotOfCode(code);
    if (slot < 0)
        return std::nullopt;
    const int index = conversion.charGlyphIndex[static_cast<size_t>(slot)][static_cast<size_t>(code) & 0xFF];
    if (index <= 0)
        return std::nullopt;
    const FontConversionSlot& snapshot = conversion.slots[kSlotSnapshot];
    const uint8_t layout = snapshot.glyphLayout[0];
    const uint8_t secondLayout = snapshot.glyphLayout[1];
    RenderedGlyph out;
    out.slot = slot;
    out.placement = ComputeGlyphPlacement(conversion, layout, secondLayout, slot, index, code);
    const size_t g = static_cast<size_t>(index - 1) & 0xFF;
    const FontConversionSlot& source = conversion.slots[static_cast<size_t>(slot)];
    out.advance = source.advances[g];
    std::optional<GlyphBitmap> turned;
    // A code can have an index but no stored bitmap; it then gets a blank one sized from the
    // snapshot.
    if (source.glyphs[g])
        turned = RenderGlyphOrientation(*source.glyphs[g], layout, secondLayout, capacity);
    else
        turned = BlankGlyphRender(layout, secondLayout, snapshot.advances[g], snapshot.cellHeight);
    if (!turned) {
        // The flag limits the message to one per document. The character still comes back, with a
        // 0 by 0 bitmap and its placement and advance.
        if (!doc.GlyphBufferReported) {
            doc.GlyphBufferReported = true;
            ReportError(doc, kGlyphRenderBufferTooSmall, static_cast<unsigned>(capacity));
        }
        turned = BlankGlyphRender(layout, secondLayout, 0, 0);
    }
    out.bitmap = std::move(*turned);
    // The gap above moves into the bitmap: top 3 and height 20 become 3 blank rows, height 23 and
    // top 0.
    if (snapshot.topBlankRows && out.placement.top > 0) {
        out.bitmap = WithRowsAbove(out.bitmap, out.placement.top);
        out.placement.height += out.placement.top;
        out.placement.top = 0;
    }
    // Left 5 and width 7 become left 4 and width 8. Negative odd offsets qualify too, as -3 % 2 is
    // -1, and -3 moves to -4.
    if (snapshot.evenOffsets && out.placement.left % 2 != 0) {
        --out.placement.left;
        ++out.placement.width;
        out.bitmap = ShiftedRightOneBit(out.bitmap);
    }
    return out;
}
