// The size of a loaded logo from its logo text: line ends, position tags,
// characters without a glyph and the second font of a two-font logo.

#include <gtest/gtest.h>

#include <string>

#include "fonts/FontConversion.h"
#include "fonts/MeasureLogoText.h"

namespace {

class MeasureLogo : public ::testing::Test {
protected:
    MeasureLogo()
    {
        c.Reset();
        Define(kSlotLoaded, 'A', 10);
        Define(kSlotLoaded, 'B', 20);
        c.slots[kSlotLoaded].cellHeight = 30;
        c.slots[kSlotSnapshot] = c.slots[kSlotLoaded];
    }
    void Define(int slot, char code, int16_t advance)
    {
        c.EnterCode(slot, code);
        FontConversionSlot& s = c.slots[static_cast<size_t>(slot)];
        s.advances[static_cast<size_t>(code)] = advance;
        s.glyphs[static_cast<size_t>(code)] = GlyphBitmap{};
    }
    FontConversion c;
};

TEST_F(MeasureLogo, LinesEndAtLineFeedsZerosAndPositionTags)
{
    struct Case {
        std::string text;
        int width, height;
    };
    const Case cases[] = {
        {"AB\nA", 30, 60},            // a last line without end counts
        {"AB\n", 30, 30},
        {std::string("A\0AB", 4), 30, 60},
        {"AB[1,2,1]A", 30, 60},       // a tag with three numbers ends the line
        {"AB[1,2]A", 30, 60},         // so does any tag after a character
        {"[1,2]AB", 30, 30},          // a tag that opens the line does not
        {"[1,2,1]AB", 30, 60},        // unless it has three numbers
        {"AB[1,2", 30, 30},           // an unclosed tag runs to the end
        {"AZ[x]", 10, 30},            // no glyph, no advance; "[x" is no tag
        {"", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        c.slots[kSlotSnapshot].logoText = k.text;
        const LogoTextExtent extent = MeasureLogoText(c);
        EXPECT_EQ(extent.width, k.width);
        EXPECT_EQ(extent.height, k.height);
    }
}

TEST_F(MeasureLogo, ATwoFontLogoTakesTheLargerWidthAndHeightOfItsTwoTexts)
{
    Define(kSlotSecondFont, 'C', 50);
    c.slots[kSlotSnapshot].logoText = "AB\nAB\nAB";
    c.slots[kSlotSecondFont].logoText = "C\nC";
    // Without the switch the second text is not measured.
    LogoTextExtent extent = MeasureLogoText(c);
    EXPECT_EQ(extent.width, 30);
    EXPECT_EQ(extent.height, 90);

    c.twoFontLogo = true;
    extent = MeasureLogoText(c);
    EXPECT_EQ(extent.width, 50);
    EXPECT_EQ(extent.height, 90);  // two lines at the snapshot's 30
    c.slots[kSlotSecondFont].cellHeight = 50;
    EXPECT_EQ(MeasureLogoText(c).height, 100);
}

}  // namespace
