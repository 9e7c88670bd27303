#pragma once

// Files and folders on the OS (listing and lookup without regard to case are
// in FolderListing.h). Paths are UTF-16 and may be relative to the current
// folder. Nothing here throws: failures give false, std::nullopt or an
// OsResult carrying the errno.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/files/FolderListing.h"
#include "platform/files/OsResult.h"
#include "platform/text/CString.h"

namespace platform {

// Existence follows symbolic links; a "file" is anything but a folder.
bool PathExists(std::u16string_view path);
bool IsExistingFile(std::u16string_view path);
bool IsExistingFolder(std::u16string_view path);

// Size of a file in bytes; nullopt for a folder or a missing path.
std::optional<int64_t> FileSize(std::u16string_view path);

// The read-only attribute is the owner's write permission, so the answer does
// not depend on who runs the program (root may write anything).
bool IsReadOnly(std::u16string_view path);
OsResult SetReadOnly(std::u16string_view path, bool readOnly);

OsResult RemoveFile(std::u16string_view path);

// Renames or moves a file or folder. An existing target is never replaced
// (EEXIST). A file moved to another file system is copied, keeping its times
// and permissions, and then removed.
OsResult RenameFile(std::u16string_view from, std::u16string_view to);

struct CopyOptions {
    bool overwrite = false;             // else an existing target fails with EEXIST
    bool keepModificationTime = false;  // else the copy is dated now
};
// Copies a file's bytes and permissions. A read-only target is not
// overwritten (EACCES), nor is the source itself (EINVAL); a copy that fails
// part way leaves no target behind.
OsResult CopyFileTo(std::u16string_view source, std::u16string_view target, CopyOptions options = {});

// Creates the folder and every missing parent; an existing folder is success.
OsResult CreateFolders(std::u16string_view path);

// Whether a new file can be made in the folder now, found by making one
// and removing it: permission bits alone miss a read-only file system, and
// root's way past them.
OsResult ProbeFileCreation(std::u16string_view folder);

// Times in seconds since 1970-01-01 UTC.
struct FileTimes {
    int64_t modified = 0;
    int64_t accessed = 0;
    int64_t changed = 0;             // status change
    std::optional<int64_t> created;  // when the file system records it
};
std::optional<FileTimes> GetFileTimes(std::u16string_view path);
OsResult SetModificationTime(std::u16string_view path, int64_t seconds);

// Broken-down local time of a time in seconds since 1970-01-01 UTC.
std::optional<std::tm> ToLocalTime(int64_t seconds);

std::optional<CString> CurrentFolder();
OsResult SetCurrentFolder(std::u16string_view path);

}  // namespace platform
