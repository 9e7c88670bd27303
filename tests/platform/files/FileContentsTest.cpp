/*
 * Tests WriteFileAtomically for what must survive when a file is replaced: its permission bits and
 * the symbolic link it was reached through. Each test works in its own temporary folder and looks
 * at the result through the file system. The umask is pinned where modes are compared, as it
 * decides the mode of a new shared file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/files/FileContents.h"
#include "platform/files/TestFolder.h"

namespace platform {
namespace {

using testing::TestFolder;

mode_t ModeOf(const std::string& path)
{
    // Zeroed so that a failed stat gives mode 0, which matches none of the expected modes.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The umask of the test, put back afterwards.
class ScopedUmask {
public:
    // umask returns the previous mask while setting the new one. The mask belongs to the whole
    // process, hence the restore.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST(FileContents, ANewFileFollowsTheUmaskUnlessItIsPrivateAndAnOldOneKeepsItsMode)
{
    TestFolder dir;
    const ScopedUmask mask(022);
    struct Case {
        const char* name;
        NewFileAccess access;
        mode_t mode;
    };
    // A shared file gets 0666 without the bits of 022, which is 0644.
    const Case cases[] = {{"shared.txt", NewFileAccess::Shared, 0644}, {"private.txt", NewFileAccess::Private, 0600}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(dir / c.name, "x", c.access));
        EXPECT_EQ(ModeOf(dir.Os() + "/" + c.name), c.mode) << c.name;
    }
    ::chmod((dir.Os() + "/shared.txt").c_str(), 0640);
    // 0640 is neither default, so seeing it afterwards proves the mode came from the old file
    // although Private was asked for.
    ASSERT_TRUE(WriteFileAtomically(dir / "shared.txt", "y", NewFileAccess::Private));
    EXPECT_EQ(ModeOf(dir.Os() + "/shared.txt"), 0640u);
    EXPECT_EQ(dir.Read("shared.txt"), "y");
}

TEST(FileContents, ALinkStaysALinkToTheFileItNames)
{
    TestFolder dir;
    dir.Write("real/settings.ini", "old");
    // A relative link target is resolved from the link's own folder, not from the current one.
    std::filesystem::create_symlink("real/settings.ini", dir.Os() + "/settings.ini");
    ASSERT_TRUE(WriteFileAtomically(dir / "settings.ini", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Os() + "/settings.ini"));
    EXPECT_EQ(dir.Read("real/settings.ini"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Os() + "/real"), {}), 1) << "no temporary file left";
}

}  // namespace
}  // namespace platform
