#pragma once

// The Welcome Menu's Create PDF batch for one job or form file: opened
// through the frame, its PDF created with the saved settings, closed, and
// again while the run asks for another pass.

#include <optional>

#include "platform/text/CString.h"

class CMainFrame;

// What the batch of one file did.
struct PdfBatchResult {
    // The files the batch's runs wrote, in the order written: one, or the
    // parts of a split run and its whole file; none when the file did not
    // open or nothing was saved (a file an earlier run left does not count).
    CStringArray pdfs;
    // The first of them: the one file of a run that is not split.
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
