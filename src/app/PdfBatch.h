#pragma once

// The Welcome Menu's Create PDF batch for one job or form file: opened
// through the frame, its PDF created with the saved settings, closed, and
// again while the run asks for another pass.

#include <optional>

#include "platform/text/CString.h"

class CMainFrame;

// What the batch of one file did.
struct PdfBatchResult {
    // The output file the run wrote, or nothing when the file did not open
    // or no PDF was written under the output name; a file an earlier run
    // left there does not count.
    std::optional<CString> pdf;
    // Why no PDF was written, where the batch itself found it (the runs
    // report theirs in boxes and in the run log).
    CString failure;
    // The run log of every pass ("Page#:… Data#:…" and the message), and
    // the errors the runs counted.
    CStringArray runErrors;
    int runErrorCount = 0;
};

PdfBatchResult CreatePdfOfFile(CMainFrame& frame, const CString& path);
