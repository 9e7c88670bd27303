#pragma once

// Starting a PDF viewer on the file a run has just written. The viewer comes
// from the user's own settings (or is the desktop's opener), never from a
// document; it gets the file as one argument of its own, without a shell.

#include <functional>
#include <string_view>

#include "platform/text/CString.h"

struct PdfViewerCommand {
    CString program;  // a path, or a name searched along PATH
    CString argv0;    // what the viewer sees as its own name
};

// The desktop's opener for the file's type.
PdfViewerCommand DesktopPdfViewer();

// True when the viewer was started; the run does not wait for it. A missing
// file goes to `reportRunError` (17058) and sets `stopRun`; a viewer that
// cannot be started is shown in a box (15201). An empty command starts
// nothing (the user was told no viewer is known).
bool ViewResultPdf(std::u16string_view pdfPath, const PdfViewerCommand& viewer,
                   const std::function<void(const CString&)>& reportRunError, bool& stopRun);
