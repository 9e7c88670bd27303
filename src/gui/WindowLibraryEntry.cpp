// The window library's entry points (WindowLibrary.h).

#include <QApplication>
#include <QGuiApplication>

#include "app/CDravikApp.h"
#include "gui/QtPagePrinter.h"
#include "gui/QtUiHost.h"
#include "gui/WindowLibrary.h"
#include "gui/WindowedStart.h"
#include "platform/printer/QueuePdfPrinter.h"
#include "platform/ui/UiSession.h"

namespace {

// The default queue's printer, with the offscreen platform it draws on.
class OffscreenQueuePrinter final : public platform::PagePrinter {
public:
    // QGuiApplication keeps a reference to argc, so argc and argv must outlive this object.
    OffscreenQueuePrinter(int& argc, char** argv) : application_(argc, argv) {}
    std::unique_ptr<platform::PrintedDocument> StartDocument(const platform::PrintPaper& paper,
                                                             const std::string& title) override
    {
        return printer_.StartDocument(paper, title);
    }

private:
    // Declared before the printer, so that it is built first and destroyed last.
    QGuiApplication application_;
    platform::QueuePdfPrinter printer_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int TorvanisRunWindowed(int& argc, char** argv,
                                                                          const gui::WindowedRun& run)
{
    // The order of these locals matters: they are destroyed in reverse, so the application goes
    // before the printer, session and host it runs on, and Qt goes last.
    QApplication qtApplication(argc, argv);
    gui::QtUiHost host;
    platform::UiSession session(host, platform::ClockMode::Steady);
    gui::QtPagePrinter printer;
    CDravikApp app;
    run.configure(app);
    // Set after configure, so this printer replaces one set there, and before InitInstance, which
    // may already print.
    app.m_Printer = &printer;
    if (!app.InitInstance())
        return run.endedAtStartUp(app);
    const int code = gui::RunMainWindow(app, host);
    app.ExitInstance();
    return code;
}

extern "C" __attribute__((visibility("default"))) std::unique_ptr<platform::PagePrinter>
TorvanisStartOffscreenPrinter(int& argc, char** argv)
{
    // Qt reads this variable while the application object is constructed, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<OffscreenQueuePrinter>(argc, argv);
}
