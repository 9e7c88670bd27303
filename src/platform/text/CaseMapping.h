#pragma once

// Upper and lower case of UTF-16 text over the whole Basic Multilingual Plane,
// one code unit to one code unit (no expansions such as German sharp s).

#include <string>
#include <string_view>

namespace platform {

char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);
std::u16string ToUpper(std::u16string_view text);
std::u16string ToLower(std::u16string_view text);

// The form two characters share when they differ only in case: the lower case
// of the upper case, so that sigma and final sigma, or 'k' and the Kelvin
// sign, fold together.
char16_t FoldCase(char16_t c);

}  // namespace platform
