// Images from files in each format the program places, and from memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "PdfTestSupport.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

// Differs from the U of the document test in taking a path. The pointer from its c_str() is
// likewise good only within the call it is passed to.
std::u16string U(const std::filesystem::path& path) { return platform::Utf8ToUtf16(path.string()); }

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // when the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A 3 x 2 bitmap, 24 bits, bottom-up rows padded to 4 bytes, 300 dpi.
std::vector<uint8_t> SmallBmp()
{
    std::vector<uint8_t> bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                                0x23, 0x2E, 0, 0, 0x23, 0x2E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Three pixels of three bytes make 9, and rows must end on a multiple of 4, so three zero
    // bytes bring each to 12. The samples run blue, green, red, which makes every pixel pure red.
    for (int row = 0; row < 2; ++row) {
        for (int pixel = 0; pixel < 3; ++pixel)
            bmp.insert(bmp.end(), {0, 0, 255});
        bmp.insert(bmp.end(), {0, 0, 0});
    }
    return bmp;
}

// The smallest GIF: one white pixel.
const std::vector<uint8_t> kOnePixelGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                           0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                           0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                           0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

class PdfImageTest : public pdftest::PdfLibraryTest {
protected:
    // A picture of a 200 x 100 point page made by poppler in the given format.
    std::filesystem::path PopplerPicture(const std::string& format, const std::string& extension)
    {
        // At 36 dpi the 200 x 100 point page becomes 100 x 50 pixels, the size the table of cases
        // expects.
        const auto source = MakeSourcePdf("picture-source.pdf", 1, 200, 100);
        const auto stem = Scratch("picture-" + format);
        // The format is the name of pdftoppm's option and the extension is what the tool adds to
        // the file, and the two differ: "jpeg" gives "jpg" and "tiff" gives "tif".
        EXPECT_EQ(RunCommand("pdftoppm -r 36 -singlefile -" + format + " " + Quote(source) + " " + Quote(stem)).status,
                  0);
        return stem.string() + "." + extension;
    }
};

TEST_F(PdfImageTest, EachFileFormatIsAddedWithItsSizeAndDrawnByItsId)
{
    // Both files must exist before the loop adds them; the table only holds their paths.
    WriteBytes(Scratch("small.bmp"), SmallBmp());
    WriteBytes(Scratch("pixel.gif"), kOnePixelGif);
    struct Case {
        std::filesystem::path path;
        int32_t width;
        int32_t height;
    };
    const std::vector<Case> cases = {
        {Scratch("small.bmp"), 3, 2},
        {Scratch("pixel.gif"), 1, 1},
        {PopplerPicture("png", "png"), 100, 50},
        {PopplerPicture("jpeg", "jpg"), 100, 50},
        {PopplerPicture("tiff", "tif"), 100, 50},
    };
    f().DPLSetOrigin(lib(), 1);
    // Each pair is 50 points high and the next starts 60 lower, at 10, 70, 130, 190 and 250, so
    // the images do not cover one another vertically.
    double top = 10;
    for (const Case& c : cases) {
        const int32_t image = f().DPLAddImageFromFile(lib(), U(c.path).c_str(), 0);
        ASSERT_GT(image, 0) << c.path;
        // Selected by its id, so that the size and both draws below surely concern this image.
        ASSERT_EQ(f().DPLSelectImage(lib(), image), 1);
        EXPECT_EQ(f().DPLImageWidth(lib()), c.width) << c.path;
        EXPECT_EQ(f().DPLImageHeight(lib()), c.height) << c.path;
        EXPECT_EQ(f().DPLDrawImage(lib(), 10, top, 100, 50), 1);
        // Draws the same image a second time by scale instead of by width and height; the count of
        // ten at the end relies on it.
        EXPECT_EQ(f().DPLDrawScaledImage(lib(), 150, top, 1.0), 1);
        top += 60;
    }
    // The bitmap states 300 dpi (11811 dots per metre), handed out per inch, rounded.
    f().DPLSelectImage(lib(), f().DPLAddImageFromFile(lib(), U(cases[0].path).c_str(), 0));
    EXPECT_EQ(f().DPLImageHorizontalResolution(lib()), 300);
    EXPECT_EQ(f().DPLImageResolutionUnits(lib()), 2);
    const auto path = Save("images.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    // Each of the five drawn twice (the transparent GIF adds its masks).
    const auto list = RunCommand("pdfimages -list " + Quote(path)).output;
    size_t drawn = 0;
    std::istringstream lines(list);
    // The third column is the type. Comparing it with "image" skips the heading, the dashed line
    // and the masks, so 5 images drawn 2 times each give 10.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string page, number, type;
        words >> page >> number >> type;
        drawn += type == "image" ? 1 : 0;
    }
    EXPECT_EQ(drawn, 10u) << list;
}

