#pragma once

// Case folding of file names for comparisons that ignore case.
// TODO: switch to platform/text/StringCompare.h once it lands.

#include <string_view>

namespace platform {

char16_t FoldNameChar(char16_t c);
bool NamesEqualNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
