/*
 * Exercises the file system functions on real files in a temporary folder: creating folders,
 * querying, copying, renaming, removing, file times and the current folder. Failures are checked
 * by their errno value, and usually also by looking at the files afterwards, because a refused
 * operation must leave them as they were. Two tests change state of the whole process, the time
 * zone and the current folder, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/TestFolder.h"

namespace platform {
namespace {

using testing::ScopedEnv;
using testing::TestFolder;

class FileSystemTest : public ::testing::Test {
protected:
    TestFolder dir;
};

TEST_F(FileSystemTest, CreatesAFolderPathWithItsParents)
{
    // The backslash counts as a separator, so this makes three nested folders and not one named
    // "b\c".
    EXPECT_TRUE(CreateFolders(dir / "a/b\\c"));
    EXPECT_TRUE(IsExistingFolder(dir / "a/b/c"));
    EXPECT_TRUE(CreateFolders(dir / "a/b/c/"));  // already there

    dir.Write("file");
    // A regular file stands where a parent folder is needed, which gives ENOTDIR.
    const OsResult blocked = CreateFolders(dir / "file/sub");
    EXPECT_FALSE(blocked);
    EXPECT_EQ(blocked.error, ENOTDIR);
}

TEST_F(FileSystemTest, TellsFilesFoldersSizesAndReadOnly)
{
    const CString file = dir.Write("f.txt", "12345");
    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_FALSE(IsExistingFolder(file));
    EXPECT_TRUE(IsExistingFolder(dir.Path()));
    EXPECT_FALSE(IsExistingFile(dir.Path()));
    EXPECT_FALSE(PathExists(dir / "none"));
    EXPECT_EQ(FileSize(file), 5);
    // A folder and a missing path both give no size, which keeps them apart from an empty file of
    // size 0.
    EXPECT_EQ(FileSize(dir.Path()), std::nullopt);
    EXPECT_EQ(FileSize(dir / "none"), std::nullopt);

    EXPECT_FALSE(IsReadOnly(file));
    EXPECT_TRUE(SetReadOnly(file, true));
    EXPECT_TRUE(IsReadOnly(file));
    EXPECT_TRUE(SetReadOnly(file, false));
    EXPECT_FALSE(IsReadOnly(file));
    EXPECT_FALSE(IsReadOnly(dir / "none"));
}

TEST_F(FileSystemTest, CopiesWithTheOverwriteRuleAndKeepsTimesWhenAsked)
{
    // The explicit length keeps the null byte and the "b" after it; a plain literal would stop at
    // "a".
    const CString source = dir.Write("src.bin", std::string("a\0b", 3));
    // A time far in the past can't be mistaken for the moment of copying.
    ASSERT_TRUE(SetModificationTime(source, 1'000'000'000));
    const CString target = dir / "dst.bin";

    EXPECT_TRUE(CopyFileTo(source, target, {.overwrite = false, .keepModificationTime = true}));
    EXPECT_EQ(dir.Read("dst.bin"), std::string("a\0b", 3));
    EXPECT_EQ(GetFileTimes(target)->modified, 1'000'000'000);

    dir.Write("src.bin", "new");
    // Without options an existing target is refused and keeps its bytes.
    EXPECT_EQ(CopyFileTo(source, target).error, EEXIST);
    EXPECT_EQ(dir.Read("dst.bin"), std::string("a\0b", 3));
    EXPECT_TRUE(CopyFileTo(source, target, {.overwrite = true}));
    EXPECT_EQ(dir.Read("dst.bin"), "new");
    // The target had the old time from the first copy, so this shows that an overwrite without
    // keepModificationTime does not retain it.
    EXPECT_NE(GetFileTimes(target)->modified, 1'000'000'000);
}

TEST_F(FileSystemTest, CopyRefusesTargetsThatWouldLoseData)
{
    const CString source = dir.Write("src.txt", "keep");
    const CString readOnly = dir.Write("ro.txt", "old");
    ASSERT_TRUE(SetReadOnly(readOnly, true));

    // Emptying the target before reading the source would destroy the only copy, so overwrite does
    // not permit this.
    EXPECT_EQ(CopyFileTo(source, source, {.overwrite = true}).error, EINVAL);
    // A hard link is the same file under a second name, which comparing the path strings would not
    // reveal.
    ASSERT_EQ(::link(dir.OsPath("src.txt").c_str(), dir.OsPath("link.txt").c_str()), 0);
    EXPECT_EQ(CopyFileTo(source, dir / "link.txt", {.overwrite = true}).error, EINVAL);
    EXPECT_EQ(dir.Read("src.txt"), "keep");
    EXPECT_EQ(CopyFileTo(source, readOnly, {.overwrite = true}).error, EACCES);
    EXPECT_EQ(dir.Read("ro.txt"), "old");
    EXPECT_EQ(CopyFileTo(dir / "none", dir / "x").error, ENOENT);
    // The failed copy must not leave an empty target behind.
    EXPECT_FALSE(PathExists(dir / "x"));
}

TEST_F(FileSystemTest, RenamesWithoutReplacingAndRemoves)
{
    const CString a = dir.Write("a.txt", "A");
    const CString b = dir.Write("b.txt", "B");
    // POSIX rename would replace the target silently; RenameFile must report EEXIST instead.
    EXPECT_EQ(RenameFile(a, b).error, EEXIST);
    EXPECT_EQ(dir.Read("b.txt"), "B");

    EXPECT_TRUE(RenameFile(a, dir / "c.txt"));
    EXPECT_FALSE(PathExists(a));
    EXPECT_EQ(dir.Read("c.txt"), "A");
    EXPECT_EQ(RenameFile(a, dir / "d.txt").error, ENOENT);

    EXPECT_TRUE(RemoveFile(b));
    EXPECT_FALSE(PathExists(b));
    EXPECT_EQ(RemoveFile(b).error, ENOENT);
}

TEST_F(FileSystemTest, MovesAFileToAnotherFileSystem)
{
    // Differing device numbers show that /dev/shm is another file system, where a plain rename
    // fails with EXDEV and the bytes have to be copied. If there is no such second file system,
    // the test is skipped.
    struct stat here {}, shm {};
    if (::stat(dir.Os().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const CString source = dir.Write("m.bin", "moved");
    ASSERT_TRUE(SetModificationTime(source, 1'234'567'890));
    // Borrows the unique name of the temporary folder, so runs side by side use different targets.
    // The target lies outside that folder, so the test has to remove it itself.
    const CString target = u"/dev/shm/torvanis-move-" + PathFileName(dir.Path());
    EXPECT_TRUE(RenameFile(source, target));
    EXPECT_FALSE(PathExists(source));
    EXPECT_EQ(GetFileTimes(target)->modified, 1'234'567'890);
    EXPECT_EQ(FileSize(target), 5);
    EXPECT_TRUE(RemoveFile(target));
}

TEST_F(FileSystemTest, KeepsTimesBeyond2038)
{
    const CString file = dir.Write("t.txt");
    // The last value is above 2,147,483,647, the limit of a signed 32-bit count of seconds. Zero
    // is included because it is a real time, not a sign for "none".
    for (const int64_t seconds : {int64_t{0}, int64_t{1'000'000'000}, int64_t{4'102'444'800}}) {
        ASSERT_TRUE(SetModificationTime(file, seconds));
        const auto times = GetFileTimes(file);
        ASSERT_TRUE(times);
        EXPECT_EQ(times->modified, seconds);
    }
    EXPECT_EQ(GetFileTimes(dir / "none"), std::nullopt);
}

TEST(LocalTime, BreaksDownTimesBeyond2038)
{
    {
        // Pins the zone so that the expected hour and day hold on every machine. The C library
        // picks up a changed TZ through tzset, so it is called here and again after the block has
        // restored the variable.
        const ScopedEnv utc("TZ", "UTC0");
        ::tzset();
        const auto local = ToLocalTime(4'102'444'800);  // 2100-01-01 00:00:00
        ASSERT_TRUE(local);
        // tm_year counts from 1900 and tm_mon from 0, so January 2100 is 200 and 0.
        EXPECT_EQ(local->tm_year, 200);
        EXPECT_EQ(local->tm_mon, 0);
        EXPECT_EQ(local->tm_mday, 1);
        EXPECT_EQ(local->tm_hour, 0);
    }
    ::tzset();
}

TEST_F(FileSystemTest, ChangesTheCurrentFolder)
{
    // Kept so that the process can leave the temporary folder before it is deleted.
    const auto before = CurrentFolder();
    ASSERT_TRUE(before);
    dir.Write("Sub/Here.txt");
    ASSERT_TRUE(SetCurrentFolder(dir.Path()));
    EXPECT_EQ(FindExistingPathNoCase(u"sub/here.txt"), u"Sub/Here.txt");  // relative lookups stay relative
    EXPECT_TRUE(SetCurrentFolder(*before));
    EXPECT_EQ(SetCurrentFolder(dir / "none").error, ENOENT);
}

}  // namespace
}  // namespace platform
