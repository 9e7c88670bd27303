// Xlib stays in this folder alone: its macros (None, Bool, Status, KeyPress)
// would reach every file of a unity batch after it.
#include "XDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace guitest {
namespace {

// Zero stands for no process: XDisplayEnd skips it, and puts it back once the process has ended.
pid_t g_xDisplayServer = 0;
pid_t g_xDisplayManager = 0;
// The test's own connection to the server, apart from the one Qt opens; OnXDisplay goes by it
// alone.
Display* g_xDisplayInput = nullptr;
std::filesystem::path g_xDisplayHome;

// Returns in the parent only, with the child's pid, or -1 when the fork fails. The child becomes
// the program or exits with 127. `keepFd` is inherited through exec; it matters here only if it is
// standard output itself, which is then not redirected.
pid_t XDisplaySpawn(const std::vector<std::string>& arguments, int keepFd)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Quiet: the server and the manager talk on the error stream.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        if (keepFd != STDOUT_FILENO)
            ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    ::setpgid(0, 0);
    // A test program that dies takes its server with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// The display number the server writes to its -displayfd once it listens.
std::string XDisplayReadNumber(int fd)
{
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        // A timeout or an interrupted poll only leads back to the check of the deadline.
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        // End of file before any digit leaves the number empty, which the caller takes as a failed
        // start.
        if (got <= 0 || c == '\n')
            break;
        number += c;
    }
    return number;
}

// The window manager names its check window on the root once it manages.
bool XDisplayManagerReady(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    // A property that does not exist also gives Success, but with a count of 0, so both are
    // tested.
    const bool ready = status == Success && count == 1;
    if (data)
        XFree(data);
    return ready;
}

// Asks with SIGTERM, waits up to 50 times 100 ms (5 s), then kills. Clearing `pid` makes a second
// call do nothing.
void XDisplayEnd(pid_t& pid)
{
    // A failed fork leaves -1, and kill would take 0 or -1 as a whole group of processes.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // If the loop has already reaped the child, this call gives -1 rather than 0, and no SIGKILL
    // is sent.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    pid = 0;
}

}  // namespace

bool XDisplayWanted()
{
    const char* wanted = std::getenv("TORVANIS_GUI_X");
    return wanted && *wanted && std::strcmp(wanted, "0") != 0;
}

