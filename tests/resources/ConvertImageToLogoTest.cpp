/*
 * Turns a small one-bit picture into a logo file and checks the path that comes back. The fixture
 * draws the picture, and each test hands it over with a name and an orientation. The path argument
 * shows the outcome: replaced on success, left as it was on refusal.
 */
#include <gtest/gtest.h>

#include "model/ProjectFolders.h"
#include "model/ModelFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "resources/ConvertImageToLogo.h"

namespace {

class ConvertImageToLogoTest : public ModelFixture {
protected:
    // Pixels with x from 20 to 99 and y from 10 to 29 are 0 and the rest are 1, which makes a
    // block of 80 by 20 inside the picture.
    platform::RasterImage Badge()
    {
        platform::RasterImage picture;
        EXPECT_EQ(picture.Create(120, 40, 1), platform::kImageSuccess);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixelValue(x, y, (x >= 20 && x < 100 && y >= 10 && y < 30) ? 0 : 1);
        picture.SetXResolution(300);
        picture.SetYResolution(300);
        return picture;
    }
};

TEST_F(ConvertImageToLogoTest, TheLogoIsNamedInTheImagesFolderForEveryOrientation)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(Doc(), false)));
    const platform::RasterImage picture = Badge();
    const CString folder = GetImagesFolder(Doc(), false);
    for (int orientation = 0; orientation < 4; ++orientation) {
        const CString name = platform::Format(u"Badge%d", orientation);
        CString path = u"untouched";
        ASSERT_TRUE(ConvertImageToLogo(Doc(), name, path, picture, {}, orientation, 0)) << orientation;
        EXPECT_EQ(platform::PathFileName(path), name + u".LGP");
        // A backward search from position 0 can match only at the very start, so this asks whether
        // the path begins with the folder.
        EXPECT_EQ(path.rfind(folder, 0), 0u) << platform::Utf16ToUtf8(path);
    }
}

TEST_F(ConvertImageToLogoTest, AnEmptyPictureOrUnknownOrientationLeavesThePathAlone)
{
    CString path = u"untouched";
    EXPECT_FALSE(ConvertImageToLogo(Doc(), u"Badge", path, platform::RasterImage{}, {}, 0, 0));
    // Orientations 0 to 3 are accepted in the test above, so 4 is the first one past the range.
    EXPECT_FALSE(ConvertImageToLogo(Doc(), u"Badge", path, Badge(), {}, 4, 0));
    EXPECT_EQ(path, u"untouched");
}

}  // namespace
