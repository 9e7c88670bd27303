/*
 * Saves pictures as printer logo files and reads them back, comparing the logo's fields, the
 * file's header and the drawn pixels. Pattern makes the source picture and Differences compares
 * two drawn logos. The second test feeds the reader shortened copies of a good file and a path
 * with no file. Both tests create the images folder before they save anything.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/CoreFixture.h"
#include "model/ProjectFolders.h"
#include "fonts/HalvekFontFile.h"
#include "resources/LogoFileLookup.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterImage.h"
#include "resources/LogoBuilder.h"
#include "resources/PrinterLogoFile.h"
#include "resources/SavePictureAsLogo.h"

namespace {

class PrinterLogoFile : public CoreFixture {
protected:
    // The picture has no symmetry that could hide a wrong turn or a mirrored cell. In row 0 the
    // dots stand at x = 0, 7, 14 and in row 1 at x = 5, 12, 19, so they move two places left per
    // row, and a diagonal line crosses them from the upper right.
    static platform::RasterImage Pattern(int width, int height)
    {
        platform::RasterImage image;
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a picture.
        EXPECT_EQ(image.Create(width, height, 1), platform::kImageSuccess);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelValue(x, y, ((x * 5 + y * 3) % 7 == 0 || x == height - 1 - y) ? 1 : 0);
        image.SetXResolution(300);
        image.SetYResolution(300);
        return image;
    }

    // Returns -1 for pictures of different size, so that a mismatch in size cannot pass for 0
    // differing pixels and the loops below stay inside both pictures.
    static int Differences(const platform::RasterImage& a, const platform::RasterImage& b)
    {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return -1;
        int differences = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                differences += a.PixelColour(x, y) != b.PixelColour(x, y);
        return differences;
    }
};

// Every orientation, narrow and many-celled pictures, a cell height that is
// no multiple of 8: the file read back draws the same logo.
TEST_F(PrinterLogoFile, ALogoWrittenAndReadBackDrawsTheSamePixels)
{
    const CString images = GetImagesFolder(doc(), false);
    ASSERT_TRUE(platform::CreateFolders(images));
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{100, 40}, {700, 300}, {13, 9}, {257, 511}}) {
        // Four turns for each of the four sizes make sixteen round trips, all saved under the name
        // Crest.
        for (int rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " turn " + std::to_string(rotation));
            const std::optional<SavedPrinterLogo> saved =
                SaveImageAsPrinterLogo(doc(), u"Crest", Pattern(width, height), width, height, rotation, 0);
            ASSERT_TRUE(saved);
            const std::optional<LogoFont> read = ReadPrinterLogoFile(doc(), saved->path);
            // The ids of the messages shown so far are printed on failure, since they tell why the
            // reader refused the file.
            ASSERT_TRUE(read) << testing::PrintToString(ShownIds());
            EXPECT_EQ(read->text, saved->logo.text);
            EXPECT_EQ(read->columns, saved->logo.columns);
            EXPECT_EQ(read->rows, saved->logo.rows);
            EXPECT_EQ(read->upright, saved->logo.upright);
            EXPECT_EQ(read->inverted, saved->logo.inverted);
            // The header names the orientation the logo was saved for, as
            // the font reader and any printer read it.
            EXPECT_EQ(LogoFileOrientation(*read), static_cast<uint32_t>(rotation));
            // The same bytes also go through the general font file reader, so the header is
            // checked apart from the logo code that wrote it.
            const std::optional<std::string> bytes = platform::ReadFileBytes(saved->path);
            ASSERT_TRUE(bytes);
            const HalvekReadResult header = ReadHalvekFontFile(*bytes, false);
            ASSERT_TRUE(header.loaded);
            // Turns 0 and 2 are the landscape ones, and 2 and 3 the inverse ones; turn 3 is
            // therefore inverse and not landscape.
            EXPECT_EQ(header.font.landscape, rotation == 0 || rotation == 2);
            EXPECT_EQ(header.font.inverse, rotation >= 2);
            const std::optional<platform::RasterImage> before = CreateLogoBitmap(saved->logo, rotation);
            const std::optional<platform::RasterImage> after = CreateLogoBitmap(*read, rotation);
            // Both drawings must exist before they are dereferenced in the comparison.
            ASSERT_TRUE(before && after);
            EXPECT_EQ(Differences(*before, *after), 0);
        }
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(PrinterLogoFile, DamagedOrForeignFilesGiveNoLogo)
{
    const CString images = GetImagesFolder(doc(), false);
    ASSERT_TRUE(platform::CreateFolders(images));
    const std::optional<SavedPrinterLogo> saved =
        SaveImageAsPrinterLogo(doc(), u"Crest", Pattern(100, 40), 100, 40, 0, 0);
    ASSERT_TRUE(saved);
    // The whole file is kept in memory because the loop writes each shortened copy over the same
    // path. Every cut is thus taken from the full content and not from the copy before it.
    const std::string whole = *platform::ReadFileBytes(saved->path);
    // Cut at every 97th byte: the reader refuses or reads a logo, never more.
    for (size_t cut = 0; cut < whole.size(); cut += 97) {
        ASSERT_TRUE(platform::WriteFileAtomically(saved->path, whole.substr(0, cut)));
        (void)ReadPrinterLogoFile(doc(), saved->path);
    }
    // The messages of all cuts are taken together: at least one must have been reported, but it is
    // not fixed which. The first cut, at 0, leaves an empty file.
    EXPECT_FALSE(ShownIds().empty()) << "a short file is reported";
    EXPECT_FALSE(ReadPrinterLogoFile(doc(), images + u"/Nothing.LGP"));
}

}  // namespace
