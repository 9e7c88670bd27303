/*
 * Checks the operations that change a raster in place: flipping, turning, cropping, resizing,
 * adjusting colours and changing depth. Small rasters are built from a function of x and y, passed
 * through one operation and compared with values worked out by hand. Geometry and colour
 * adjustments are driven by tables, whose rows hold the operation as a callable that returns a
 * result code. Geometry is compared by raw pixel value and colour work mostly by resolved colour,
 * because on a palette raster a colour can change while the index stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "ImageFixtures.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageAdjust.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageTransform.h"

namespace platform {
namespace {

using imaging_test::MakeRaster;

// 3 x 2, 24 bits: values 1..6 in reading order, 300 x 150 dpi.
RasterImage Numbered() {
  // The top row is 1 2 3 and the bottom row 4 5 6. All six values differ, so any misplaced pixel
  // shows in the list.
  RasterImage image = MakeRaster(3, 2, 24, [](int x, int y) { return static_cast<std::uint32_t>(1 + x + 3 * y); });
  // Unequal resolutions make a quarter turn visible, as it must exchange them.
  image.SetXResolution(300);
  image.SetYResolution(150);
  return image;
}

// Reads raw values from left to right and top to bottom. For palette rasters these are indexes,
// not colours.
std::vector<std::uint32_t> Values(const RasterImage& image) {
  std::vector<std::uint32_t> values;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) values.push_back(image.PixelValue(x, y));
  return values;
}

// The operation is a std::function, so a row can name a library function directly or wrap one in a
// lambda that fixes its other arguments. The values are those expected afterwards, in reading
// order.
struct GeometryCase {
  const char* name;
  std::function<int(RasterImage&)> operation;
  int width;
  int height;
  std::vector<std::uint32_t> values;
  int xResolution;
};

class MovesPixels : public ::testing::TestWithParam<GeometryCase> {};

// Runs each operation at four depths, because pixels share bytes at 1 and 4 bits and take whole
// bytes at 8 and 24. Three pixels a row leave a byte partly used at both of the small depths.
TEST_P(MovesPixels, ToTheirExpectedPlaces) {
  const GeometryCase& c = GetParam();
  for (int bits : {1, 4, 8, 24}) {
    // The same arrangement at every depth: values modulo what the depth holds.
    const std::uint32_t mask = bits == 24 ? 0xFFFFFF : (1u << bits) - 1;
    RasterImage image = Numbered();
    if (bits != 24) {
      // At 1 bit the six values become 1 0 1 0 1 0, while at 4 and 8 bits they stay 1 to 6. This
      // is a new raster, so its resolution has to be set again.
      image = MakeRaster(3, 2, bits, [mask](int x, int y) { return (1 + x + 3 * y) & mask; });
      image.SetXResolution(300);
      image.SetYResolution(150);
    }
    ASSERT_EQ(c.operation(image), kImageSuccess) << bits;
    EXPECT_EQ(image.Width(), c.width) << bits;
    EXPECT_EQ(image.Height(), c.height) << bits;
    std::vector<std::uint32_t> expected = c.values;
    // The expected list is reduced in the same way as the input. At 1 bit the flipped list 4 5 6 1
    // 2 3 becomes 0 1 0 1 0 1.
    for (auto& v : expected) v &= mask;
    EXPECT_EQ(Values(image), expected) << bits;
    EXPECT_EQ(image.XResolution(), c.xResolution) << bits;
  }
}

// Angles are in hundredths of a degree, and positive ones turn clockwise: at 9000 the left column,
// read from the bottom up as 4 1, becomes the top row. A quarter turn also swaps the resolutions,
// so 150 is expected across. The crop rectangle leaves out its right and bottom edges, so 1 to 3
// is two columns. Resizing leaves the resolution alone.
INSTANTIATE_TEST_SUITE_P(
    Operations, MovesPixels,
    ::testing::Values(
        GeometryCase{"Flip", FlipImage, 3, 2, {4, 5, 6, 1, 2, 3}, 300},
        GeometryCase{"Mirror", MirrorImage, 3, 2, {3, 2, 1, 6, 5, 4}, 300},
        GeometryCase{"QuarterClockwise", [](RasterImage& i) { return RotateImage(i, 9000, kRotateResize, 0); }, 2, 3,
                     {4, 1, 5, 2, 6, 3}, 150},
        GeometryCase{"QuarterBack", [](RasterImage& i) { return RotateImage(i, -9000, kRotateResize, 0); }, 2, 3,
                     {3, 6, 2, 5, 1, 4}, 150},
        GeometryCase{"HalfTurn", [](RasterImage& i) { return RotateImage(i, 18000, kRotateResize, 0); }, 3, 2,
                     {6, 5, 4, 3, 2, 1}, 300},
        GeometryCase{"FullTurn", [](RasterImage& i) { return RotateImage(i, 36000, kRotateResize, 0); }, 3, 2,
                     {1, 2, 3, 4, 5, 6}, 300},
        GeometryCase{"Crop", [](RasterImage& i) { return CropImage(i, CRect(1, 0, 3, 2)); }, 2, 2, {2, 3, 5, 6}, 300},
        GeometryCase{"DoubleWidth",
                     [](RasterImage& i) { return ResizeImage(i, 6, 2, ResizeMethod::NearestPixel); }, 6, 2,
                     {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateImage, FreeAngleGrowsTheRasterAndFillsTheCorners) {
  RasterImage image = MakeRaster(40, 20, 24, [](int, int) { return 0x000000u; });
  // The angle is 45 degrees. Both sides come to 42.4 pixels and are rounded up, so that no part of
  // the turned picture is lost.
  ASSERT_EQ(RotateImage(image, 4500, kRotateResize | kRotateResample, RGB(255, 255, 255)), kImageSuccess);
  EXPECT_EQ(image.Width(), 43);  // 40 cos 45 + 20 sin 45 = 42.4
  EXPECT_EQ(image.Height(), 43);
  EXPECT_EQ(image.PixelColour(0, 0), RGB(255, 255, 255));
  // The middle of the grown raster must still show the picture and not the fill colour.
  EXPECT_EQ(image.PixelColour(21, 21), RGB(0, 0, 0));

  RasterImage palette = MakeRaster(10, 10, 1, [](int, int) { return 0u; });
  // At 30 degrees the corner pixel comes from a point about 6.1 pixels from the centre along one
  // axis, beyond the half width of 5, so it must be filled. The fill is given as a colour and has
  // to be turned into a palette index here.
  ASSERT_EQ(RotateImage(palette, 3000, 0, RGB(255, 255, 255)), kImageSuccess);
  EXPECT_EQ(palette.Width(), 10);  // kept its size without the resize option
  EXPECT_EQ(palette.PixelValue(0, 0), 1u);  // white is entry 1
}

TEST(ResizeImage, ResamplesDeepRastersAndRefusesEmptySizes) {
  RasterImage image = MakeRaster(2, 1, 24, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
  // No method is named, so this tests the default one.
  ASSERT_EQ(ResizeImage(image, 4, 1), kImageSuccess);
  EXPECT_EQ(image.PixelColour(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(image.PixelColour(3, 0), RGB(255, 255, 255));
  const COLORREF between = image.PixelColour(1, 0);
  // Picking the nearest pixel would give 0 here, since the first two of the four columns both fall
  // on the black one. A value strictly between the ends shows that the default blends.
  EXPECT_GT(GetRValue(between), 0);
  EXPECT_LT(GetRValue(between), 255);
  EXPECT_EQ(ResizeImage(image, 0, 4), kImageInvalidParameter);
  // The rectangle lies wholly outside the 4 x 1 raster, so nothing would be left after cropping.
  EXPECT_EQ(CropImage(image, CRect(10, 10, 20, 20)), kImageInvalidParameter);
  // The refused calls must leave the raster as it was.
  EXPECT_EQ(image.Width(), 4);
}

// Each row gives one colour before and after. The test applies it once to pixels that hold colours
// and once to a palette entry, so both must come out the same.
struct AdjustCase {
  const char* name;
  std::function<int(RasterImage&)> operation;
  COLORREF before;
  COLORREF after;
};

class AdjustsColours : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustsColours, OfPixelsAndOfPalettes) {
  const AdjustCase& c = GetParam();
  // Repacks the COLORREF with red in the high byte, as the raster expects. RGB(10, 200, 255)
  // becomes 0x0AC8FF.
  const std::uint32_t value = static_cast<std::uint32_t>(GetRValue(c.before) << 16 | GetGValue(c.before) << 8 | GetBValue(c.before));
  RasterImage deep = MakeRaster(2, 2, 24, [value](int, int) { return value; });
  ASSERT_EQ(c.operation(deep), kImageSuccess);
  EXPECT_EQ(deep.PixelColour(1, 1), c.after);

  RasterImage indexed = MakeRaster(2, 2, 8, [](int, int) { return 7u; });
  const RGBQUAD entry = MakeQuad(c.before);
  // Replaces entry 7 alone, which is the one that all four pixels use.
  indexed.PutColors(7, std::span<const RGBQUAD>(&entry, 1));
  ASSERT_EQ(c.operation(indexed), kImageSuccess);
  EXPECT_EQ(indexed.PixelValue(1, 1), 7u);  // the palette changed, not the pixel
  EXPECT_EQ(indexed.PixelColour(1, 1), c.after);
}

// Brightness counts in thousandths of the full range: 200 adds 51, so 10 becomes 61 and 250 stops
// at 255. Contrast of 500 doubles the distance from 128, so 100 becomes 72 and 200 would be 272
// but is held at 255; at -1000 everything falls to 128. Gamma is in hundredths: 200 means an
// exponent of 1/2, and 255 x sqrt(64 / 255) rounds to 128.
INSTANTIATE_TEST_SUITE_P(
    Adjustments, AdjustsColours,
    ::testing::Values(
        AdjustCase{"Invert", InvertImage, RGB(10, 200, 255), RGB(245, 55, 0)},
        AdjustCase{"Brighter", [](RasterImage& i) { return ChangeBrightness(i, 200); }, RGB(10, 100, 250), RGB(61, 151, 255)},
        AdjustCase{"BrightnessClamped", [](RasterImage& i) { return ChangeBrightness(i, 60 * 20); }, RGB(10, 100, 0), RGB(255, 255, 255)},
        AdjustCase{"Darker", [](RasterImage& i) { return ChangeBrightness(i, -1000); }, RGB(10, 100, 250), RGB(0, 0, 0)},
        AdjustCase{"MoreContrast", [](RasterImage& i) { return ChangeContrast(i, 500); }, RGB(100, 128, 200), RGB(72, 128, 255)},
        AdjustCase{"NoContrast", [](RasterImage& i) { return ChangeContrast(i, -1000); }, RGB(0, 60, 255), RGB(128, 128, 128)},
        AdjustCase{"Gamma", [](RasterImage& i) { return ApplyGamma(i, 200); }, RGB(64, 0, 255), RGB(128, 0, 255)},
        AdjustCase{"ZeroChangesNothing", [](RasterImage& i) { return ChangeContrast(i, 0); }, RGB(1, 2, 3), RGB(1, 2, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharpenImage, RaisesEdgesAndLeavesFlatAreas) {
  // Dark left half, light right half.
  RasterImage image = MakeRaster(6, 3, 24, [](int x, int) { return x < 3 ? 0x606060u : 0xA0A0A0u; });
  ASSERT_EQ(SharpenImage(image, 1000), kImageSuccess);
  // This pixel and its neighbours have the same value, so there is no difference to raise and it
  // must stay exact.
  EXPECT_EQ(image.PixelColour(0, 1), RGB(0x60, 0x60, 0x60));
  // Columns 2 and 3 lie on either side of the edge. Sharpening pushes them apart, the dark one
  // below 0x60 and the light one above 0xA0.
  EXPECT_LT(GetRValue(image.PixelColour(2, 1)), 0x60);
  EXPECT_GT(GetRValue(image.PixelColour(3, 1)), 0xA0);

  RasterImage blurred = MakeRaster(6, 3, 24, [](int x, int) { return x < 3 ? 0x606060u : 0xA0A0A0u; });
  // A negative amount softens instead, so the dark side of the edge takes on some of the light.
  ASSERT_EQ(SharpenImage(blurred, -1000), kImageSuccess);
  EXPECT_GT(GetRValue(blurred.PixelColour(2, 1)), 0x60);
}

TEST(ChangeBitsPerPixel, GoingUpKeepsEveryColour) {
  // Nine pixels at 1 bit run over into a second byte, which tests the step from one byte to the
  // next.
  const RasterImage mono = MakeRaster(9, 2, 1, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); });
  for (int bits : {4, 8, 16, 24, 32}) {
    RasterImage image = mono;
    // Dithering is asked for, yet must change nothing: black and white are in the fixed palettes,
    // so there is no error to spread.
    ASSERT_EQ(ChangeBitsPerPixel(image, bits, kColourResFixedPalette | kColourResFloydSteinberg), kImageSuccess);
    EXPECT_EQ(image.BitsPerPixel(), bits);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 9; ++x) EXPECT_EQ(image.PixelColour(x, y), mono.PixelColour(x, y)) << bits;
  }
}

TEST(ChangeBitsPerPixel, GoingDownMapsToTheNearestEntryOrDithers) {
  // Mid grey: a threshold makes it all white (128 and above); dithering mixes half and half.
  const RasterImage grey = MakeRaster(16, 16, 24, [](int, int) { return 0x808080u; });
  RasterImage plain = grey;
  ASSERT_EQ(ChangeBitsPerPixel(plain, 1, kColourResFixedPalette), kImageSuccess);
  int white = 0;
  // Entry 1 is white, so the sum of the values is the number of white pixels, out of 16 x 16 =
  // 256.
  for (std::uint32_t v : Values(plain)) white += static_cast<int>(v);
  EXPECT_EQ(white, 256);

  RasterImage dithered = grey;
  ASSERT_EQ(ChangeBitsPerPixel(dithered, 1, kColourResFixedPalette | kColourResFloydSteinberg), kImageSuccess);
  white = 0;
  for (std::uint32_t v : Values(dithered)) white += static_cast<int>(v);
  // Grey 128 is 128 / 255 of white, about 128.5 pixels of the 256. The tolerance allows for error
  // lost at the borders.
  EXPECT_NEAR(white, 128, 8);

  // Without the fixed palette one colour keeps its value in a palette of its own.
  RasterImage own1 = grey;
  ASSERT_EQ(ChangeBitsPerPixel(own1, 1), kImageSuccess);
  EXPECT_EQ(own1.PixelColour(3, 3), RGB(128, 128, 128));

  // Few colours keep their exact values in a palette of their own; the fixed palette rounds them.
  RasterImage few = MakeRaster(2, 2, 24, [](int x, int y) { return x + y == 0 ? 0x123456u : 0xFEDCBAu; });
  RasterImage own = few;
  ASSERT_EQ(ChangeBitsPerPixel(own, 8), kImageSuccess);
  EXPECT_EQ(own.PixelColour(0, 0), RGB(0x12, 0x34, 0x56));
  ASSERT_EQ(ChangeBitsPerPixel(few, 8, kColourResFixedPalette), kImageSuccess);
  // The fixed palette's levels are 51 apart. 0x12 is 18 and goes to 0, 0x34 is 52 and goes to 51,
  // and 0x56 is 86 and goes to 102.
  EXPECT_EQ(few.PixelColour(0, 0), RGB(0, 51, 102));
}

// More colours than an 8-bit palette holds: without the fixed palette the
// entries follow the image's colours (512 of them, two rows of a red ramp),
// each kept within the matcher's bin of 8 levels; the fixed palette's cube
// is far coarser.
TEST(ChangeBitsPerPixel, ManyColoursGetAPaletteCutFromTheImage) {
  // Red climbs by one every two columns, from 0 to 255, and blue is 0 in the first row and 40 in
  // the second.
  const RasterImage ramp = MakeRaster(512, 2, 24, [](int x, int y) {
    return static_cast<std::uint32_t>(x / 2) << 16 | static_cast<std::uint32_t>(y * 40);
  });
  // Gives the largest difference in any one channel over the whole picture, so a single badly
  // matched pixel is enough to fail.
  const auto worst = [&ramp](const RasterImage& image) {
    int error = 0;
    for (int y = 0; y < ramp.Height(); ++y)
      for (int x = 0; x < ramp.Width(); ++x) {
        const COLORREF a = ramp.PixelColour(x, y), b = image.PixelColour(x, y);
        error = std::max({error, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                          std::abs(GetBValue(a) - GetBValue(b))});
      }
    return error;
  };
  RasterImage cut = ramp;
  ASSERT_EQ(ChangeBitsPerPixel(cut, 8), kImageSuccess);
  EXPECT_EQ(cut.BitsPerPixel(), 8);
  EXPECT_LE(worst(cut), 8);
  RasterImage fixed = ramp;
  ASSERT_EQ(ChangeBitsPerPixel(fixed, 8, kColourResFixedPalette), kImageSuccess);
  // With levels 51 apart, a red of 25 is 25 away from the nearest one, so an error of at least 20
  // is certain. This also shows that the two calls really use different palettes.
  EXPECT_GE(worst(fixed), 20);
}

TEST(ConvertToGreyScale, GivesLuminanceIndexesOverABlackToWhitePalette) {
  RasterImage image = MakeRaster(2, 1, 24, [](int x, int) { return x ? 0xFF0000u : 0x00FF00u; });
  ASSERT_EQ(ConvertToGreyScale(image), kImageSuccess);
  EXPECT_EQ(image.BitsPerPixel(), 8);
  EXPECT_EQ(image.PixelValue(0, 0), 150u);  // 59 x 255 / 100
  // Red weighs 30 parts in a hundred: 30 x 255 / 100 is 76.5, cut down to 76.
  EXPECT_EQ(image.PixelValue(1, 0), 76u);
  // Entry 76 must itself be grey 76, so the index can be read as the brightness.
  EXPECT_EQ(image.PixelColour(1, 0), RGB(76, 76, 76));
}

}  // namespace
}  // namespace platform
