// What a headless Create PDF run loads: the printer queues' client, with the
// network and security libraries it brings, is loaded when a queue is first
// asked for, so a run that prints to no queue never maps it; the archive
// library, with the cryptography library it brings, when an archive is, the
// spelling library when a dictionary is and the digests' at the first
// digest; Qt, with the
// window library that holds the Qt host and the painter, when a window or a
// painted pixel is, so a run that shows none and paints none maps no Qt.
// Libraries Debian ships as archives too (gumbo, fribidi, libdeflate) are
// linked in: no run maps them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "ProgramRunSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramStartLibraries, AHeadlessRunLoadsNoPrinterQueueClientNorQt)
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
    std::set<std::string> loaded;  // file names, without their folders
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string pid;
        std::string file;
        words >> pid >> file;
        if (pid.size() < 2 || pid.back() != ':'
            || pid.find_first_not_of("0123456789") != pid.size() - 1 || !file.starts_with("file="))
            continue;
        if (program.empty())
            program = pid;
        if (pid == program)
            loaded.insert(fs::path(file.substr(5)).filename().string());
    }
    const auto mapped = [&loaded](const std::string& library) {
        return std::any_of(loaded.begin(), loaded.end(),
                           [&library](const std::string& file) { return file.starts_with(library); });
    };
    EXPECT_TRUE(mapped("libfreetype.so")) << "the loader's list is missing";
    for (const char* library : {"libcups.so", "libgnutls.so", "libgssapi_krb5.so", "libavahi-client.so",
                                "libzip.so", "libcrypto.so", "libhunspell", "libnettle.so", "libQt6Core.so", "libQt6Gui.so", "libQt6Widgets.so",
                                "libtorvanis-window.so", "libgumbo.so", "libfribidi.so", "libdeflate.so"})
        EXPECT_FALSE(mapped(library)) << library << " was loaded";

    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
