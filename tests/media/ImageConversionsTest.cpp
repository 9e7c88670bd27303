// Conversions and adjustments of the image holder on tiny rasters whose
// pixels are known before and after.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/CImageSuper.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

namespace {

// A 24-bit row of colours given as 0xRRGGBB.
platform::RasterImage Row24(const std::vector<uint32_t>& colours)
{
    platform::RasterImage image;
    // The vector's length becomes the width and the height stays 1, so a case's colour list reads
    // left to right as x = 0, 1, 2.
    image.Create(static_cast<int>(colours.size()), 1, 24);
    for (size_t x = 0; x < colours.size(); ++x)
        image.SetPixelValue(static_cast<int>(x), 0, colours[x]);
    return image;
}

// An 8-bit grey-ramp row of palette indexes.
platform::RasterImage Row8(const std::vector<uint8_t>& indexes)
{
    platform::RasterImage image;
    image.Create(static_cast<int>(indexes.size()), 1, 8);
    for (size_t x = 0; x < indexes.size(); ++x)
        image.SetPixelValue(static_cast<int>(x), 0, indexes[x]);
    return image;
}

// Walks the rows from the top and asks for colours, not stored values, so palette pictures and
// deep ones compare alike; pixel (x, y) lands at index y * width + x.
std::vector<COLORREF> Colours(const CImageSuper& holder)
{
    std::vector<COLORREF> colours;
    for (int y = 0; y < holder.Height(); ++y)
        for (int x = 0; x < holder.Width(); ++x)
            colours.push_back(holder.bitmap.PixelColour(x, y));
    return colours;
}

struct ConversionCase {
    const char* name;
    platform::RasterImage input;
    // May prepare the holder before converting. Cases that chain two calls with && give 1 only
    // when both succeed, because the bool turns into the int that result is compared with.
    std::function<int(CImageSuper&)> convert;
    int result;
    int bits;
    // The colourPlaneState wanted after the conversion. The solid and shaded forms of one colour
    // differ here, 2 against 1, so the state also tells which variant ran.
    int planeState;
    std::vector<COLORREF> expected;
};

TEST(ImageConversions, GiveTheirKnownPixels)
{
    // Luminance of (128, 128, 128) is exactly 128; (200, 0, 0) is 60.
    const uint32_t grey128 = 0x808080;
    // The expected greys fit weights of 30, 59 and 11 percent: 200 red gives 60, 255 green gives
    // 150.45 and so 150, 255 blue gives 28.05 and so 28. The two solid conversions split
    // differently at 128: one colour keeps 128 black, while ink turns 128 white and only 127 takes
    // the ink.
    const ConversionCase cases[] = {
        {"one colour solid: 128 is still black", Row24({grey128, 0xC8C8C8, 0xC80000}),
         [](CImageSuper& h) { return h.ConvertToOneColor(true); }, 1, 24, 2,
         {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)}},
        {"one colour shades: grey of the luminance", Row24({0xC80000, 0x00FF00}),
         [](CImageSuper& h) { return h.ConvertToOneColor(false); }, 1, 24, 1,
         {RGB(60, 60, 60), RGB(150, 150, 150)}},
        {"ink solid: 128 is already white", Row24({grey128, 0x7F7F7F}),
         [](CImageSuper& h) { return h.ConvertToOneInkColor(true, RGB(0, 0, 255)); }, 1, 24, 4,
         {RGB(255, 255, 255), RGB(0, 0, 255)}},
        {"highlight extract: blue is 120 degrees from red and turns grey", Row24({0x0000FF, 0xFF0000}),
         [](CImageSuper& h) {
             // The separation measures hue against the holder's ink colour, so this must be set
             // first; each case starts with a new holder that does not have it yet.
             h.inkColour = RGB(255, 0, 0);
             return h.SeparateHighlightColor(true);
         },
         1, 24, 5, {RGB(28, 28, 28), RGB(255, 0, 0)}},
        {"8-bit palette: one colour solid rewrites the palette", Row8({0, 128, 129, 255}),
         [](CImageSuper& h) { return h.ConvertToOneColor(true); }, 1, 8, 2,
         {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)}},
        {"to 16 bits and back keeps 5-bit colours", Row24({0xF80000, 0x0000F8}),
         [](CImageSuper& h) { return h.ConvertTo16bpp() && h.ConvertTo24bpp(); }, 1, 24, 0,
         {RGB(248, 0, 0), RGB(0, 0, 248)}},
        {"grey scale to 8 bits", Row24({0xC80000, 0xFFFFFF}), [](CImageSuper& h) { return h.ConvertToGrayscale(); },
         1, 8, 0, {RGB(60, 60, 60), RGB(255, 255, 255)}},
        {"line art without dithering", Row24({0x202020, 0xF0F0F0}),
         [](CImageSuper& h) { return h.ConvertByType(1); }, 1, 1, 2, {RGB(0, 0, 0), RGB(255, 255, 255)}},
        {"invert of a 1-bit picture goes through 16 bits", Row24({0x000000, 0xFFFFFF}),
         [](CImageSuper& h) { return h.ConvertTo1bpp(false) && h.InvertColors(); }, 1, 16, 2,
         {RGB(255, 255, 255), RGB(0, 0, 0)}},
        {"32 bits", Row24({0x123456}), [](CImageSuper& h) { return h.ConvertByType(7); }, 1, 32, 0,
         {RGB(0x12, 0x34, 0x56)}},
        {"unknown conversion number does nothing", Row24({0x123456}),
         [](CImageSuper& h) { return h.ConvertByType(9); }, 1, 24, 0, {RGB(0x12, 0x34, 0x56)}},
        {"brightness step of 60 is clamped to 1000: white", Row24({0x000000}),
         [](CImageSuper& h) { return h.ChangeBrightness(60 * 20); }, 1, 24, 0, {RGB(255, 255, 255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CImageSuper holder;
        holder.TakeBitmap(c.input);
        // The conversion has to run before the checks below, which read the depth, plane state and
        // pixels it leaves behind. These are EXPECTs, so one wrong value does not hide the others.
        EXPECT_EQ(c.convert(holder), c.result);
        EXPECT_EQ(holder.BitsPerPixel(), c.bits);
        EXPECT_EQ(holder.colourPlaneState, c.planeState);
        EXPECT_EQ(Colours(holder), c.expected);
    }
}

TEST(ImageConversions, OneBitPicturesAreRefusedWhereTheyCannotGo)
{
    // All four refusals run on the same holder, so the final depth check covers them together: a
    // refused call must return 0 and leave the picture at 1 bit.
    platform::RasterImage mono;
    mono.Create(4, 1, 1);
    CImageSuper holder;
    holder.TakeBitmap(mono);
    EXPECT_EQ(holder.ConvertTo8bpp(), 0);
    EXPECT_EQ(holder.ConvertTo16bpp(), 0);
    EXPECT_EQ(holder.ConvertTo24bpp(), 0);
    EXPECT_EQ(holder.ConvertTo32bpp(), 0);
    EXPECT_EQ(holder.BitsPerPixel(), 1);
}

TEST(ImageConversions, SingleShadeIndexOfGreyPictures)
{
    // Indexes 0 and 255, the black and white ends of the grey ramp, do not count as shades. So {0,
    // 7, 255, 7} gives 7, two different shades give -1, and a picture with nothing but black or
    // white gives -2.
    const struct {
        std::vector<uint8_t> indexes;
        int shade;
    } cases[] = {{{0, 7, 255, 7}, 7}, {{7, 9}, -1}, {{255, 255}, -2}, {{0, 255}, -2}};
    for (const auto& c : cases) {
        CImageSuper holder;
        holder.TakeBitmap(Row8(c.indexes));
        EXPECT_EQ(holder.GetSingleShadeIndex(), c.shade);
    }
}

TEST(ImageConversions, InkPaletteEntryTakesTheBlackIndexOrTheSecondEntry)
{
    CImageSuper grey;
    // Index 0 is black in the grey ramp. The two outer pixels should move to the ink entry, and
    // the 200 between them shows that other shades keep their index.
    grey.TakeBitmap(Row8({0, 200, 0}));
    ASSERT_EQ(grey.SetInkPaletteEntry(RGB(0, 0, 255), true), 1);
    // Pixels of black now use entry 1, which holds the ink.
    EXPECT_EQ(grey.bitmap.PixelValue(0, 0), 1u);
    EXPECT_EQ(grey.bitmap.PixelValue(2, 0), 1u);
    EXPECT_EQ(grey.bitmap.PixelColour(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(grey.bitmap.PixelValue(1, 0), 200u);

    // With 1-bit pictures no pixel has to move, since the flag picks the entry: true recolours
    // entry 0, false entry 1. Both calls return 1, so the result means success and is not the
    // number of the entry.
    platform::RasterImage mono;
    mono.Create(2, 1, 1);
    CImageSuper line;
    line.TakeBitmap(mono);
    ASSERT_EQ(line.SetInkPaletteEntry(RGB(255, 0, 0), true), 1);
    EXPECT_EQ(line.PaletteColour(0), RGB(255, 0, 0));
    ASSERT_EQ(line.SetInkPaletteEntry(RGB(0, 255, 0), false), 1);
    EXPECT_EQ(line.PaletteColour(1), RGB(0, 255, 0));

    // A 24-bit picture has no palette to put the ink in, so the call reports 0.
    CImageSuper deep;
    deep.TakeBitmap(Row24({0}));
    EXPECT_EQ(deep.SetInkPaletteEntry(RGB(1, 2, 3), true), 0);
}

TEST(ImageConversions, FreeAnglesGrowWithWhiteAndQuarterTurnsSwapResolutions)
{
    CImageSuper holder;
    platform::RasterImage image = Row24(std::vector<uint32_t>(10, 0));
    // The two resolutions differ on purpose; with equal values a missing exchange would go
    // unnoticed.
    image.SetXResolution(200);
    image.SetYResolution(100);
    holder.TakeBitmap(image);
    // Angles are in hundredths of a degree, so -9000 is a quarter turn: 10 x 1 pixels at 200 x 100
    // become 1 x 10 at 100 x 200.
    ASSERT_EQ(holder.RotateByAngle(-9000), 1);
    EXPECT_EQ(holder.Width(), 1);
    EXPECT_EQ(holder.Height(), 10);
    EXPECT_EQ(holder.XResolution(), 100);
    EXPECT_EQ(holder.YResolution(), 200);

    // At 45 degrees the 1 x 10 strip needs a wider box. All source pixels are black, so a white
    // corner can only come from the fill around the turned strip.
    ASSERT_EQ(holder.RotateByAngle(4500), 1);
    EXPECT_GT(holder.Width(), 1);
    EXPECT_EQ(holder.bitmap.PixelColour(0, 0), RGB(255, 255, 255));
}

// Odd widths at 24 bits need padded rows: 3 pixels are 9 bytes, kept in 12.
TEST(ImageConversions, BitmapsOfOddWidthKeepEveryRowInPlace)
{
    platform::RasterImage source;
    source.Create(3, 2, 24);
    // Six different colours, with unequal bytes in the second row, make a shifted row or swapped
    // channels visible.
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x112233, 0x445566, 0x778899}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixelValue(x, y, colours[y][x]);
    CImageSuper drawn;
    drawn.TakeBitmap(source);
    // The picture goes out to a bitmap and returns through CreateFromBitmap, so both directions
    // have to agree on the row length. Stepping 9 bytes instead of 12 would still read the first
    // row correctly and spoil the second.
    const auto bitmap = MakeBitmap(drawn, nullptr);
    ASSERT_TRUE(bitmap);

    CImageSuper holder;
    ASSERT_EQ(holder.CreateFromBitmap(nullptr, *bitmap), 1);
    EXPECT_EQ(holder.bitmap.BytesPerLine(), 12);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(holder.bitmap.PixelValue(x, y), colours[y][x]) << x << "," << y;
}

}  // namespace
