#pragma once

// A lock held by this process on a named lock file: the stand-in for a named
// mutex that keeps a second instance of the program from starting. The lock
// goes with the object (or with the process, however it ends). The lock file
// itself stays, so that two processes always lock the same file.

#include <optional>
#include <string_view>
#include <utility>

#include "platform/files/UniqueFd.h"
#include "platform/text/CString.h"

namespace platform {

struct FileLockAttempt;

class FileLock {
public:
    // Takes the lock of `name` in the runtime folder, without waiting.
    static FileLockAttempt TryAcquire(std::u16string_view name);
    static FileLockAttempt TryAcquireIn(std::u16string_view folder, std::u16string_view name);

    // The lock file's name for a lock name: characters other than letters,
    // digits, '-' '_' '{' '}' and inner dots are written as %XX of their UTF-8
    // bytes, so that no name reaches outside the folder and distinct names
    // never share a file.
    static CString LockFileName(std::u16string_view name);

    const CString& Path() const { return path_; }

private:
    FileLock(UniqueFd fd, CString path) : fd_(std::move(fd)), path_(std::move(path)) {}

    UniqueFd fd_;
    CString path_;
};

struct FileLockAttempt {
    std::optional<FileLock> lock;  // set when this process now holds the lock
    bool heldElsewhere = false;    // another holder has it
    int error = 0;                 // errno when the lock file could not be used
};

}  // namespace platform
