#pragma once

// Starts the real program as a user would, in a temporary tree of its own:
// each start gets the home, configuration, data and runtime folders the test
// names, no display, and its output streams captured.

#include <sched.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace programtest {

struct Finished {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The folders one start uses besides its settings.
struct StartFolders {
    std::filesystem::path home;  // HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME under it
    std::filesystem::path runtime;
    std::filesystem::path working;  // the working folder; the test's own when empty
};

class Started {
public:
    Started(pid_t pid, std::filesystem::path out, std::filesystem::path err)
        : pid_(pid), out_(std::move(out)), err_(std::move(err))
    {
    }
    Started(Started&& other) noexcept;
    Started& operator=(Started&&) = delete;
    Started(const Started&) = delete;
    ~Started();

    // Waits for the end (at most `seconds`, then the program is killed).
    Finished Wait(int seconds = 300);
    // Ends a program that runs until it is closed.
    void Stop();
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

// `environment` entries ("NAME=value") replace those of the test's own;
// `launcher` (a program and its arguments) starts the program when given.
Started StartProgram(const std::vector<std::string>& arguments, const StartFolders& folders,
                     const std::filesystem::path& outputStem,
                     const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& launcher = {});

// A launcher under which folders without write permission refuse the
// program as they refuse a user: for root, one without the capabilities
// that pass by permissions.
std::vector<std::string> PermissionsApplyLauncher();

// A copy of the example user folder with `records` business cards of data.
void CopyExampleUserFolder(const std::filesystem::path& folder, int records);

std::string ReadText(const std::filesystem::path& path);

// A grey picture read from a binary PGM file (comments allowed in its head);
// empty when the file is not one.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::string pixels;

    unsigned char At(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]); }
};
GreyPicture ReadGreyPicture(const std::filesystem::path& path);

// Narrows this thread to its first core for its lifetime; a program started
// meanwhile inherits the narrowing.
class OneCore {
public:
    OneCore();
    ~OneCore();
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t all_;
};

}  // namespace programtest
