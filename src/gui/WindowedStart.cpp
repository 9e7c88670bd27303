#include "gui/WindowedStart.h"

#include <cstdlib>

#include <QApplication>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"

namespace gui {
namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool DisplayAvailable()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int RunMainWindow(CDravikApp& app, QtUiHost& host)
{
    CMainFrame* frame = app.MainFrame();
    if (!frame || !frame->IsWindow())
        return 1;
    MainWindow window(*frame, host);
    window.show();
    QApplication::setQuitOnLastWindowClosed(true);
    const int code = QApplication::exec();
    host.RethrowPending();
    return code;
}

}  // namespace gui
