#pragma once

#include <string_view>

namespace platform {

// True for a relative name that stays inside the folder it is extracted to:
// not empty, no leading '/' or '\', no drive letter, no ".." part, no NUL.
// Both '/' and '\' count as separators, since archives made on Windows use
// either.
bool IsSafeEntryName(std::string_view name);

}  // namespace platform
