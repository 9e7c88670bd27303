#pragma once

// The folder an output file is written into, made when it is missing.

#include <functional>
#include <string_view>

#include "platform/text/CString.h"

// False at once for a relative path; otherwise creates the missing folders
// of the path's folder part, and on failure hands message 10064 to
// `reportRunError`.
bool EnsureOutputFolder(std::u16string_view path, const std::function<void(const CString&)>& reportRunError);
