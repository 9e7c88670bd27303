// A PostScript bitmap (Type 3) logo font turned into a picture: its glyphs
// rendered through the font conversion slots and laid out in one line.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/ModelFixture.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/Utf.h"
#include "resources/LogoFontImage.h"

namespace {

constexpr int kConvertedLogoBmpKind = 1;

// 100 units to the em, baseline 20 below the top: A is 8 x 2 with its top
// 19 above the baseline, B 4 x 3 with its top 20 above it and 1 to the left.
std::string Type3LogoFont()
{
    return "%!PS-Adobe-3.0 Resource-Font\n"
           "%%BeginResource: font Crest3\n"
           "%%Baseline: 20\n"
           "%%EndComments\n"
           "10 dict begin\n"
           "/FontType 3 def\n"
           "/Encoding dup 65 /A put dup 66 /B put readonly def\n"
           "end\n"
           "/imagemaskmatrix [100 0 0 -100 0 0] def\n"
           "/CharData 3 dict dup begin\n"
           "/A [0.5 0 0 0 0 8 2 0 19 <FFFF>] def\n"
           "/B [0.5 0 0 0 0 4 3 1 20 <F0F0F0>] def\n"
           "end\n"
           "end\n"
           "/Crest3X exch definefont pop\n";
}

bool DarkAt(const platform::RasterImage& image, int x, int y)
{
    const uint8_t* row = image.Row(y);
    int index = 0;
    if (image.BitsPerPixel() == 1)
        index = (row[x / 8] >> (7 - x % 8)) & 1;
    else if (image.BitsPerPixel() == 8)
        index = row[x];
    else
        return row[x * (image.BitsPerPixel() / 8)] < 128;
    return image.Palette()[static_cast<size_t>(index)].rgbRed < 128;
}

class ConvertedLogoFonts : public ModelFixture {};

TEST_F(ConvertedLogoFonts, AType3LogoFontBecomesAPictureOfItsGlyphs)
{
    const std::string file = Path("crest.ps");
    std::ofstream(file, std::ios::binary) << Type3LogoFont();
    CString path = WidePath("crest.ps");
    int width = 0, height = 0;
    ASSERT_TRUE(ConvertLogoFontToImage(Doc(), path, width, height, kConvertedLogoBmpKind, false, std::nullopt));
    EXPECT_TRUE(host_.shown.empty()) << platform::Utf16ToUtf8(host_.shown.front().text);
    EXPECT_EQ(width, 100);  // two advances of 50
    EXPECT_EQ(height, 100);  // one line of the em
    platform::RasterImage image;
    ASSERT_EQ(platform::LoadImageFile(path, {}, image), platform::kImageSuccess);
    ASSERT_EQ(image.Width(), 100);
    // A: rows 1 and 2 (20 - 19 from the top), columns 0..7.
    EXPECT_FALSE(DarkAt(image, 0, 0));
    EXPECT_TRUE(DarkAt(image, 0, 1));
    EXPECT_TRUE(DarkAt(image, 7, 2));
    EXPECT_FALSE(DarkAt(image, 8, 1));
    EXPECT_FALSE(DarkAt(image, 0, 3));
    // B: rows 0..2 from column 49 (its pen at 50, one to the left).
    EXPECT_TRUE(DarkAt(image, 49, 0));
    EXPECT_TRUE(DarkAt(image, 52, 2));
    EXPECT_FALSE(DarkAt(image, 48, 0));
    EXPECT_FALSE(DarkAt(image, 53, 0));
    EXPECT_FALSE(DarkAt(image, 49, 3));
}

}  // namespace
