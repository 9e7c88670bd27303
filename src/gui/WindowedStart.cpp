/*
 * Builds the main window over the started application's frame and keeps it for one run of the
 * event loop, or returns 1 when the frame has no window.
 */
#include "gui/WindowedStart.h"

#include <QApplication>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"

namespace gui {

int RunMainWindow(CDravikApp& app, QtUiHost& host)
{
    CMainFrame* frame = app.MainFrame();
    if (!frame || !frame->IsWindow())
        return 1;
    MainWindow window(*frame, host);
    window.show();
    QApplication::setQuitOnLastWindowClosed(true);
    const int code = QApplication::exec();
    // Called only once exec has returned, outside Qt's own event handling.
    host.RethrowPending();
    return code;
}

}  // namespace gui
