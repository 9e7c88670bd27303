#pragma once

// The Welcome Menu's Create PDF batch for one job or form file: opened
// through the frame, its PDF created with the saved settings, closed, and
// again while the run asks for another pass.

#include <optional>

#include "platform/text/CString.h"

class CMainFrame;

// The output file the run wrote, or nothing when the file did not open or
// no PDF was written under the output name (the run reported why); a file
// an earlier run left there does not count.
std::optional<CString> CreatePdfOfFile(CMainFrame& frame, const CString& path);
