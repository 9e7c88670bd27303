/*
 * Tests named locks kept as files in a folder: who gets the lock, when it is released, and how a
 * name becomes a file name. The fixture points XDG_RUNTIME_DIR at a temporary folder, so the locks
 * taken here can't clash with those of a running program. An attempt has three outcomes: a lock,
 * held elsewhere, or an error code.
 */
#include <gtest/gtest.h>

#include "platform/files/FileLock.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/TestFolder.h"

namespace platform {
namespace {

using testing::ScopedEnv;
using testing::TestFolder;

constexpr std::u16string_view kName = u"Torvanis-{3E962CCC-BF19-40EC-8BCF-90C8B6EF344B}";

class FileLockTest : public ::testing::Test {
protected:
    TestFolder dir;
    // Declared after dir because it uses its path; destruction runs in reverse, so the variable is
    // restored before the folder goes.
    ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.Os()};
};

TEST_F(FileLockTest, SecondHolderIsRefusedUntilTheFirstGoes)
{
    {
        FileLockAttempt first = FileLock::TryAcquire(kName);
        ASSERT_TRUE(first.lock);
        EXPECT_EQ(PathFolderPart(first.lock->Path()), dir.Path());

        const FileLockAttempt second = FileLock::TryAcquire(kName);
        EXPECT_FALSE(second.lock);
        EXPECT_TRUE(second.heldElsewhere);
        EXPECT_EQ(second.error, 0);

        // Moving the lock keeps it held.
        const FileLock moved = std::move(*first.lock);
        // Destroys the moved-from lock, which must not release what `moved` now holds.
        first.lock.reset();
        EXPECT_TRUE(FileLock::TryAcquire(kName).heldElsewhere);
        EXPECT_TRUE(FileLock::TryAcquire(u"another name").lock);
    }
    // The end of the block destroyed `moved`, so the name is free again.
    const FileLockAttempt again = FileLock::TryAcquire(kName);
    EXPECT_TRUE(again.lock);
}

TEST_F(FileLockTest, ReportsAFolderThatCannotHoldTheLock)
{
    const FileLockAttempt attempt = FileLock::TryAcquireIn(dir / "missing", kName);
    EXPECT_FALSE(attempt.lock);
    EXPECT_FALSE(attempt.heldElsewhere);
    EXPECT_EQ(attempt.error, ENOENT);
}

TEST(FileLockName, StaysInsideTheFolderAndKeepsNamesApart)
{
    struct Case {
        std::u16string_view name, file;
    };
    const Case cases[] = {
        {kName, u"Torvanis-{3E962CCC-BF19-40EC-8BCF-90C8B6EF344B}.lock"},
        {u"../../etc/x", u"%2E.%2F..%2Fetc%2Fx.lock"},
        {u"a/b", u"a%2Fb.lock"},
        {u"a%2Fb", u"a%252Fb.lock"},
        {u"Local\\caf\u00E9", u"Local%5Ccaf%C3%A9.lock"},
        {u"", u".lock"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileLock::LockFileName(c.name), c.file);

    const CString longName(300, u'x');
    const CString longFile = FileLock::LockFileName(longName);
    EXPECT_LT(longFile.size(), 255u);
    // The names differ only in their last character, so cutting the long name short would not be
    // enough.
    EXPECT_NE(longFile, FileLock::LockFileName(longName + u"y"));
}

}  // namespace
}  // namespace platform
