// One character of the loaded font rendered for the logo builders: its
// placement, the even-offset and top-blank-rows switches, and a glyph too
// large for the output.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "fonts/GlyphRender.h"

namespace {

// Holds a conversion with the single glyph 'x', 3 x 2 pixels with the rows 111 and 101, in both
// the loaded slot and the snapshot slot. The tests change settings in the snapshot only.
class GlyphRendering : public CoreFixture {
protected:
    GlyphRendering()
    {
        c.Reset();
        c.EnterCode(kSlotLoaded, 'x');
        FontConversionSlot& slot = c.slots[kSlotLoaded];
        slot.cellWidths['x'] = 3;
        slot.cellHeights['x'] = 2;
        slot.cellX['x'] = 3;
        slot.cellY['x'] = 1;
        slot.advances['x'] = 9;
        GlyphBitmap g;
        g.width = 3;
        g.rows = 2;
        g.bits = {0xE0, 0xA0};
        slot.glyphs['x'] = g;
        // Copied last, so that the snapshot has the finished glyph and its measures.
        c.slots[kSlotSnapshot] = slot;
    }
    FontConversion c;
};

TEST_F(GlyphRendering, UprightGlyphsKeepTheirCellAndTheSwitchesWidenOrLowerThem)
{
    const std::optional<RenderedGlyph> plain = RenderGlyph(c, doc(), 'x');
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->slot, kSlotLoaded);
    EXPECT_EQ(plain->advance, 9);
    EXPECT_EQ(plain->placement.left, 3);
    EXPECT_EQ(plain->placement.width, 3);
    EXPECT_EQ(plain->placement.height, 2);
    EXPECT_EQ(plain->placement.top, 3);  // second layout 0: the x offset
    EXPECT_EQ(plain->bitmap.bits, (std::vector<uint8_t>{0xE0, 0xA0}));
    // No code 'y' was entered, so there is nothing to render.
    EXPECT_FALSE(RenderGlyph(c, doc(), 'y'));

    c.slots[kSlotSnapshot].evenOffsets = true;
    const std::optional<RenderedGlyph> even = RenderGlyph(c, doc(), 'x');
    // The odd left offset 3 moves down to 2, and a blank column on the left makes up for it: the
    // width grows to 4 and 0xE0 becomes 0x70.
    EXPECT_EQ(even->placement.left, 2);
    EXPECT_EQ(even->placement.width, 4);
    EXPECT_EQ(even->bitmap.bits, (std::vector<uint8_t>{0x70, 0x50}));

    // Switched off again because the snapshot keeps its settings from one rendering to the next.
    c.slots[kSlotSnapshot].evenOffsets = false;
    c.slots[kSlotSnapshot].topBlankRows = true;
    const std::optional<RenderedGlyph> lowered = RenderGlyph(c, doc(), 'x');
    // The top offset of 3 turns into three blank rows above the glyph, so the top is 0 and the
    // height 3 + 2.
    EXPECT_EQ(lowered->placement.top, 0);
    EXPECT_EQ(lowered->placement.height, 5);
    EXPECT_EQ(lowered->bitmap.bits, (std::vector<uint8_t>{0, 0, 0, 0xE0, 0xA0}));
}

TEST_F(GlyphRendering, TurnedGlyphsSwapTheirSidesAndAGlyphTooLargeIsReportedOnce)
{
    c.slots[kSlotSnapshot].glyphLayout = {2, 0};
    const std::optional<RenderedGlyph> turned = RenderGlyph(c, doc(), 'x');
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->bitmap.width, 2);
    EXPECT_EQ(turned->bitmap.rows, 3);
    EXPECT_EQ(turned->placement.width, 2);
    EXPECT_EQ(turned->placement.height, 3);

    for (int i = 0; i < 2; ++i) {
        // The turned glyph has three rows of one byte, which don't fit a buffer of 1 byte. The
        // result is still there, but its bitmap has width 0.
        const std::optional<RenderedGlyph> squeezed = RenderGlyph(c, doc(), 'x', 1);
        ASSERT_TRUE(squeezed);
        EXPECT_EQ(squeezed->bitmap.width, 0);
    }
    // One message for two failed renderings: the second stays silent.
    ASSERT_EQ(ShownIds(), std::vector<uint32_t>{14000});
    EXPECT_NE(host_.shown.back().text.find(u"Raster image buffer too small (1 bytes) to convert font"), CString::npos);
}

}  // namespace
