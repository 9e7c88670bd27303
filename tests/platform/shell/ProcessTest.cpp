/*
 * Starts real programs (sh, sleep and small scripts) and checks what comes back. RunProgram waits
 * for the end within a time limit and reports an exit code or signal, StartProgram returns while
 * the program still runs, and OpenDocument hands a file to a viewer. A program that cannot be
 * started gives a result carrying an errno value. Each test works in a scratch folder made before
 * it and removed after it, and some programs report through files there.
 */
#include "platform/shell/Process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace platform;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

class Process : public ::testing::Test {
protected:
    // The process number and the test name in the path keep test runs going on side by side out of
    // each other's folders.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("torvanis_shell_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Waits until a program started without waiting has put its file in place.
    static std::string AwaitFile(const fs::path& path) {
        // Gives up after about ten seconds (1000 rounds of 10 ms). Read then finds no file and
        // returns empty text, so the caller's comparison fails instead of hanging.
        for (int i = 0; i < 1000 && !fs::exists(path); ++i) std::this_thread::sleep_for(milliseconds(10));
        return Read(path);
    }

    fs::path folder_;
};

TEST_F(Process, ArgumentsPassAsAListWithoutAShell) {
    // After -c and its script, sh takes the next argument as $0 and the rest as $1 onward. The
    // script prints $0 and then $1 onward, each closed by '|', into the file $1 names, so the
    // output path itself stands second in the expected text.
    const auto out = folder_ / "args.txt";
    // Blanks, quotes and shell characters arrive unchanged, one argument each.
    const std::vector<std::string> arguments{"-c", "printf '%s|' \"$0\" \"$@\" > \"$1\"", "viewer name",
                                             out.string(), "a file; rm -rf /", "\"quoted\" $HOME *"};
    const auto result = RunProgram("sh", arguments, milliseconds(5000));
    ASSERT_TRUE(result.Started()) << result.errorText;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Read(out), "viewer name|" + out.string() + "|a file; rm -rf /|\"quoted\" $HOME *|");
}

TEST_F(Process, StartedProgramRunsOnWithoutBeingWaitedFor) {
    // Here $0 is the output path. The text goes to a .part file that is renamed once complete,
    // because AwaitFile looks only for the name and could otherwise read a half-written file.
    const auto out = folder_ / "started.txt";
    // The shell writes its own command line, which begins with the name it was given.
    const auto result =
        StartProgram("sh", {"-c", "sleep 1; head -c 9 /proc/$$/cmdline | tr '\\0' ' ' > \"$0.part\" && mv \"$0.part\" \"$0\"", out.string()}, "reader");
    ASSERT_TRUE(result) << result.errorText;
    EXPECT_FALSE(fs::exists(out));  // returned while the program still sleeps
    // Nine bytes: the six of "reader", the NUL after it, which tr turns into a blank, and "-c".
    EXPECT_EQ(AwaitFile(out), "reader -c");
}

TEST_F(Process, MissingProgramIsAnErrorResult) {
    const auto started = StartProgram("torvanis-no-such-program", {"x.pdf"});
    EXPECT_FALSE(started);
    EXPECT_EQ(started.error, ENOENT);
    EXPECT_FALSE(started.errorText.empty());

    const auto viewer = OpenDocument((folder_ / "x.pdf").string(), (folder_ / "no-viewer").string());
    EXPECT_EQ(viewer.error, ENOENT);

    const auto run = RunProgram("torvanis-no-such-program", {}, milliseconds(1000));
    EXPECT_FALSE(run.Started());
    EXPECT_EQ(run.error, ENOENT);

    const auto notExecutable = folder_ / "plain.txt";
    // The temporary stream closes the file at the end of the statement. The file exists but has no
    // execute permission, hence EACCES and not ENOENT.
    std::ofstream(notExecutable) << "text";
    EXPECT_EQ(StartProgram(notExecutable.string(), {}).error, EACCES);
}

// A viewer that ends at once with an error (the desktop has no program for
// the document) is a failed open; one that ends well or still runs opened it.
TEST_F(Process, ViewerEndingWithAnErrorIsAFailedOpen) {
    struct Case {
        const char* script;
        bool opened;
    };
    const Case cases[] = {{"echo 'no method available' >&2; exit 3", false}, {"exit 0", true}, {"sleep 5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto viewer = folder_ / "viewer";
        // The stream must be closed before the script is run: Linux refuses to execute a file
        // still open for writing.
        std::ofstream(viewer) << "#!/bin/sh\n" << c.script << "\n";
        fs::permissions(viewer, fs::perms::owner_all);
        const auto opened = OpenDocument((folder_ / "guide.html").string(), viewer.string());
        EXPECT_EQ(static_cast<bool>(opened), c.opened) << opened.errorText;
        if (!c.opened) EXPECT_NE(opened.errorText.find("status 3"), std::string::npos) << opened.errorText;
    }
}

TEST_F(Process, TimeLimitStopsTheProgram) {
    const auto result = RunProgram("sleep", {"10"}, milliseconds(100));
    ASSERT_TRUE(result.Started());
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.signal, SIGKILL);

    // A program that fails by itself within the limit is no timeout; its own exit code comes
    // through.
    const auto failing = RunProgram("sh", {"-c", "exit 3"}, milliseconds(5000));
    EXPECT_FALSE(failing.timedOut);
    EXPECT_EQ(failing.exitCode, 3);
}

}  // namespace
