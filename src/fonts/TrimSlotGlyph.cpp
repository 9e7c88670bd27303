/*
 * Cuts the blank margins off one stored glyph, then shifts its cell offsets and shrinks its cell
 * size to match, following the slot's layout codes and landscape flag.
 */
#include "fonts/FontConversionSlot.h"

void TrimSlotGlyph(FontConversionSlot& slot, int code)
{
    const size_t c = static_cast<size_t>(code);
    std::optional<GlyphBitmap>& stored = slot.glyphs[c];
    if (!stored || slot.cellWidths[c] == 0 || slot.cellHeights[c] == 0)
        return;
    const std::optional<TrimmedGlyph> trimmed = TrimGlyphBitmap(*stored);
    if (!trimmed)
        return;  // nothing set: the untrimmed bitmap stays
    const int l = trimmed->left;
    const int t = trimmed->top;
    const int w = trimmed->glyph.width;
    const int h = trimmed->glyph.rows;
    const int W = slot.cellWidths[c];
    const int H = slot.cellHeights[c];
    const int A = slot.advances[c];
    int x = slot.cellX[c];
    int y = slot.cellY[c];
    const uint8_t l0 = slot.glyphLayout[0];
    const uint8_t l1 = slot.glyphLayout[1];
    if (l0 == 0 || l0 == 4) {  // stored upright: W bits by H rows
        if (l0 == 0)
            x += l;
        else if (slot.landscape)
            x = A - x - w;
        // With H = 20, t = 4 and h = 10, y grows by 3 when l1 is 2, and otherwise by 6, the number
        // of blank rows below the glyph.
        y += l1 == 2 ? t - 1 : H - t - h;
        slot.cellWidths[c] = static_cast<int16_t>(w);
        slot.cellHeights[c] = static_cast<int16_t>(h);
    } else {  // stored sideways: H bits by W rows
        y += l0 == 2 ? l + 1 : H - l - w;
        if (l1 == 0)
            x += t - 1;
        else if (slot.landscape)
            x += W - t - h;
        else
            x = A - t - h + 1;
        // The bits run along the cell's height here, so the trimmed width becomes the height and
        // the rows become the width.
        slot.cellHeights[c] = static_cast<int16_t>(w);
        slot.cellWidths[c] = static_cast<int16_t>(h);
    }
    slot.cellX[c] = static_cast<int16_t>(x);
    slot.cellY[c] = static_cast<int16_t>(y);
    stored = trimmed->glyph;
}
