#pragma once

// The outcome of an OS call: success, or the errno that made it fail.

#include <cerrno>

namespace platform {

struct [[nodiscard]] OsResult {
    int error = 0;

    explicit operator bool() const { return error == 0; }
    static OsResult Success() { return {}; }
    static OsResult Failure(int code) { return {code != 0 ? code : EIO}; }
    static OsResult FromErrno() { return Failure(errno); }
};

}  // namespace platform
