#pragma once

// The SHA-1 digest of a file as 40 lower-case hexadecimal digits, used to
// recognise files by content. An unreadable file has no digest (rather than
// forty zeros, which would make any two unreadable files match).

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

std::optional<CString> FileSha1Hex(std::u16string_view path);
