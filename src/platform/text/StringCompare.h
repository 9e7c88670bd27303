#pragma once

// Comparing and searching UTF-16 text without regard to case, over the whole
// Basic Multilingual Plane (see FoldCase).

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// <0, 0 or >0 as `a` sorts before, with or after `b`; characters compare by
// their folded (lower case) values, so '_' sorts before letters.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

// Position of the first match at or after `start`; an empty needle matches at
// `start` when that lies within the text.
std::optional<std::size_t> FindNoCase(std::u16string_view haystack, std::u16string_view needle, std::size_t start = 0);

}  // namespace platform
