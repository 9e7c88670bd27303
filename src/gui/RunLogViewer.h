#pragma once

class CMainFrame;

namespace gui {

// While the window lives, a run that logged errors ends by showing them in
// the text viewer; the error file is written as well.
void ShowRunLogsInWindow(CMainFrame& frame);
void StopShowingRunLogs(CMainFrame& frame);

}  // namespace gui
