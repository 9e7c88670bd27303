// A file copied into one of the project's folders by its kind.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "model/ProjectFolders.h"
#include "model/CopyFileToProjectFolder.h"
#include "model/FileCopy.h"
#include "model/ResourceFolderCopies.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

namespace {

// Both source forms matter to these tests: Wide() gives the absolute path of a file in the test's
// folder, and a bare literal is a relative one.
class CopyFileToProjectFolderTest : public FilesFixture {};

TEST_F(CopyFileToProjectFolderTest, AnAbsoluteSourceLandsInTheKindsFolder)
{
    WriteFile("picture.bmp", "BM");
    CString destination = u"unchanged";
    // Kind 3 picks the images folder. The destination is an out parameter, overwritten with the
    // full target path, which is why it starts with a text that could not be mistaken for one.
    EXPECT_TRUE(CopyFileToProjectFolder(doc(), Wide("picture.bmp"), destination, 3, CopyKeepNewer));
    EXPECT_EQ(destination, platform::JoinPath(GetImagesFolder(doc(), false), u"picture.bmp"));
    EXPECT_TRUE(platform::PathExists(destination));
}

TEST_F(CopyFileToProjectFolderTest, RelativeSourcesAndUnknownKindsAreLeftAlone)
{
    WriteFile("picture.bmp", "BM");
    CString destination = u"unchanged";
    EXPECT_FALSE(CopyFileToProjectFolder(doc(), u"picture.bmp", destination, 3, CopyKeepNewer));
    // The source exists and is absolute here, so kind 6 alone causes the refusal. Neither refusal
    // may touch the destination.
    EXPECT_FALSE(CopyFileToProjectFolder(doc(), Wide("picture.bmp"), destination, 6, CopyKeepNewer));
    EXPECT_EQ(destination, u"unchanged");
}

TEST_F(CopyFileToProjectFolderTest, ALogosAuxCompanionFollowsItIntoTheImagesFolder)
{
    // The images folder is made first, so the result does not depend on the copy creating it.
    std::filesystem::create_directories(root_ / "Images");
    const CString target = platform::JoinPath(GetImagesFolder(doc(), false), u"Seal.AUX");
    // Without a folder nothing is looked for; a missing companion gives the
    // target uncopied.
    EXPECT_EQ(CopyLogoAuxFile(&doc(), u"Seal.lgo"), std::nullopt);
    EXPECT_EQ(CopyLogoAuxFile(&doc(), Wide("Seal.lgo")), std::optional<CString>(target));
    // The returned path says where the companion belongs, not that it was copied; only the file's
    // presence tells that.
    EXPECT_FALSE(platform::PathExists(target));

    WriteFile("Seal.AUX", "ABC");
    EXPECT_EQ(CopyLogoAuxFile(&doc(), Wide("Seal.lgo")), std::optional<CString>(target));
    EXPECT_TRUE(platform::PathExists(target));
}

}  // namespace
