#pragma once

// The extraction separator of a field row (16 bytes of 8-bit text) as the
// user types and sees it: "\T" or "/T" a tab, "\N" a line feed, "\R" a
// carriage return, "\F" a form feed, "\digits" the character of that code.

#include <string>
#include <string_view>

#include "platform/text/CString.h"

// One printable character as itself, one control character as "\" and its
// decimal code, anything else as stored (at most 15 characters).
CString FormatSeparatorText(std::string_view stored);
// An empty text stores ","; an escape its character; any other text as typed.
std::string ParseSeparatorText(std::u16string_view typed);
