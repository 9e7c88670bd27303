#include "platform/shell/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(5);
// How long an opener is watched for an error status before it counts as showing the document.
constexpr auto kOpenerVerdict = std::chrono::milliseconds(3000);
// The watcher's own exit statuses above the errno range: the opener ended with status (code - base).
constexpr int kOpenerStatusBase = 150;

// argv for posix_spawn; the strings stay owned by the caller's vectors.
std::vector<char*> ArgumentVector(const std::string& argv0, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(argv0.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

std::string ErrorText(int error) { return std::system_category().message(error); }

// Reaps a child, retrying when a signal interrupts the wait.
int WaitFor(pid_t pid, int options, int& status) {
    int got;
    do got = ::waitpid(pid, &status, options);
    while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

StartResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& argv0) {
    const std::string name = argv0.empty() ? program : argv0;
    auto argv = ArgumentVector(name, arguments);
    // An intermediate child starts the program and ends at once, so the program
    // is adopted by init and never waits as a zombie on us. The intermediate
    // child's exit status carries the start error.
    const pid_t middle = ::fork();
    if (middle < 0) return {errno, ErrorText(errno)};
    if (middle == 0) {
        pid_t pid;
        const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        ::_exit(error);
    }
    int status = 0;
    if (WaitFor(middle, 0, status) < 0) return {errno, ErrorText(errno)};
    const int error = WIFEXITED(status) ? WEXITSTATUS(status) : ECHILD;
    if (error != 0) return {error, ErrorText(error)};
    return {};
}

StartResult OpenDocument(const std::string& path, const std::string& viewer) {
    const std::string program = viewer.empty() ? "xdg-open" : viewer;
    std::vector<std::string> arguments{path};
    auto argv = ArgumentVector(program, arguments);
    // As StartProgram, but the intermediate child watches the opener for a
    // moment: an opener that finds no viewer ends at once with an error
    // status (and says why on a stream nobody reads).
    const pid_t middle = ::fork();
    if (middle < 0) return {errno, ErrorText(errno)};
    if (middle == 0) {
        pid_t pid;
        const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (error != 0) ::_exit(error);
        const auto deadline = std::chrono::steady_clock::now() + kOpenerVerdict;
        int status = 0;
        while (WaitFor(pid, WNOHANG, status) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) ::_exit(0);
            std::this_thread::sleep_for(kPollStep);
        }
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        ::_exit(code == 0 ? 0 : kOpenerStatusBase + std::min(code, 255 - kOpenerStatusBase));
    }
    int status = 0;
    if (WaitFor(middle, 0, status) < 0) return {errno, ErrorText(errno)};
    const int error = WIFEXITED(status) ? WEXITSTATUS(status) : ECHILD;
    if (error >= kOpenerStatusBase)
        return {error, program + " found no program to show it (it ended with status "
                           + std::to_string(error - kOpenerStatusBase) + ")"};
    if (error != 0) return {error, ErrorText(error)};
    return {};
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds timeLimit) {
    auto argv = ArgumentVector(program, arguments);
    // The program's chatter stays out of our own streams, and it runs in a
    // process group of its own, so that a time-out also ends what it started.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    for (const int fd : {0, 1, 2})
        ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid;
    const int spawnError = ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (spawnError != 0)
        return {spawnError, ErrorText(spawnError)};

    RunResult result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    while (WaitFor(pid, WNOHANG, status) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            WaitFor(pid, 0, status);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

bool IsRunningProcess(int pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace platform