// Must run before the QApplication is made, which reads DISPLAY and QT_QPA_PLATFORM as it starts.
// The platform is set last, so a failed start leaves it as it was. Once the server is spawned,
// each failure goes through StopXDisplay.
bool StartXDisplay()
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    // With -displayfd the server picks a free display number itself, and -noreset keeps it from
    // resetting when its last client leaves.
    g_xDisplayServer = XDisplaySpawn({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1600x1000x24",
                                      "-nolisten", "tcp", "-noreset"},
                                     pipe[1]);
    ::close(pipe[1]);
    // The parent's write end is closed by now, so a server that dies gives end of file here
    // instead of a wait of 60 seconds.
    const std::string number = XDisplayReadNumber(pipe[0]);
    ::close(pipe[0]);
    if (number.empty()) {
        std::fprintf(stderr, "The X server (Xvfb) did not start.\n");
        StopXDisplay();
        return false;
    }
    const std::string name = ":" + number;
    ::setenv("DISPLAY", name.c_str(), 1);
    g_xDisplayInput = XOpenDisplay(name.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    if (!g_xDisplayInput || !XTestQueryExtension(g_xDisplayInput, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "The X server on %s takes no XTest input.\n", name.c_str());
        StopXDisplay();
        return false;
    }
    // The manager keeps its files in a home of its own.
    g_xDisplayHome = std::filesystem::temp_directory_path() / ("torvanis-x-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_xDisplayHome);
    // Forked here rather than through XDisplaySpawn because the child changes its environment
    // first; the test program's own HOME stays as it is.
    const pid_t manager = ::fork();
    if (manager == 0) {
        ::setenv("HOME", g_xDisplayHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (g_xDisplayHome / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (g_xDisplayHome / "cache").c_str(), 1);
        ::unsetenv("SESSION_MANAGER");
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Stored before the wait, so that StopXDisplay can end a manager that never gets ready.
    g_xDisplayManager = manager;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!XDisplayManagerReady(g_xDisplayInput)) {
        int status = 0;
        // A nonzero result means the manager has already exited, so there is no point in waiting
        // out the deadline.
        if (std::chrono::steady_clock::now() > end || ::waitpid(manager, &status, WNOHANG) != 0) {
            std::fprintf(stderr, "The window manager (openbox) did not start on %s.\n", name.c_str());
            StopXDisplay();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

// Also clears up after a partial start, as whatever was not set is skipped. The connection closes
// before the server ends, since Xlib by default exits the program when a connection in use breaks.
void StopXDisplay()
{
    if (g_xDisplayInput) {
        XCloseDisplay(g_xDisplayInput);
        g_xDisplayInput = nullptr;
    }
    // The manager is a client of the server, so it goes first.
    XDisplayEnd(g_xDisplayManager);
    XDisplayEnd(g_xDisplayServer);
    if (!g_xDisplayHome.empty()) {
        std::error_code ignored;
        // With an error code, a folder that cannot be removed raises no exception.
        std::filesystem::remove_all(g_xDisplayHome, ignored);
        g_xDisplayHome.clear();
    }
}

bool OnXDisplay()
{
    return g_xDisplayInput != nullptr;
}

// Starts from where the server says the pointer is and goes to `point`, given in the widget's own
// coordinates, in even steps, so that the windows on the way see it pass.
void XInput::MoveTo(QWidget& widget, QPoint point)
{
    if (!g_xDisplayInput)
        return;
    const QPoint to = widget.mapToGlobal(point);
    Window root = 0, child = 0;
    int fromX = 0, fromY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(g_xDisplayInput, DefaultRootWindow(g_xDisplayInput), &root, &child, &fromX, &fromY, &x, &y, &mask);
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly: from 0 to 100 the steps
        // are 16, 33, 50, 66, 83, 100. Screen -1 means the one the pointer is on.
        XTestFakeMotionEvent(g_xDisplayInput, -1, fromX + (to.x() - fromX) * i / kSteps,
                             fromY + (to.y() - fromY) * i / kSteps, CurrentTime);
        XFlush(g_xDisplayInput);
    }
    Sync();
}

// Buttons are numbered as X does: 1 left, 2 middle, 3 right. The button stays down until Release,
// which is how a drag is made.
void XInput::Press(int button)
{
    if (!g_xDisplayInput)
        return;
    XTestFakeButtonEvent(g_xDisplayInput, static_cast<unsigned>(button), True, CurrentTime);
    Sync();
}

void XInput::Release(int button)
{
    if (!g_xDisplayInput)
        return;
    XTestFakeButtonEvent(g_xDisplayInput, static_cast<unsigned>(button), False, CurrentTime);
    Sync();
}

void XInput::Click(int button)
{
    Press(button);
    Release(button);
}

void XInput::Key(const char* keysym)
{
    KeyDown(keysym);
    KeyUp(keysym);
}

// Takes an X keysym name such as "Escape" or "x". Only the key's code is sent, without modifiers,
// so "A" alone types a small a unless Shift is held down.
void XInput::KeyDown(const char* keysym)
{
    if (!g_xDisplayInput)
        return;
    XTestFakeKeyEvent(g_xDisplayInput, XKeysymToKeycode(g_xDisplayInput, XStringToKeysym(keysym)), True, CurrentTime);
    Sync();
}

void XInput::KeyUp(const char* keysym)
{
    if (!g_xDisplayInput)
        return;
    XTestFakeKeyEvent(g_xDisplayInput, XKeysymToKeycode(g_xDisplayInput, XStringToKeysym(keysym)), False, CurrentTime);
    Sync();
}

// Returns once the server has handled the requests, not once the program has handled the resulting
// events; tests still have to wait for the effect. False keeps events already queued.
void XInput::Sync()
{
    if (g_xDisplayInput)
        XSync(g_xDisplayInput, False);
}

}  // namespace guitest
