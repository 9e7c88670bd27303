#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Programs are started with their arguments as a list, never through a shell;
// a program name without a '/' is searched along PATH.

struct StartResult {
    int error = 0;          // errno of the failed start; 0 when started
    std::string errorText;  // the system's text for it

    explicit operator bool() const { return error == 0; }
};

struct RunResult {
    int error = 0;  // errno when the program could not be started
    std::string errorText;
    bool timedOut = false;  // killed when the time limit ran out
    int exitCode = -1;      // the program's exit status; -1 when it ended by a signal
    int signal = 0;         // the signal that ended it, 0 when none

    bool Started() const { return error == 0; }
};

// Starts the program and returns at once; the program runs on after we end.
// argv0 is what the program sees as its own name (the program name when empty).
StartResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& argv0 = {});

// Opens a document with the viewer named in the settings, or, with none, with
// the desktop's viewer for its type (xdg-open). A viewer that ends with an
// error status within a moment of its start (the desktop has no program for
// the type) is a failed start too; one still running then has opened it.
StartResult OpenDocument(const std::string& path, const std::string& viewer = {});

// Starts the program and waits for it, at most the time limit (then it and
// the processes it started are killed). Its standard streams are /dev/null.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds timeLimit);

// Whether a process of that id runs (one of another user's counts): what a
// file named after its process may still be written by.
bool IsRunningProcess(int pid);

}  // namespace platform
