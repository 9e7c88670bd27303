/*
 * Checks the operations on one-bit glyph bitmaps: trimming blank edges, cutting out bit rows,
 * mirroring, turning and the rule for the font type. Rows are packed with the leftmost pixel in
 * the high bit and padded to whole bytes. Operations that can't give a bitmap return an empty
 * optional, so the tests check for a value before they read it.
 */
#include <gtest/gtest.h>

#include "fonts/GlyphBitmap.h"

namespace {

// Joins the rows without padding them, so each must already have its full length: a width of 10
// takes 2 bytes.
GlyphBitmap Glyph(int width, std::initializer_list<std::vector<uint8_t>> rows)
{
    GlyphBitmap g;
    g.width = static_cast<uint16_t>(width);
    g.rows = static_cast<uint16_t>(rows.size());
    for (const std::vector<uint8_t>& row : rows)
        g.bits.insert(g.bits.end(), row.begin(), row.end());
    return g;
}

TEST(GlyphBitmaps, TrimmingAndExtracting)
{
    EXPECT_FALSE(TrimGlyphBitmap(Glyph(10, {{0, 0}, {0, 0}})));
    // Columns 3..5 (counted from 1) of a 10 x 1 bitmap.
    const std::optional<TrimmedGlyph> trimmed = TrimGlyphBitmap(Glyph(10, {{0x38, 0x00}}));
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->glyph.width, 3);
    EXPECT_EQ(trimmed->glyph.rows, 1);
    EXPECT_EQ(trimmed->left, 2);
    EXPECT_EQ(trimmed->top, 0);
    EXPECT_EQ(trimmed->glyph.bits, std::vector<uint8_t>{0xE0});
    // The bits are in columns 3 and 4 of rows 1 and 2, so two columns remain and the rows become
    // 10 and 01 at the high end.
    const std::optional<TrimmedGlyph> tall = TrimGlyphBitmap(Glyph(8, {{0}, {0x10}, {0x08}, {0}}));
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->top, 1);
    EXPECT_EQ(tall->glyph.rows, 2);
    EXPECT_EQ(tall->glyph.bits, (std::vector<uint8_t>{0x80, 0x40}));

    // From bit offset 3 every row moves three bits toward the high bit.
    const std::optional<GlyphBitmap> extracted =
        ExtractBitRows({0x1F, 0xE0, 0x12, 0x34}, 3, 8, 0, 2, 2, 0, 0);
    ASSERT_TRUE(extracted);
    // The second row 0x1234 is 0001 0010 0011 0100; eight bits from offset 3 are 1001 0001, or
    // 0x91.
    EXPECT_EQ(extracted->bits, (std::vector<uint8_t>{0xFF, 0x91}));
    EXPECT_FALSE(ExtractBitRows({}, 0, -1, 0, 1, 1, 0, 0));
    EXPECT_FALSE(ExtractBitRows({}, 0, 8, 0, 1, -1, 0, 0));
}

TEST(GlyphBitmaps, MirroringTurningAndCapacity)
{
    const GlyphBitmap g = Glyph(10, {{0xC0, 0x40}, {0x00, 0x00}, {0x80, 0x00}});
    const std::optional<GlyphBitmap> mirrored = CopyBitRows(g, 1, 3, 10, 1, 1024);
    ASSERT_TRUE(mirrored);
    // The first row has columns 0, 1 and 9 set. Mirrored over 10 columns they become 9, 8 and 0,
    // which gives 0x80 0xC0.
    EXPECT_EQ(mirrored->bits, (std::vector<uint8_t>{0x80, 0xC0, 0, 0, 0x00, 0x40}));  // nothing past bit 10

    const std::optional<GlyphBitmap> turned = RenderGlyphOrientation(g, 2, 0, 1024);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->width, 3);
    EXPECT_EQ(turned->rows, 10);
    const std::optional<GlyphBitmap> upsideDown = RenderGlyphOrientation(g, 4, 0, 1024);
    ASSERT_TRUE(upsideDown);
    EXPECT_EQ(upsideDown->width, 10);
    EXPECT_EQ(upsideDown->rows, 3);
    EXPECT_TRUE(upsideDown->Bit(9, 0));   // the top left bit goes to the top right
    EXPECT_FALSE(CopyBitRows(g, 1, 3, 1, 10, 6));  // 6 bytes do not fit 6
    // The glyph has three rows, so a 4 in place of the 3 gives no bitmap, however large the
    // capacity.
    EXPECT_FALSE(CopyBitRows(g, 1, 4, 1, 10, 1024));
}

TEST(GlyphBitmaps, FontTypeRule)
{
    bool none[256] = {};
    bool high[256] = {};
    high[150] = true;
    // A first code of 0 gives 2, and so does a marked code 150 in the range 32 to 255. With
    // nothing marked, that range gives 1 and 32 to 127 gives 0.
    EXPECT_EQ(ConvertedFontType(0, 127, none), 2);
    EXPECT_EQ(ConvertedFontType(32, 255, high), 2);
    EXPECT_EQ(ConvertedFontType(32, 255, none), 1);
    EXPECT_EQ(ConvertedFontType(32, 127, none), 0);
}

}  // namespace
