#pragma once

// Shows an error listing of the user folder in "View Form": the name part of
// `file` ("DTD.ERR" when empty) with the extension ".ERR". Nothing happens in
// a batch run or when the listing does not exist. `mode` and `caption` are
// the viewer's (0 form errors, 2 resource-set errors with its name).

#include <cstdint>

#include "platform/text/CString.h"

void ShowErrorLogFile(const CString& file, int32_t mode, const CString& caption);
