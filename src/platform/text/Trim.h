#pragma once

// Removing white space, or a chosen set of characters, from the ends of text.

#include <string>
#include <string_view>

namespace platform {

// Space, tab, LF, VT, FF, CR and no-break space.
constexpr std::u16string_view kWhiteSpace = u" \t\n\v\f\r\u00A0";

std::u16string TrimLeft(std::u16string_view text, std::u16string_view characters = kWhiteSpace);
std::u16string TrimRight(std::u16string_view text, std::u16string_view characters = kWhiteSpace);
std::u16string Trim(std::u16string_view text, std::u16string_view characters = kWhiteSpace);

}  // namespace platform
