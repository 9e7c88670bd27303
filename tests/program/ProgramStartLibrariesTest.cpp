// What a headless Create PDF run loads: the printer queues' client, with the
// network and security libraries it brings, is loaded when a queue is first
// asked for, so a run that prints to no queue never maps it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
    EXPECT_NE(run.err.find("file=libQt6Core.so"), std::string::npos) << "the loader's list is missing";
    for (const char* library : {"libcups.so", "libgnutls.so", "libgssapi_krb5.so", "libavahi-client.so"})
        EXPECT_EQ(run.err.find(std::string("file=") + library), std::string::npos) << library << " was loaded";

    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
