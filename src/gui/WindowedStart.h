#pragma once

// The windowed program: the main window's life from a started application
// to the user closing it.

class CDravikApp;

namespace gui {

class QtUiHost;

// Shows the main window of the started application and runs the event loop
// until the user closes it (the frame writes its settings back). Returns
// the loop's exit code; what the program threw inside an event handler is
// thrown again.
int RunMainWindow(CDravikApp& app, QtUiHost& host);

}  // namespace gui
