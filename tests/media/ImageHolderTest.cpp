// The image holder: kinds by extension, loading with its messages,
// resolutions, turns, copies and the stored adjustments.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/CoreFixture.h"
#include "model/CImageSuper.h"
#include "model/ImageAdjustments.h"
#include "media/ImageKinds.h"
#include "model/CFormImage.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"

namespace {

// A 24-bit raster whose left column is red and the rest white.
platform::RasterImage Sample(int width, int height, int dpi)
{
    // The red column sits on one side only, so a mirrored picture can be told from the original:
    // red moves from x = 0 to x = width - 1.
    platform::RasterImage image;
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelValue(x, y, x == 0 ? 0xFF0000u : 0xFFFFFFu);
    image.SetXResolution(dpi);
    image.SetYResolution(dpi);
    return image;
}

class ImageHolder : public CoreFixture {
protected:
    // Checks with EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. The path is returned even when saving failed.
    CString WriteBmp(const std::string& name, int width, int height, int dpi)
    {
        const CString path = WidePath(name);
        EXPECT_EQ(platform::SaveImageFile(Sample(width, height, dpi), path, platform::kFormatBmp),
                  platform::kImageSuccess);
        return path;
    }

    // Turns the UTF-16 texts of the message boxes, oldest first, into UTF-8 so the tests can
    // search them and print them on failure.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host_.shown)
            texts.push_back(platform::Utf16ToUtf8(box.text));
        return texts;
    }
};

