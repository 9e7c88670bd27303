/*
 * Checks that a logo font written to bytes and read back is the same font, and that glyphs the
 * format cannot express are refused. The round trip builds a font in memory, passes it through
 * WriteHalvekLogoBytes and ReadHalvekFontFile and compares the result field by field, once for
 * each of the four orientations. The refusals change one glyph step by step until the writer
 * accepts it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fonts/HalvekFontFile.h"
#include "fonts/HalvekLogoFileWriter.h"

namespace {

// Only the offset along the orientation's own axis is set, xOffset for landscape and yOffset for
// portrait. The bits follow i * 37 + seed modulo 256: 37 is odd, so 256 bytes pass before the
// pattern repeats, and a bitmap read a few bytes off, or from another glyph, shows up as a
// mismatch.
HalvekGlyph WriterGlyph(int width, int height, int offset, bool landscape, uint8_t seed)
{
    HalvekGlyph g;
    g.cellWidth = static_cast<int16_t>(width);
    g.cellHeight = static_cast<int16_t>(height);
    (landscape ? g.xOffset : g.yOffset) = static_cast<int16_t>(offset);
    g.bits.resize(HalvekBitmapBytes(width, height, landscape));
    for (size_t i = 0; i < g.bits.size(); ++i)
        g.bits[i] = static_cast<uint8_t>(i * 37 + seed);
    return g;
}

// Each orientation, a wide and a tall cell, and enough glyphs that their
// bitmaps lie beyond the 16-bit reach of an 8-byte entry.
TEST(HalvekLogoFileWriter, TheReaderGivesBackEveryGlyphWritten)
{
    for (const char orientation : {'P', 'L', 'I', 'J'}) {
        SCOPED_TRACE(std::string(1, orientation));
        HalvekFontFile font;
        font.landscape = orientation == 'L' || orientation == 'J';
        font.inverse = orientation == 'I' || orientation == 'J';
        font.name = "CREST";
        font.identifier = "Crest";
        font.cellHeight = 255;
        font.nominalWidth = 256;
        font.lastCode = 79;
        // Portrait keeps heights, landscape widths in whole bytes.
        const int down = font.landscape ? 255 : 248;
        for (int code = 32; code <= font.lastCode; ++code) {
            const bool small = code == 33;
            const int width = small ? (font.landscape ? 16 : 9) : 256;
            const int height = small ? (font.landscape ? 3 : 8) : down;
            font.glyphs[static_cast<size_t>(code)] =
                WriterGlyph(width, height, code % 5, font.landscape, static_cast<uint8_t>(code));
        }
        const std::optional<std::string> bytes = WriteHalvekLogoBytes(font);
        ASSERT_TRUE(bytes);
        // Twice the 65536 bytes a 16-bit offset can count; a font that shrank below this would no
        // longer test the far bitmaps.
        ASSERT_GT(bytes->size(), size_t{1} << 17);
        const HalvekReadResult read = ReadHalvekFontFile(*bytes, false);
        ASSERT_TRUE(read.loaded) << read.message;
        EXPECT_TRUE(read.font.logo);
        EXPECT_EQ(read.font.landscape, font.landscape);
        EXPECT_EQ(read.font.inverse, font.inverse);
        // The name comes back padded with a blank to six characters.
        EXPECT_EQ(read.font.name, "CREST ");
        EXPECT_EQ(read.font.cellHeight, 255);
        EXPECT_EQ(read.font.nominalWidth, 256);
        // The test never sets firstCode; 32 is the lowest code given a glyph.
        EXPECT_EQ(read.font.firstCode, 32);
        for (int code = 3; code <= font.lastCode; ++code) {
            SCOPED_TRACE(code);
            const HalvekGlyph& want = font.glyphs[static_cast<size_t>(code)];
            const HalvekGlyph& got = read.font.glyphs[static_cast<size_t>(code)];
            // Codes below 32 were given no bits, so they must come back undefined rather than as
            // empty glyphs.
            EXPECT_EQ(got.defined, !want.bits.empty());
            if (want.bits.empty())
                continue;
            EXPECT_EQ(got.cellWidth, want.cellWidth);
            EXPECT_EQ(got.cellHeight, want.cellHeight);
            EXPECT_EQ(font.landscape ? got.xOffset : got.yOffset, font.landscape ? want.xOffset : want.yOffset);
            EXPECT_EQ(got.bits, want.bits);
        }
    }
}

TEST(HalvekLogoFileWriter, GlyphsTheEntryCannotHoldAreRefused)
{
    HalvekFontFile font;
    font.cellHeight = 20;
    font.nominalWidth = 20;
    font.lastCode = 40;
    // 20 leaves 4 rows over after two whole bytes, while the 24 used next is exactly three.
    font.glyphs[40] = WriterGlyph(20, 20, 0, false, 1);
    EXPECT_FALSE(WriteHalvekLogoBytes(font)) << "a portrait height that is no multiple of 8";
    font.glyphs[40] = WriterGlyph(20, 24, 0, false, 1);
    font.glyphs[40].yOffset = -3;
    EXPECT_FALSE(WriteHalvekLogoBytes(font)) << "an offset the entry would read as no bitmap";
    // The same glyph with offset 0 is accepted, so the offset alone caused the refusal above; its
    // height of 24 may exceed the font's cellHeight of 20.
    font.glyphs[40].yOffset = 0;
    EXPECT_TRUE(WriteHalvekLogoBytes(font));
}

}  // namespace
