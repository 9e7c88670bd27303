/*
 * Tests the temporary files that output is written to before it replaces the finished file. Their
 * names carry the id of the writing process, which lets a later run tell leftovers of ended runs
 * from files still in use. The tests cover the naming, the clearing of leftovers and the final
 * move into place.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/PartialFiles.h"
#include "platform/files/TestFolder.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

using testing::TestFolder;

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves through _exit, which skips exit handlers and does not flush stdio buffers
    // copied from the parent.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Waiting reaps the child. Until then it would stay as a zombie whose id still exists, and a
    // check for a running process could find it.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(PartialFiles, NamedAfterTheOutputAndThisProcess)
{
    EXPECT_EQ(PartialFileName(u"/out/Cards.pdf"), u"/out/Cards.pdf." + Utf8ToUtf16(std::to_string(::getpid())) + u".partial");
}

TEST(PartialFiles, LeftoversOfEndedRunsAreClearedAndOthersStay)
{
    TestFolder dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    // A partial file without any process id counts as a leftover too.
    const std::string cleared[] = {"Cards.pdf.partial", "Cards.pdf." + ended + ".partial"};
    // Kept are the output itself, the partial file of this live process, one that belongs to
    // another output, one whose id is not a number, and a file with another ending.
    const std::string kept[] = {"Cards.pdf", "Cards.pdf." + running + ".partial", "Other.pdf." + ended + ".partial",
                                "Cards.pdf.x.partial", "Cards.pdf.BAK"};
    for (const std::string& name : cleared)
        dir.Write(name, "left by an ended run");
    for (const std::string& name : kept)
        dir.Write(name, "x");

    RemoveStalePartialFiles(dir / "Cards.pdf");

    for (const std::string& name : cleared)
        EXPECT_FALSE(std::filesystem::exists(dir.Os() + "/" + name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.Os() + "/" + name)) << name;
}

TEST(PartialFiles, ACompleteFileReplacesTheOutput)
{
    TestFolder dir;
    dir.Write("Cards.pdf", "old");
    const CString partial = dir.Write("Cards.pdf.1.partial", "new");
    EXPECT_TRUE(MovePartialFileIntoPlace(partial, dir / "Cards.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir.Os() + "/Cards.pdf.1.partial"));
    EXPECT_EQ(dir.Read("Cards.pdf"), "new");

    // A partial file that is missing must make the move fail without touching the existing output.
    const OsResult missing = MovePartialFileIntoPlace(dir / "gone.partial", dir / "Cards.pdf");
    EXPECT_FALSE(missing);
    EXPECT_EQ(dir.Read("Cards.pdf"), "new");
}

}  // namespace
}  // namespace platform
