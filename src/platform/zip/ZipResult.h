#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ZipStatus {
    Ok,
    Cancelled,    // the progress callback asked to stop
    NotFound,     // the archive, a member's source file or the named entry does not exist
    OpenFailed,   // a file could not be opened or created
    ReadFailed,
    WriteFailed,
    BadArchive,   // not a zip file, damaged, or a method the library does not read
    UnsafeName,   // an entry name that would leave the target folder
    OutOfMemory,
    Failed,       // any other error of the library
};

// The outcome with the library's own error number (0 when it is ours) and text.
struct ZipResult {
    ZipStatus status = ZipStatus::Ok;
    int libraryError = 0;
    std::string message;

    explicit operator bool() const { return status == ZipStatus::Ok; }
};

// Called with the member being worked on and the fraction done (0-1); returns
// true to cancel.
using ZipProgress = std::function<bool(std::string_view member, double fraction)>;

// From a libzip error number (ZIP_ER_...).
ZipResult ZipResultFromLibrary(int libraryError);

}  // namespace platform
