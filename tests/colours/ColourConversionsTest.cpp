/*
 * Checks the colour conversions against worked values, with no state shared between tests. Packed
 * RGB keeps red in the lowest byte, and packed CMYK keeps cyan in the highest and black in the
 * lowest. Besides fixed cases, a sweep sends RGB colours through CMYK and back to bound the
 * rounding error.
 */
#include <gtest/gtest.h>

#include "colours/ColourConversions.h"

namespace {

// Both fields are packed colours: RGB in and CMYK out for the first table, the reverse for the
// CmykToRgb table.
struct PackedCase {
    uint32_t in;
    uint32_t out;
};

TEST(ColourConversions, RgbToCmykRemovesUndercolour)
{
    // Black is 255 less the strongest channel, and the other inks are scaled to what remains. For
    // (20, 40, 80) black is 175, cyan is (235 - 175) * 255 / 80 = 191, magenta is 127.5 rounded to
    // 128, and yellow is 0.
    const PackedCase cases[] = {
        {0x000000, 0x000000FF},           // black is black ink only
        {0xFFFFFF, 0x00000000},           // white takes no ink
        {0x0000FF, PackCmyk(0, 255, 255, 0)},   // pure red
        {PackRgb(128, 128, 128), PackCmyk(0, 0, 0, 127)},
        {PackRgb(255, 128, 0), PackCmyk(0, 127, 255, 0)},
        // Darker colours keep full inks: the black is not taken twice.
        {PackRgb(196, 0, 0), PackCmyk(0, 255, 255, 59)},
        {PackRgb(0, 100, 50), PackCmyk(255, 0, 128, 155)},
        {PackRgb(20, 40, 80), PackCmyk(191, 128, 0, 175)},
    };
    for (const PackedCase& c : cases)
        EXPECT_EQ(RgbToCmyk(c.in), c.out) << std::hex << c.in;
}

TEST(ColourConversions, RgbThroughCmykComesBackWithinOneStep)
{
    // The steps 5, 15 and 17 all divide 255, so both ends of each channel are tested, in 52 * 18 *
    // 16 = 14976 colours.
    for (uint32_t red = 0; red < 256; red += 5)
        for (uint32_t green = 0; green < 256; green += 15)
            for (uint32_t blue = 0; blue < 256; blue += 17) {
                const uint32_t back = CmykToRgb(RgbToCmyk(PackRgb(red, green, blue)));
                EXPECT_NEAR(static_cast<int>(back & 0xFF), static_cast<int>(red), 1);
                EXPECT_NEAR(static_cast<int>((back >> 8) & 0xFF), static_cast<int>(green), 1);
                EXPECT_NEAR(static_cast<int>((back >> 16) & 0xFF), static_cast<int>(blue), 1);
            }
}

TEST(ColourConversions, CmykToRgbRoundsEachChannel)
{
    const PackedCase cases[] = {
        {0x00FFFF00, 0x0000FF},           // magenta and yellow make red
        {0x00000080, PackRgb(127, 127, 127)},
        {0x00000000, 0xFFFFFF},
        {0x000000FF, 0x000000},
        {PackCmyk(255, 0, 0, 0), PackRgb(0, 255, 255)},
    };
    for (const PackedCase& c : cases)
        EXPECT_EQ(CmykToRgb(c.in), c.out) << std::hex << c.in;
}

TEST(ColourConversions, AdditiveMixClampsAtZero)
{
    // Ink and black are subtracted together: red is 255 - 200 - 100 = -45, held at 0, and green is
    // 255 - 10 - 100 = 145.
    const RgbBytes a = CmykToRgbAdditive(200, 10, 0, 100);
    EXPECT_EQ(a.red, 0);
    EXPECT_EQ(a.green, 145);
    EXPECT_EQ(a.blue, 155);
}

TEST(ColourConversions, ShadeFromPercentages)
{
    struct Case {
        int shade, r, g, b;
        RgbBytes out;
    };
    // The strongest channel starts at 255 and the others lose its percentage, so 60 leaves 102.
    // The shade is then taken off all three: 20 percent is 51, giving 204, 51, 51. Results below
    // zero stay at 0.
    const Case cases[] = {
        {0, 60, 0, 0, {255, 102, 102}},
        {20, 60, 0, 0, {204, 51, 51}},
        {0, 0, 50, 50, {127, 127, 255}},  // a tie of green and blue goes to blue
        {0, 30, 30, 0, {178, 255, 178}},  // a tie of red and green goes to green
        {100, 0, 0, 80, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RgbBytes out = ShadeRgbFromPercent(c.shade, c.r, c.g, c.b);
        EXPECT_EQ(out.red, c.out.red) << c.r << ' ' << c.g << ' ' << c.b;
        EXPECT_EQ(out.green, c.out.green);
        EXPECT_EQ(out.blue, c.out.blue);
    }
}

TEST(ColourConversions, HslOfGreysAndPrimaries)
{
    // The arguments are hue in degrees, lightness, then saturation; 0.5 * 255 = 127.5 is cut to
    // 127.
    EXPECT_EQ(HslToRgb(0.0f, 0.5f, 0.0f), PackRgb(127, 127, 127));
    EXPECT_EQ(HslToRgb(0.0f, 0.5f, 1.0f), PackRgb(255, 0, 0));
    EXPECT_EQ(HslToRgb(240.0f, 0.5f, 1.0f), PackRgb(0, 0, 255));

    const HslValue red = RgbToHsl(PackRgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(red.hue, 0.0);
    EXPECT_DOUBLE_EQ(red.saturation, 1.0);
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    const HslValue magenta = RgbToHsl(PackRgb(255, 0, 255));  // negative hue wraps
    // Hue comes back as a fraction of a turn, not in the degrees HslToRgb takes: 5/6 is 300
    // degrees.
    EXPECT_NEAR(magenta.hue, 5.0 / 6.0, 1e-12);
    const HslValue grey = RgbToHsl(PackRgb(51, 51, 51));
    EXPECT_DOUBLE_EQ(grey.saturation, 0.0);
    EXPECT_DOUBLE_EQ(grey.lightness, 0.2);
}

}  // namespace
