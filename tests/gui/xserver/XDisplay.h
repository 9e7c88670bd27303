#pragma once

// The window tests' real X display: an X server (Xvfb) on a free display
// number with a window manager (openbox), started for the test program when
// TORVANIS_GUI_X is set, and input sent through the server (XTest) as a
// person's mouse and keyboard send it. The Qt application then runs on the
// xcb platform over that display; without it the tests stay offscreen.

#include <QPoint>

class QWidget;

namespace guitest {

// True when TORVANIS_GUI_X asks for the real display.
bool XDisplayWanted();
// Starts the X server and the window manager and points DISPLAY at them;
// false (with the reason on the error stream) when either did not start.
bool StartXDisplay();
// Ends the window manager and the X server this process started.
void StopXDisplay();
// The Qt application runs on the display StartXDisplay started.
bool OnXDisplay();

// Input through the X server. Points are in `widget`'s coordinates; the
// server delivers the events to whatever window lies under the pointer,
// as it would a person's.
class XInput {
public:
    // The pointer moves to `point` in a few steps, as a hand moves it.
    static void MoveTo(QWidget& widget, QPoint point);
    static void Press(int button = 1);
    static void Release(int button = 1);
    static void Click(int button = 1);
    // A key by its X keysym name ("Return", "F10", "Escape"), or held
    // down and let go (a modifier held over a click).
    static void Key(const char* keysym);
    static void KeyDown(const char* keysym);
    static void KeyUp(const char* keysym);
    // Waits until the server has handled every request sent so far.
    static void Sync();
};

}  // namespace guitest
