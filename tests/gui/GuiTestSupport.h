#pragma once

// The Qt application of the gui tests (offscreen platform), and steps that
// act on a window once it shows: modal UI runs a nested event loop, so a
// test schedules its simulated input before it opens the dialog.

#include <functional>

#include <QString>
#include <QWidget>

namespace guitest {

// Runs `step` on the first visible top-level widget named `name` once it
// shows (within a few seconds; otherwise the test fails and the open UI is
// closed so that the test ends).
void WhenShown(const QString& name, std::function<void(QWidget&)> step);

// Ends whatever modal UI is open, so that a test whose script failed finishes.
void CloseOpenUi();

// The child of `parent` named `name`; nullptr (and a failed test) when there is none.
QWidget* Child(QWidget& parent, const QString& name);
template <class T>
T* ChildAs(QWidget& parent, const QString& name)
{
    return qobject_cast<T*>(Child(parent, name));
}
// Simulated input on the child named `name`: a left click, or typing that
// replaces the text of a line edit.
void ClickOn(QWidget& parent, const QString& name);
void TypeInto(QWidget& parent, const QString& name, const QString& text);
// "control-<id>".
QString ControlName(unsigned id);

// Lets what the last input started run to its end: queued events, the
// program's posted messages and every timer of its own that falls due within
// `milliseconds`, with the windows brought up to date (once the wait is as
// long as the host's idle refresh period). Returns as soon as nothing else
// would run in that time, and after `milliseconds` at most.
void Settle(int milliseconds = 30);
// Nothing of the program's would run within `milliseconds`: no message
// posted, no timer of its own falling due, no Qt event left queued.
bool ProgramIdleFor(int milliseconds);
// Lets `milliseconds` pass on the clock with events running, for what the
// program measures by the clock rather than by a timer.
void LetTimePass(int milliseconds);
// Lets events run until `condition` holds (a few seconds at most); false
// when it never did. A busy machine can take longer than any fixed wait.
bool SettleUntil(const std::function<bool()>& condition);
// The same with a patience of `patienceMilliseconds`; `condition` is asked
// again after every event.
bool WaitUntil(const std::function<bool()>& condition, int patienceMilliseconds);
// As SettleUntil, for what one of the program's timers brings (the Welcome
// Menu comes with the deferred work): whenever the program has nothing to do
// before its next timer, its clock moves on to that timer rather than the
// test sleeping, by `skipMilliseconds` in all at most.
bool WaitPassingIdleTime(const std::function<bool()>& condition, int skipMilliseconds = 5000);

}  // namespace guitest
