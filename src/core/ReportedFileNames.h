#pragma once

// The list of file names a document has already reported, so that each
// missing file is reported once.

#include <string_view>

#include "platform/text/CString.h"

// True when the file-name part of the path is in the list (without regard
// to case); otherwise appends it and gives false. A sheet drawn away from
// the run keeps the addition until the run takes it.
bool AddFileNameOnce(CStringArray& names, std::u16string_view path);