TEST(ImageKinds, ExtensionsGiveTheirKinds)
{
    // Letter case does not matter, and JPEGX counts as JPEG. The plain lookup differs just for
    // IMG, lgo and LGP, where it gives 0 instead of 6 or 11; unknown and empty extensions give 0
    // in both.
    const struct {
        std::u16string_view extension;
        int kind;
        int plain;
    } cases[] = {
        {u"jpeg", 5, 5}, {u"Tiff", 4, 4}, {u"JPEGX", 5, 5}, {u"IMG", 6, 0}, {u"lgo", 11, 0}, {u"LGP", 11, 0},
        {u"", 0, 0},     {u"PS", 16, 16}, {u"xlsx", 22, 22}, {u"art", 23, 23}, {u"TXT", 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at 9, so the 0 expected afterwards proves that the function wrote to it.
        uint8_t flag = 9;
        EXPECT_EQ(ImageKindFromExtension(c.extension, &flag), c.kind) << platform::Utf16ToUtf8(c.extension);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(ImageKindFromExtensionPlain(c.extension), c.plain);
    }
    EXPECT_EQ(ImageKindOfPath(u"/a/b.c/logo.Png"), 19);
    // The dot belongs to a folder, so the file itself has no extension and no kind.
    EXPECT_EQ(ImageKindOfPath(u"/a/b.png/logo"), 0);
}

TEST_F(ImageHolder, LoadsAFileWithItsSizeResolutionAndName)
{
    const CString path = WriteBmp("pic.bmp", 12, 6, 600);
    CImageSuper holder(&doc());
    // Begins as true to show that a successful load resets it.
    bool couldNotLoad = true;
    ASSERT_TRUE(holder.LoadFromFile(path, nullptr, couldNotLoad, false, 0, 0));
    EXPECT_FALSE(couldNotLoad);
    EXPECT_EQ(holder.Width(), 12);
    EXPECT_EQ(holder.Height(), 6);
    // BMP stores whole pixels per metre: 600 dpi becomes 23622, which converts back to 599.9988,
    // so the exact 600 needs rounding and not truncation.
    EXPECT_EQ(holder.XResolution(), 600);
    EXPECT_EQ(holder.kind, 1);
    EXPECT_EQ(holder.fileName, u"pic.bmp");
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(ImageHolder, MissingFilesAreReportedOnceAndBadFilesByName)
{
    CImageSuper holder(&doc());
    bool couldNotLoad = false;
    EXPECT_FALSE(holder.LoadFromFile(WidePath("gone.png"), nullptr, couldNotLoad, false, 0, 0));
    EXPECT_TRUE(couldNotLoad);
    EXPECT_FALSE(holder.LoadFromFile(WidePath("gone.png"), nullptr, couldNotLoad, false, 0, 0));
    ASSERT_EQ(host_.shown.size(), 1u);
    // The text is checked in two pieces because the folder between them changes from run to run.
    EXPECT_NE(BoxTexts()[0].find("Image '"), std::string::npos);
    EXPECT_NE(BoxTexts()[0].find("gone.png' not found"), std::string::npos);

    // This file exists but is no picture, so it takes the other message. The earlier name has used
    // up its single report, and the count rises from 1 to 2.
    std::ofstream(Path("junk.png")) << "not a picture at all";
    EXPECT_FALSE(holder.LoadFromFile(WidePath("junk.png"), nullptr, couldNotLoad, false, 0, 0));
    EXPECT_TRUE(couldNotLoad);
    ASSERT_EQ(host_.shown.size(), 2u);
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(BoxTexts()[1].rfind("Invalid image file : ", 0), 0u) << BoxTexts()[1];
    EXPECT_FALSE(holder.LoadFromFile(u"", nullptr, couldNotLoad, false, 0, 0));
}

// A kind read through a program that is not installed names the program and
// the package that brings it.
TEST_F(ImageHolder, AMissingConverterIsNamedWithItsPackage)
{
    // A header with no pixel data is enough, since the load is meant to end at the program it
    // cannot find.
    std::string pcx(128, '\0');
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8;
    std::ofstream(Path("logo.pcx"), std::ios::binary) << pcx;
    const char* path = std::getenv("PATH");
    // Copied into a string because changing the environment may invalidate the pointer from
    // getenv.
    const std::string savedPath = path ? path : "";
    ::setenv("PATH", "/nonexistent-torvanis-bin", 1);
    CImageSuper holder(&doc());
    bool couldNotLoad = false;
    // The result is kept and checked only after PATH is restored, so no assertion can end the test
    // while the search path is still replaced.
    const bool loaded = holder.LoadFromFile(WidePath("logo.pcx"), nullptr, couldNotLoad, false, 0, 0);
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(couldNotLoad);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "Reading 'logo.pcx' needs the program 'gm', which is not installed; install the package graphicsmagick");
}

TEST_F(ImageHolder, ResolutionsAreNormalisedByFormat)
{
    // Format 22 turns 1 x 1 into 72. With formats 5 and 10, values of 10 and 3000 give way to 300,
    // while 600 x 2400 passes unchanged.
    const struct {
        int format, x, y, wantX, wantY;
    } cases[] = {
        {22, 1, 1, 72, 72}, {5, 10, 3000, 300, 300}, {10, 10, 10, 300, 300}, {6, 600, 2400, 600, 2400},
    };
    for (const auto& c : cases) {
        CImageSuper holder;
        holder.TakeBitmap(Sample(2, 2, 300));
        // Written straight into the raster after it was taken, so the odd values reach
        // NormalizeResolution as they are.
        holder.bitmap.SetXResolution(c.x);
        holder.bitmap.SetYResolution(c.y);
        int x = 0;
        int y = 0;
        holder.NormalizeResolution(c.format, x, y);
        EXPECT_EQ(x, c.wantX) << c.format;
        EXPECT_EQ(y, c.wantY) << c.format;
        // The result is stored in the holder as well as returned through x and y.
        EXPECT_EQ(holder.XResolution(), c.wantX);
    }
}

TEST_F(ImageHolder, QuarterTurnsExchangeSizesAndResolutionsAndCopiesAreWhole)
{
    CImageSuper holder(&doc());
    holder.TakeBitmap(Sample(8, 4, 300));
    // Makes the axes unequal, 300 x 200, so the exchange by the quarter turn can be seen as 200 x
    // 300.
    holder.yResolution = 200;
    ASSERT_EQ(holder.Rotate90(true), 1);
    EXPECT_EQ(holder.Width(), 4);
    EXPECT_EQ(holder.Height(), 8);
    EXPECT_EQ(holder.XResolution(), 200);
    EXPECT_EQ(holder.YResolution(), 300);
    // A half turn, 180 degrees in hundredths, keeps width and height where the quarter turn left
    // them.
    ASSERT_EQ(holder.RotateByAngle(18000), 1);
    EXPECT_EQ(holder.Width(), 4);

    holder.fileName = u"x.png";
    holder.colourPlaneState = 3;
    CImageSuper copy;
    // The holder called is the target and the argument the source. The name and plane state must
    // come along with the pixels, and a null source gives 0.
    ASSERT_EQ(copy.CopyImage(&holder), 1);
    EXPECT_TRUE(copy.bitmap.SameAs(holder.bitmap));
    EXPECT_EQ(copy.fileName, u"x.png");
    EXPECT_EQ(copy.colourPlaneState, 3);
    EXPECT_EQ(copy.CopyImage(nullptr), 0);
}

TEST_F(ImageHolder, StoredAdjustmentsMirrorFlipAndLighten)
{
    CFormImage image;
    CImageSuper holder;
    holder.TakeBitmap(Sample(4, 2, 300));
    EXPECT_EQ(ApplyImageAdjustments(nullptr, &holder), 0);
    EXPECT_EQ(ApplyImageAdjustments(&image, nullptr), 0);

    image.mirrored = 1;
    ApplyImageAdjustments(&image, &holder);
    EXPECT_EQ(holder.bitmap.PixelValue(3, 0), 0xFF0000u);
    EXPECT_EQ(holder.bitmap.PixelValue(0, 0), 0xFFFFFFu);

    // The holder keeps its mirrored pixels, so leaving this at 1 would turn them back on the next
    // call. Pixel (0, 0) is now white, which is why the darkening is measured there.
    image.mirrored = 0;
    // The field is unsigned, so -5 is stored as 65531 and has to be read back as a signed number;
    // each step counts 20.
    image.brightness = static_cast<uint16_t>(-5);  // 100 darker
    ApplyImageAdjustments(&image, &holder);
    EXPECT_LT(holder.bitmap.PixelValue(0, 0) & 0xFF, 0xFFu);
}

TEST_F(ImageHolder, OneColourConversionsAndSingleShade)
{
    CImageSuper holder;
    holder.TakeBitmap(Sample(3, 1, 300));
    // Goes to 8 bits first, so the one-colour conversion meets a palette picture instead of a
    // 24-bit one.
    ASSERT_EQ(holder.ConvertTo8bpp(), 1);
    EXPECT_EQ(holder.BitsPerPixel(), 8);
    ASSERT_EQ(holder.ConvertToOneColor(true), 1);
    EXPECT_EQ(holder.colourPlaneState, 2);
    // Red is dark: solid black; white stays white.
    EXPECT_EQ(holder.bitmap.PixelColour(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(holder.bitmap.PixelColour(1, 0), RGB(255, 255, 255));

    platform::RasterImage mono;
    mono.Create(2, 2, 1);
    // RGBQUAD lists blue, green, red: entry 0 is white and entry 1 a red of 200. That makes entry
    // 1 the single shade expected below.
    const RGBQUAD pair[] = {RGBQUAD{255, 255, 255, 0}, RGBQUAD{0, 0, 200, 0}};
    mono.PutColors(0, pair);
    holder.TakeBitmap(std::move(mono));
    EXPECT_EQ(holder.GetSingleShadeIndex(), 1);
    EXPECT_EQ(holder.ConvertTo8bpp(), 0);  // 1-bit pictures are refused
    // The separate function accepts the 1-bit picture that the holder's own ConvertTo8bpp has just
    // refused.
    EXPECT_EQ(ConvertMonoTo8bpp(holder), 1);
    EXPECT_EQ(holder.BitsPerPixel(), 8);
}

}  // namespace
