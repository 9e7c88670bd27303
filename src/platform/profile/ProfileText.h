#pragma once

// The settings file's text: UTF-8 lines, "[section]" starting a section and
// "name=value" lines with a type tag so that every value reads back exactly:
//
//   [Version 2.0]
//   Recent File List Size=i:8
//   Design Font=s:"Arial"
//   BarSettings=b:0A1B00FF
//
// Strings are quoted; '\' escapes a backslash (\\), CR (\r), LF (\n), tab
// (\t), other control characters (\xHH) and unpaired surrogates (\uHHHH).
// Names use the same escapes and also escape '=', '[', ']' and blanks at
// their ends. Reading is tolerant: a line that does not parse (unknown tag,
// bad number, odd hex, unclosed quote, bad escape) is skipped, and so are the
// entries under a section header that does not parse.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/ProfileData.h"

namespace platform {

ProfileData ParseProfileText(std::string_view utf8);
std::string FormatProfileText(const ProfileData& data);

// A decimal integer with an optional sign (ParseInteger), within 32 bits.
std::optional<int32_t> ParseProfileInt(std::u16string_view text);

}  // namespace platform