// A 4 x 3 bitmap, 24 bits, whose every pixel has a colour of its own.
std::vector<uint8_t> ColouredBmp()
{
    // Reds fall from 200 at the top left to 90 at the bottom right in steps of 10, so a swapped or
    // shifted pixel shows. All values fit in a byte: blue reaches 60 and green 120.
    std::vector<uint8_t> bmp = {'B', 'M', 90, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                40, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 36, 0, 0, 0,
                                0x23, 0x2E, 0, 0, 0x23, 0x2E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Bottom-up rows of blue, green, red; four pixels of three bytes need no padding.
    for (int row = 2; row >= 0; --row)
        for (int pixel = 0; pixel < 4; ++pixel)
            bmp.insert(bmp.end(), {static_cast<uint8_t>(20 * pixel), static_cast<uint8_t>(60 * row),
                                   static_cast<uint8_t>(200 - 10 * (row * 4 + pixel))});
    return bmp;
}

// A picture's samples and its mask are compressed as they are added; a
// reader takes the same pixels back from the file.
TEST_F(PdfImageTest, APicturesPixelsAndMaskComeBackCompressed)
{
    f().DPLSetOrigin(lib(), 1);
    const std::vector<uint8_t> bmp = ColouredBmp();
    // The id goes straight into the selection, so a refused picture, with id 0, fails here and not
    // at the draw.
    ASSERT_EQ(f().DPLSelectImage(lib(), f().DPLAddImageFromString(lib(), bmp.data(), static_cast<int32_t>(bmp.size()), 1)), 1);
    // The bitmap is drawn before the GIF, which makes it number 000 when the pictures are
    // extracted below.
    ASSERT_EQ(f().DPLDrawImage(lib(), 10, 10, 40, 30), 1);
    ASSERT_EQ(f().DPLSelectImage(lib(), f().DPLAddImageFromString(lib(), kOnePixelGif.data(),
                                                                    static_cast<int32_t>(kOnePixelGif.size()), 1)),
              1);
    ASSERT_EQ(f().DPLDrawImage(lib(), 60, 10, 10, 10), 1);
    const auto path = Save("pixels.pdf");
    ASSERT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    const auto plain = Scratch("pixels-plain.pdf");
    // Preserving the stream data keeps the filters as they were saved, which is what is tested;
    // the layout still makes the dictionaries readable. Letting qpdf expand the streams would
    // remove the evidence.
    ASSERT_EQ(RunCommand("qpdf --qdf --stream-data=preserve --object-streams=disable " + Quote(path) + " " +
                         Quote(plain))
                  .status,
              0);
    std::ifstream in(plain, std::ios::binary);
    const std::string objects((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every image object (the pictures and their masks) with its filter.
    const auto count = [&](const std::regex& pattern) {
        return std::distance(std::sregex_iterator(objects.begin(), objects.end(), pattern), std::sregex_iterator());
    };
    const auto images = count(std::regex("/Subtype /Image"));
    // Two pictures and at least one mask for the transparent GIF.
    EXPECT_GE(images, 3);
    // The pattern may not cross a ">", so filter and subtype must stand in the same dictionary.
    // Equal counts mean that no image object was left uncompressed.
    EXPECT_EQ(count(std::regex("/Filter /FlateDecode[^>]*/Subtype /Image")), images);

    const auto stem = Scratch("pixels");
    ASSERT_EQ(RunCommand("pdfimages " + Quote(path) + " " + Quote(stem)).status, 0);
    std::ifstream ppm(stem.string() + "-000.ppm", std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(ppm)), std::istreambuf_iterator<char>());
    std::smatch found;
    // The header must state 4 x 3. The last \s takes a single character, so the match ends exactly
    // where the samples begin.
    ASSERT_TRUE(std::regex_search(picture, found, std::regex("^P6\\s+4\\s+3\\s+255\\s")));
    std::string expected;
    // PPM stores rows from the top and samples as red, green, blue, the reverse of the bitmap on
    // both counts; row means the same in both loops, counted from the top.
    for (int row = 0; row < 3; ++row)
        for (int pixel = 0; pixel < 4; ++pixel)
            expected += {static_cast<char>(200 - 10 * (row * 4 + pixel)), static_cast<char>(60 * row),
                         static_cast<char>(20 * pixel)};
    // The whole remainder is compared, so missing or surplus samples fail as well as changed ones.
    EXPECT_EQ(picture.substr(static_cast<size_t>(found.length(0))), expected);
}

TEST_F(PdfImageTest, FilesThatAreNoImageGiveNoId)
{
    // The name promises a PNG and the content is plain text: the extension alone must not earn an
    // id.
    const auto text = Scratch("not-an-image.png");
    { std::ofstream(text) << "plain text"; }
    EXPECT_EQ(f().DPLAddImageFromFile(lib(), U(text).c_str(), 0), 0);
    EXPECT_EQ(f().DPLAddImageFromFile(lib(), U(Scratch("missing.jpg")).c_str(), 0), 0);
    const uint8_t garbage[] = {1, 2, 3, 4};
    EXPECT_EQ(f().DPLAddImageFromString(lib(), garbage, sizeof garbage, 1), 0);
    // A null pointer with a positive length must be refused before any byte is read.
    EXPECT_EQ(f().DPLAddImageFromString(lib(), nullptr, 10, 1), 0);
    // A PNG of its header alone: signature and a 2 x 2 IHDR, no pixel data.
    const std::vector<uint8_t> headerOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H',
                                             'D', 'R', 0, 0, 0, 2, 0, 0, 0, 2, 8, 2, 0, 0, 0, 0xFD, 0xD4, 0x9A,
                                             0x73};
    // The signature and size are in order here, so recognising the format is not enough: the
    // picture has to be refused for lack of pixels, from a file and from memory alike.
    WriteBytes(Scratch("header-only.png"), headerOnly);
    EXPECT_EQ(f().DPLAddImageFromFile(lib(), U(Scratch("header-only.png")).c_str(), 0), 0);
    EXPECT_EQ(f().DPLAddImageFromString(lib(), headerOnly.data(), static_cast<int32_t>(headerOnly.size()), 1), 0);
    EXPECT_EQ(f().DPLSelectImage(lib(), 999), 0);
    // No add has succeeded in this test and the selection above was refused, so there is no image
    // to draw and the result is 0.
    EXPECT_EQ(f().DPLDrawImage(lib(), 0, 0, 10, 10), 0);
}

TEST_F(PdfImageTest, ReversedImageGetsAnInvertingDecode)
{
    WriteBytes(Scratch("small.bmp"), SmallBmp());
    f().DPLSelectImage(lib(), f().DPLAddImageFromFile(lib(), U(Scratch("small.bmp")).c_str(), 0));
    // Acts on the selected image, so it comes after the selection and before the draw. The
    // inversion is stated in the image's Decode entry, which tells a reader how to map samples to
    // colours.
    EXPECT_EQ(f().DPLReverseImage(lib(), 0), 1);
    f().DPLDrawImage(lib(), 0, 0, 30, 20);
    const auto path = Save("reversed.pdf");
    const auto plain = Scratch("plain.pdf");
    // Rewritten in qpdf's readable layout, so that the image's dictionary can be searched as plain
    // text.
    ASSERT_EQ(RunCommand("qpdf --qdf " + Quote(path) + " " + Quote(plain)).status, 0);
    std::ifstream in(plain, std::ios::binary);
    const std::string objects((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(objects, HasSubstr("/Decode"));
}

}  // namespace
