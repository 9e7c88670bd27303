#pragma once

// The windows, message loop and host of the running program (or of a test).
// Creating a session makes it the current one of the thread until it is
// destroyed; window code reaches its loop and host through it. Windows still
// alive when the session ends are detached from it.

#include "platform/gdi/Geometry.h"
#include "platform/ui/MessageLoop.h"

class CCmdTarget;
class CWnd;

namespace platform {

class UiHost;

class UiSession {
public:
    explicit UiSession(UiHost& host, ClockMode clock = ClockMode::Manual);
    ~UiSession();
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;

    // The current session; throws std::logic_error when there is none.
    static UiSession& Current();
    static UiSession* CurrentOrNull();

    UiHost& Host() { return host_; }
    MessageLoop& Loop() { return loop_; }

    HWND Focus() const { return focus_; }
    void SetFocusHandle(HWND hwnd) { focus_ = hwnd; }
    // The window that gets every mouse message wherever the pointer is (0: none).
    HWND Capture() const { return capture_; }
    void SetCaptureHandle(HWND hwnd) { capture_ = hwnd; }
    // The pointer: the cursor the program set (a resource id) and where the
    // host last saw it, in screen pixels.
    UINT_PTR Cursor() const { return cursor_; }
    void SetCursorId(UINT_PTR cursor) { cursor_ = cursor; }
    POINT PointerPos() const { return pointer_; }
    void SetPointerPos(POINT at) { pointer_ = at; }

    // The end of the command routing order, and the program's main window.
    CCmdTarget* Application() const { return application_; }
    void SetApplication(CCmdTarget* application) { application_ = application; }
    CWnd* MainWindow() const { return mainWindow_; }
    void SetMainWindow(CWnd* window) { mainWindow_ = window; }

private:
    UiHost& host_;
    MessageLoop loop_;
    HWND focus_ = 0;
    HWND capture_ = 0;
    UINT_PTR cursor_ = 0;
    POINT pointer_{};
    CCmdTarget* application_ = nullptr;
    CWnd* mainWindow_ = nullptr;
    UiSession* previous_;
};

}  // namespace platform
