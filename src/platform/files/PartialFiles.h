#pragma once

// A file written under a name of its own process first and moved over its
// real name when complete: two processes writing one output never mix their
// bytes, a killed writer never leaves a part under the real name, and what
// a dead process left behind is cleared by the next writer.

#include <string_view>

#include "platform/files/OsResult.h"
#include "platform/text/CString.h"

namespace platform {

// "<path>.<process id>.partial".
CString PartialFileName(std::u16string_view path);

// Removes the partial files of `path` whose process has ended (and those of
// the older form "<path>.partial"); those of running processes stay.
void RemoveStalePartialFiles(std::u16string_view path);

// Flushes `partial` to the disk, renames it over `path` and flushes the
// folder, so that the complete file is under its name once this returns;
// a failure leaves `partial` where it was.
OsResult MovePartialFileIntoPlace(std::u16string_view partial, std::u16string_view path);

}  // namespace platform
