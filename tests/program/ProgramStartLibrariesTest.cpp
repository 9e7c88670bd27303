// What a headless Create PDF run loads: the printer queues' client, with the
// network and security libraries it brings, is loaded when a queue is first
// asked for, so a run that prints to no queue never maps it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ProgramRunSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramStartLibraries, AHeadlessRunLoadsNoPrinterQueueClient)
{
    const fs::path root = fs::temp_directory_path() / ("torvanis-start-libraries-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path user = root / "Torvanis";
    programtest::CopyExampleUserFolder(user, 1);
    const programtest::StartFolders folders{root / "home", root / "run", root / "work"};

    // The loader names every object it opens on the error stream.
    const programtest::Finished run =
        programtest::StartProgram({"--settings", (root / "settings").string(), "--user-folder", user.string(),
                                   "--create-pdf", (user / "Forms" / "BusinessCards.hvj").string()},
                                  folders, root / "run-out", {"LD_DEBUG=files"})
            .Wait();
    EXPECT_EQ(run.status, 0) << run.err;
    // Each line starts with the process id: the program's own are those of
    // the first line (a helper it starts, such as a sanitizer's symbolizer,
    // loads what it needs in a process of its own).
    std::istringstream lines(run.err);
    std::string line;
    std::string program;
    std::string loaded;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string pid;
        words >> pid;
        if (pid.size() < 2 || pid.back() != ':'
            || pid.find_first_not_of("0123456789") != pid.size() - 1)
            continue;
        if (program.empty())
            program = pid;
        if (pid == program)
            loaded += line + "\n";
    }
    EXPECT_NE(loaded.find("file=libQt6Core.so"), std::string::npos) << "the loader's list is missing";
    for (const char* library : {"libcups.so", "libgnutls.so", "libgssapi_krb5.so", "libavahi-client.so"})
        EXPECT_EQ(loaded.find(std::string("file=") + library), std::string::npos) << library << " was loaded";

    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
