/*
 * Checks the ink conversions on tiny images, so that each expected value can be worked out by
 * hand. The tests begin with the arithmetic on single colours (hue, chroma and grey, nearest ink
 * hue, luminance), go on to the conversions that rewrite an image in place, and end with the
 * search for a single shade in a palette image. Inks are given as 0xRRGGBB, while pixels are read
 * back as COLORREF, which keeps red in the low byte.
 */
#include "platform/imaging/InkConversions.h"

#include <gtest/gtest.h>

#include <string>

#include "ImageFixtures.h"
#include "platform/imaging/ColourModel.h"
#include "platform/imaging/ImageResult.h"

namespace platform {
namespace {

using imaging_test::MakeRaster;

// A 24-bit pixel value has red in its high byte and COLORREF has it in the low one, so the
// channels are put in order by hand: RGB(255, 0, 0) is 0x0000FF as a COLORREF and becomes 0xFF0000
// here.
RasterImage OneColour(COLORREF colour) {
  return MakeRaster(1, 1, 24, [colour](int, int) {
    return static_cast<std::uint32_t>(GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour));
  });
}

// Hue is in degrees, -1 for a grey; chroma is the largest channel less the smallest, and grey is
// the smallest. For (200, 100, 50) that is 150 and 50, with hue 60 * (100 - 50) / 150 = 20.
struct ModelCase {
  int r, g, b;
  int hue, chroma, grey;
};

TEST(ColourModel, SplitsColoursAndPutsThemBackTogether) {
  const ModelCase cases[] = {
      {255, 0, 0, 0, 255, 0},     // red
      {255, 255, 0, 60, 255, 0},  // yellow: mid equals chroma
      {90, 90, 90, -1, 0, 90},    // grey
      {0, 0, 255, 240, 255, 0},   // blue
      {200, 100, 50, 20, 150, 50},
  };
  for (const ModelCase& c : cases) {
    ColourModel m = ModelFromRgb(c.r, c.g, c.b);
    EXPECT_EQ(m.H, c.hue) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(m.C, c.chroma);
    EXPECT_EQ(m.K, c.grey);
    RgbFromModel(m);
    EXPECT_EQ(RGB(m.R, m.G, m.B), RGB(c.r, c.g, c.b));
  }
}

// In the tie below, blue 0xAB is 171, which is 84 from both 87 and 255.
TEST(HueOfNearestInk, TakesTheNearestReferenceWithTheFirstOnlyWhenStrictlyNearer) {
  EXPECT_EQ(HueOfNearestInk(0xFF0000), 0);
  EXPECT_EQ(HueOfNearestInk(0x0000FE), 240);
  EXPECT_EQ(HueOfNearestInk(0xFF0057), 339);
  EXPECT_EQ(HueOfNearestInk(0x785244), 17);
  // Equally far from 339 (255, 0, 87) and 300 (255, 0, 255): the later row wins.
  EXPECT_EQ(HueOfNearestInk(0xFF00AB), 300);
  EXPECT_EQ(Luminance(255, 255, 255), 255);
}

TEST(ConvertToOneColour, SolidTurnsLuminanceAbove128White) {
  // Luminance exactly 128 (grey 128) stays black; 129 turns white.
  RasterImage at128 = OneColour(RGB(128, 128, 128)), at129 = OneColour(RGB(129, 129, 129));
  ASSERT_EQ(ConvertToOneColour(at128, true), kImageSuccess);
  ASSERT_EQ(ConvertToOneColour(at129, true), kImageSuccess);
  EXPECT_EQ(at128.PixelColour(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(at129.PixelColour(0, 0), RGB(255, 255, 255));
  RasterImage shades = OneColour(RGB(255, 0, 0));
  ASSERT_EQ(ConvertToOneColour(shades, false), kImageSuccess);
  // The expected shades in these tests fit weights of 30, 59 and 11 percent with the fraction
  // dropped: red gives 76.5, so 76.
  EXPECT_EQ(shades.PixelColour(0, 0), RGB(76, 76, 76));
}

// The limit lies one step away from ConvertToOneColour's: luminance 128 turns white here but black
// there.
TEST(ConvertToOneInkColour, SolidGivesTheInkBelow128AndShadesTakeTheInksHue) {
  RasterImage at128 = OneColour(RGB(128, 128, 128)), dark = OneColour(RGB(127, 127, 127));
  ASSERT_EQ(ConvertToOneInkColour(at128, true, 0x0000FF), kImageSuccess);
  ASSERT_EQ(ConvertToOneInkColour(dark, true, 0x0000FF), kImageSuccess);
  EXPECT_EQ(at128.PixelColour(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dark.PixelColour(0, 0), RGB(0, 0, 255));

  // Green in shades of a red ink: luminance 150, chroma 255 keeps full
  // chroma, so the result is pure red.
  RasterImage green = OneColour(RGB(0, 255, 0));
  ASSERT_EQ(ConvertToOneInkColour(green, false, 0xFF0000), kImageSuccess);
  EXPECT_EQ(green.PixelColour(0, 0), RGB(255, 0, 0));
}

TEST(SeparateHighlightColour, ExtractKeepsColoursNearTheInkAndGreysTheRest) {
  RasterImage blue = OneColour(RGB(0, 0, 255));
  ASSERT_EQ(SeparateHighlightColour(blue, true, 0xFF0000), kImageSuccess);
  EXPECT_EQ(blue.PixelColour(0, 0), RGB(28, 28, 28));  // 120 degrees away: grey of its luminance

  RasterImage red = OneColour(RGB(255, 0, 0));
  ASSERT_EQ(SeparateHighlightColour(red, true, 0xFF0000), kImageSuccess);
  const COLORREF kept = red.PixelColour(0, 0);
  EXPECT_GT(GetRValue(kept), GetGValue(kept));
  EXPECT_EQ(GetGValue(kept), GetBValue(kept));

  // An 8-bit image changes its palette only.
  RasterImage indexed = MakeRaster(2, 1, 8, [](int x, int) { return x ? 200u : 3u; });
  const RGBQUAD blueEntry = MakeQuad(RGB(0, 0, 255));
  // Only entry 3 turns blue. The pixel's colour is read through the palette, so it can change
  // while the stored index stays 3.
  indexed.PutColors(3, std::span<const RGBQUAD>(&blueEntry, 1));
  ASSERT_EQ(SeparateHighlightColour(indexed, true, 0xFF0000), kImageSuccess);
  EXPECT_EQ(indexed.PixelValue(0, 0), 3u);
  EXPECT_EQ(indexed.PixelColour(0, 0), RGB(28, 28, 28));
}

TEST(InkConversions, DeepImagesGoTo24BitsAndFourBitImagesStayAsTheyAre) {
  RasterImage deep = MakeRaster(1, 1, 32, [](int, int) { return 0xFF808080u; });
  ASSERT_EQ(ConvertToOneColour(deep, true), kImageSuccess);
  EXPECT_EQ(deep.BitsPerPixel(), 24);
  RasterImage four = MakeRaster(1, 1, 4, [](int, int) { return 9u; });
  ASSERT_EQ(ConvertToOneColour(four, true), kImageSuccess);
  // Solid conversion would turn red, of luminance 76, black; red coming through shows that the
  // call succeeds without touching the image.
  EXPECT_EQ(four.PixelColour(0, 0), RGB(255, 0, 0));
}

// The values are the pixels of a 2 by 2 image, row by row.
struct ShadeCase {
  const char* name;
  std::vector<std::uint8_t> values;
  int expected;
};

// The result is a palette index, -1 when several shades occur, or -2 when there is none; a shade
// used twice, like 7 here, counts once.
TEST(GetSingleShadeIndex, FindsTheOneShadeBesidesBlackAndWhite) {
  const ShadeCase cases[] = {{"OneShade", {0, 7, 255, 7}, 7},
                             {"TwoShades", {7, 9, 0, 0}, -1},
                             {"OnlyBlackAndWhite", {255, 255, 0, 255}, -2}};
  for (const ShadeCase& c : cases) {
    const RasterImage image = MakeRaster(2, 2, 8, [&c](int x, int y) { return c.values[y * 2 + x]; });
    EXPECT_EQ(GetSingleShadeIndex(image), c.expected) << c.name;
  }
  // A palette not running black to white has no single shade.
  RasterImage coloured = MakeRaster(2, 2, 8, [](int, int) { return 7u; });
  const RGBQUAD red = MakeQuad(RGB(255, 0, 0));
  coloured.PutColors(255, std::span<const RGBQUAD>(&red, 1));
  EXPECT_EQ(GetSingleShadeIndex(coloured), -1);
  // One bit: the entry that is not white, when the other is white.
  RasterImage mono = MakeRaster(2, 2, 1, [](int, int) { return 0u; });
  const RGBQUAD whiteAndInk[2] = {MakeQuad(RGB(255, 255, 255)), MakeQuad(RGB(0, 0, 200))};
  mono.PutColors(0, whiteAndInk);
  // The pixels are all 0 and the answer is 1, so it comes from the palette and not from the pixels
  // in use.
  EXPECT_EQ(GetSingleShadeIndex(mono), 1);
  const RGBQUAD blackAndWhite[2] = {MakeQuad(RGB(0, 0, 0)), MakeQuad(RGB(255, 255, 255))};
  mono.PutColors(0, blackAndWhite);
  EXPECT_EQ(GetSingleShadeIndex(mono), -1);
}

}  // namespace
}  // namespace platform
