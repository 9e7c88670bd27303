#pragma once

// The entry points of the window library (libtorvanis-window.so), which the
// program loads when it shows its windows and looks up by these names. The
// library takes the engine from the program that loads it.

#include <functional>
#include <memory>

class CDravikApp;

namespace platform {
class PagePrinter;
}

namespace gui {

struct WindowedRun {
    // Sets the application up before it starts.
    std::function<void(CDravikApp&)> configure;
    // The program's status when its start ended it (a print command line).
    std::function<int(const CDravikApp&)> endedAtStartUp;
};

// The program with its windows, until the user closes the main window.
using RunWindowedEntry = int (*)(int& argc, char** argv, const WindowedRun& run);
inline constexpr char kRunWindowedEntry[] = "TorvanisRunWindowed";

// Qt's offscreen platform and a printer that hands each job to the default
// printer queue as a PDF: a print command line without a display. The
// platform lives as long as the printer.
using StartOffscreenPrinterEntry = std::unique_ptr<platform::PagePrinter> (*)(int& argc, char** argv);
inline constexpr char kStartOffscreenPrinterEntry[] = "TorvanisStartOffscreenPrinter";

}  // namespace gui
