// A file copied into one of the project's folders by its kind.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "core/ProjectFolders.h"
#include "files/CopyFileToProjectFolder.h"
#include "files/FileCopy.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

namespace {

class CopyFileToProjectFolderTest : public FilesFixture {};

TEST_F(CopyFileToProjectFolderTest, AnAbsoluteSourceLandsInTheKindsFolder)
{
    WriteFile("picture.bmp", "BM");
    CString destination = u"unchanged";
    EXPECT_TRUE(CopyFileToProjectFolder(doc(), Wide("picture.bmp"), destination, 3, CopyKeepNewer));
    EXPECT_EQ(destination, platform::JoinPath(GetImagesFolder(doc(), false), u"picture.bmp"));
    EXPECT_TRUE(platform::PathExists(destination));
}

TEST_F(CopyFileToProjectFolderTest, RelativeSourcesAndUnknownKindsAreLeftAlone)
{
    WriteFile("picture.bmp", "BM");
    CString destination = u"unchanged";
    EXPECT_FALSE(CopyFileToProjectFolder(doc(), u"picture.bmp", destination, 3, CopyKeepNewer));
    EXPECT_FALSE(CopyFileToProjectFolder(doc(), Wide("picture.bmp"), destination, 6, CopyKeepNewer));
    EXPECT_EQ(destination, u"unchanged");
}

}  // namespace
