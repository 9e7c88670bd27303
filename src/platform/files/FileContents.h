#pragma once

// Whole-file reads and atomic whole-file writes.

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/OsResult.h"

namespace platform {

// The bytes of a file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(std::u16string_view path);

// Who may read a file the program makes: everyone the user's umask lets in,
// or its owner alone (a file that holds a secret).
enum class NewFileAccess { Shared, Private };

// Writes a temporary file in the target's folder, flushes it to the disk and
// renames it over the target, so that readers see the old or the new
// contents and never a part. No temporary file remains after a failure. The
// target keeps its permissions, and a symbolic link stays a link to the file
// it names, which is the file replaced; a new file gets `access`.
OsResult WriteFileAtomically(std::u16string_view path, std::string_view bytes,
                             NewFileAccess access = NewFileAccess::Shared);

// Writes every byte, retrying interrupted and short writes.
OsResult WriteAll(int fd, std::string_view bytes);

}  // namespace platform
