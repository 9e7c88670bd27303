// The header values of a converted font: underline, hyphen and x-height from
// its glyphs, the font type from its codes and the options' defaults.

#include <gtest/gtest.h>

#include "fonts/FontConversion.h"

namespace {

// Starts with a Halvek snapshot slot of cell height 50, baseline 12 and codes 32 to 127. Tests add
// glyphs to the loaded slot with Glyph(), then call Header(), which computes the values into the
// snapshot slot.
class ConvertedFontHeader : public ::testing::Test {
protected:
    ConvertedFontHeader()
    {
        conversion_.slots[kSlotSnapshot].kind = kSlotHalvek;
        conversion_.slots[kSlotSnapshot].cellHeight = 50;
        conversion_.slots[kSlotSnapshot].baseline = 12;
        conversion_.slots[kSlotSnapshot].firstCode = 32;
        conversion_.slots[kSlotSnapshot].lastCode = 127;
        conversion_.slots[kSlotLoaded].baseline = 12;
    }
    // A glyph of slot 0 with its cell height and y offset.
    void Glyph(int code, int16_t height, int16_t y)
    {
        FontConversionSlot& s = conversion_.slots[kSlotLoaded];
        const size_t c = static_cast<size_t>(code);
        // Bit 0 of the mask assigns the code to slot 0; a glyph put in the slot without it would
        // not be marked as part of that font.
        conversion_.charFontMask[c] |= 1;
        s.advances[c] = 20;
        s.cellHeights[c] = height;
        s.cellY[c] = y;
        s.glyphs[c] = GlyphBitmap{0, 6, 8, 1, {0xFF}};
    }
    // Returns a reference into conversion_, not a copy, so a later call changes what an earlier
    // result shows. Values from an earlier call stay in the slot unless the test clears them.
    const FontConversionSlot& Header()
    {
        conversion_.ComputeConvertedFontHeader();
        return conversion_.slots[kSlotSnapshot];
    }

    FontConversion conversion_;
};

TEST_F(ConvertedFontHeader, GlyphsGiveUnderlineHyphenAndXHeight)
{
    Glyph('_', 3, -15);
    Glyph('-', 4, 20);
    Glyph('x', 20, 5);
    Glyph('H', 35, 0);
    const FontConversionSlot& h = Header();
    EXPECT_EQ(h.underlineThickness, 3);
    EXPECT_EQ(h.underlineDistance, 11);  // 12, moved to the thickness's parity
    EXPECT_EQ(h.hyphenThickness, 4);
    EXPECT_EQ(h.hyphenPosition, 20);
    // The x is 20 dots high, and 20 * 4 = 80.
    EXPECT_EQ(h.xHeight, 80);            // quarter dots
    EXPECT_EQ(h.xCentre, 13);
    EXPECT_EQ(h.hValue, 22);
}

TEST_F(ConvertedFontHeader, WithoutTheGlyphsTheCellHeightDecides)
{
    const FontConversionSlot& h = Header();
    // No glyph was added, so the values follow the cell height of 50: 5 is a tenth of it, and the
    // hyphen position 25 is half.
    EXPECT_EQ(h.underlineThickness, 5);
    EXPECT_EQ(h.underlineDistance, 7);   // baseline 12 - 5
    EXPECT_EQ(h.hyphenThickness, 5);
    EXPECT_EQ(h.hyphenPosition, 25);
    EXPECT_EQ(h.xHeight, 0);
    EXPECT_EQ(h.hValue, 0);
}

TEST_F(ConvertedFontHeader, EbcdicCodesAndGlyphIndexLoads)
{
    Glyph(0x6D, 3, -15);  // the EBCDIC underline
    conversion_.codeSet = 1;
    EXPECT_EQ(Header().underlineThickness, 3);

    // The first Header() left 3 here. Without this reset the next check could not tell a skipped
    // computation from a repeated one.
    conversion_.slots[kSlotSnapshot].underlineThickness = 0;
    conversion_.options.optionWord = kConversionGlyphIndex;  // codes are no glyph indexes
    EXPECT_EQ(Header().underlineThickness, 0);
    // The glyph-index option is cleared first, so that the logo text alone has to keep the value
    // at 0.
    conversion_.options.optionWord = 0;
    conversion_.slots[kSlotSnapshot].logoText = "AB";  // a logo keeps its values
    EXPECT_EQ(Header().underlineThickness, 0);
}

TEST_F(ConvertedFontHeader, TheCodeRangeGivesTheFontType)
{
    // The first two cases share the range 32 to 255 and differ in the glyph's code: 150 gives type
    // 2 and 200 gives type 1. Without a glyph, 32 to 127 gives 0, while starting at code 0 gives
    // 2.
    struct Case {
        int16_t first, last;
        int glyph;  // a snapshot glyph with an advance, or -1
        uint8_t type;
    };
    for (const Case c : {Case{32, 255, 150, 2}, {32, 255, 200, 1}, {32, 127, -1, 0}, {0, 127, -1, 2}}) {
        // A fresh conversion for each case keeps glyphs and the computed type of one case out of
        // the next; the fixture's own conversion is not used.
        FontConversion conversion;
        FontConversionSlot& s = conversion.slots[kSlotSnapshot];
        s.kind = kSlotHalvek;
        s.firstCode = c.first;
        s.lastCode = c.last;
        if (c.glyph >= 0) {
            s.glyphs[static_cast<size_t>(c.glyph)] = GlyphBitmap{0, 6, 8, 1, {0xFF}};
            s.advances[static_cast<size_t>(c.glyph)] = 1;
        }
        conversion.ComputeConvertedFontHeader();
        EXPECT_EQ(s.fontType, c.type) << c.first << ".." << c.last << " glyph " << c.glyph;
    }
}

TEST_F(ConvertedFontHeader, ValuesLeftZeroTakeTheOptionsDefaults)
{
    // The typeface is already 52, so the option's 4101 must not replace it. Symbol set, style and
    // stroke weight are still zero and take 277, 1 and -3.
    conversion_.options = {277, 1, 4101, -3, 0, {}};
    conversion_.slots[kSlotSnapshot].typeface = 52;
    const FontConversionSlot& h = Header();
    EXPECT_EQ(h.symbolSet, 277);
    EXPECT_EQ(h.style, 1);
    EXPECT_EQ(h.typeface, 52);
    EXPECT_EQ(h.strokeWeight, -3);
}

}  // namespace
