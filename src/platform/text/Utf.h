#pragma once

// Conversion between UTF-8 and UTF-16. Ill-formed input never fails: each bad
// sequence becomes U+FFFD, as the system's own converters do.

#include <string>
#include <string_view>

namespace platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform
