#pragma once

// The folder an output file is written into, made when it is missing.

#include <functional>
#include <string_view>

#include "platform/text/CString.h"

// False at once for a relative path; otherwise creates the missing folders
// of the path's folder part, and on failure hands message 10064 to
// `reportRunError`.
bool EnsureOutputFolder(std::u16string_view path, const std::function<void(const CString&)>& reportRunError);

// Before a run composes anything: the folder of the output file is made
// when missing and must take a new file. False when it cannot, after
// `reportRunError` was handed the reason (message 10064, and what the
// system said). A name whose folder comes from data fields is known only
// record by record and passes.
bool OutputFolderTakesFiles(std::u16string_view path, const std::function<void(const CString&)>& reportRunError);
