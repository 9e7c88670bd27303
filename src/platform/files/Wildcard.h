#pragma once

// Matching of file names against wildcard patterns the way the Windows file
// system does it: '*' any run of characters, '?' one character, letters
// without regard to case. A pattern ending in ".*" also takes a name without
// that dot, so "*.*" matches every name and "a?c.*" matches "abc".

#include <string_view>

namespace platform {

bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

}  // namespace platform
