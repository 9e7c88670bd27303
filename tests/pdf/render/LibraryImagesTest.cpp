// Images and captured PDF pages placed through the real module, read back
// with poppler's tools.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>

#include "ImageFixture.h"
#include "LibraryPage.h"

namespace {

class LibraryImages : public ImageFixture {
protected:
    int Place(CPDFGenerator& generator, const CString& name, DotPoint at)
    {
        // Just the name and position, in dots, are set; the rest keeps its defaults, so the image
        // is placed unturned. The tests take a result of 1 as success.
        ImagePlacementFields image;
        image.displayName = name;
        CPDFGenerator::ImagePlacementRequest request;
        request.position = at;
        return generator.PlaceImage(request, image);
    }
};

// Lines of `pdfimages -list` after its two header lines.
std::vector<std::string> ImageList(const std::filesystem::path& pdf)
{
    std::string output;
    RunRenderCommand("pdfimages -list '" + pdf.string() + "'", output);
    std::istringstream in(output);
    std::vector<std::string> rows;
    int lineNumber = 0;
    // The counter also advances over skipped lines, so the headers are dropped by position,
    // whatever they contain.
    for (std::string line; std::getline(in, line); ++lineNumber)
        if (lineNumber >= 2 && !line.empty())
            rows.push_back(line);
    return rows;
}

TEST_F(LibraryImages, AnImageOnThreePagesIsEmbeddedOnce)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    WriteImage("logo.bmp", 40, 20);
    CPDFGenerator generator(page.Calls(), doc());
    generator.formColors = generator_.formColors;
    for (int p = 0; p < 3; ++p) {
        if (p > 0) {
            // LibraryPage sets the letter size once, for its first page, so each added page is
            // given it here.
            page.Calls().DPLNewPage();
            page.Calls().DPLSetPageDimensions(612, 792);
        }
        // The image moves by 100 dots from page to page, so reuse of the embedded object cannot
        // depend on an equal position.
        EXPECT_EQ(Place(generator, u"logo.bmp", {300, 300 + 100 * p}), 1) << p;
    }
    const auto pdf = page.Save("three.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const auto rows = ImageList(pdf);
    // One placement per page, all of one object (column 11); a mask row
    // may follow each.
    std::set<std::string> pages, objects;
    // Sets reduce the rows to distinct values: three page numbers show that no page lacks the
    // image, and one object number shows that they all share it.
    for (const std::string& row : rows) {
        std::istringstream fields(row);
        const std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        ASSERT_GE(f.size(), 12u) << row;
        if (f[2] != "image")
            continue;
        pages.insert(f[0]);
        objects.insert(f[10]);
    }
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(objects.size(), 1u);
}

TEST_F(LibraryImages, APdfPageCutToItsCropBoxLandsAtTheObjectsPosition)
{
    {
        // A black box that is the crop box of its page.
        LibraryPage source;
        // The source is closed at the end of this block and normally deletes its scratch folder,
        // so the file has to be copied to the image folder before that.
        ASSERT_TRUE(source.Ready());
        source.Calls().DPLSetFillColor(0, 0, 0);
        source.Calls().DPLDrawBox(200, 300, 100, 50, 1);
        // The crop box has the same rectangle as the black box, so the cut page is black to its
        // edges. If the cut were ignored, the box would appear 200 points further right and 300
        // further down, at (272, 372).
        source.Calls().DPLSetPageBox(2, 200, 300, 100, 50);
        const auto saved = source.Save("source.pdf");
        ASSERT_FALSE(saved.empty());
        std::filesystem::copy_file(saved, Path("Images/source.pdf"));
    }
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    CPDFGenerator generator(page.Calls(), doc());
    generator.formColors = generator_.formColors;
    EXPECT_EQ(Place(generator, u"source.pdf", {300, 300}), 1);
    const auto pdf = page.Save("placed.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const auto pixels = page.Render(pdf);
    ASSERT_GT(pixels.width, 0);
    // 300 dots are 72 points: the box fills (72, 72) to (172, 122).
    EXPECT_LT(pixels.At(75, 75), 64);
    EXPECT_LT(pixels.At(168, 118), 64);
    EXPECT_GT(pixels.At(68, 75), 192);
    EXPECT_GT(pixels.At(176, 75), 192);
    EXPECT_GT(pixels.At(75, 126), 192);
}

TEST_F(LibraryImages, QuarterTurnedImagesCoverTheirTurnedRectangle)
{
    WriteImage("solid.bmp", 200, 100);
    for (const int code : {1, 2, 3}) {
        // A fresh document for each code, so ink from an earlier turn cannot satisfy a later
        // probe.
        LibraryPage page;
        ASSERT_TRUE(page.Ready());
        CPDFGenerator generator(page.Calls(), doc());
        ImagePlacementFields image;
        image.displayName = u"solid.bmp";
        image.rotation = code;
        CPDFGenerator::ImagePlacementRequest request;
        request.position = {300, 300};
        EXPECT_EQ(generator.PlaceImage(request, image), 1) << code;
        const auto pdf = page.Save("turned.pdf");
        const auto pixels = page.Render(pdf);
        ASSERT_GT(pixels.width, 0);
        // 200 x 100 dots are 48 x 24 points; turned by odd codes 24 x 48.
        const bool odd = code % 2 == 1;
        // The turned rectangle keeps its top left corner at (72, 72). For code 1 it ends at (96,
        // 120), so (94, 118) must be inked and (99, 74) blank; an unturned 48 x 24 image would
        // give the opposite at both.
        const int right = 72 + (odd ? 24 : 48), bottom = 72 + (odd ? 48 : 24);
        EXPECT_LT(pixels.At(74, 74), 192) << code;
        EXPECT_LT(pixels.At(right - 2, bottom - 2), 192) << code;
        EXPECT_GT(pixels.At(right + 3, 74), 250) << code;
        EXPECT_GT(pixels.At(74, bottom + 3), 250) << code;
        EXPECT_GT(pixels.At(70, 74), 250) << code;
    }
}

}  // namespace
