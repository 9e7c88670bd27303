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
            page.Calls().DPLNewPage();
            page.Calls().DPLSetPageDimensions(612, 792);
        }
        EXPECT_EQ(Place(generator, u"logo.bmp", {300, 300 + 100 * p}), 1) << p;
    }
    const auto pdf = page.Save("three.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const auto rows = ImageList(pdf);
    // One placement per page, all of one object (column 11); a mask row
    // may follow each.
    std::set<std::string> pages, objects;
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

}  // namespace
