#pragma once

// The message queue, the timers and the clock of one UI session. Windows are
// known by handle, so a posted message or a timer of a window that has been
// destroyed is dropped. With the manual clock nothing happens by itself: a
// test advances the clock and the timers due on the way fire in order.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CWnd;

namespace platform {

enum class ClockMode { Manual, Steady };

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class MessageLoop {
public:
    explicit MessageLoop(ClockMode mode);

    // Milliseconds since the loop started.
    std::uint64_t Now() const;
    // Moves the clock on. A manual clock fires every timer that falls due on
    // the way (earliest first; timers due together in the order SetTimer was
    // called for them) and runs the messages posted meanwhile; a steady
    // clock jumps, and what fell due fires at the next pump, once.
    void Advance(std::uint64_t milliseconds);

    void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the posted messages and the timers due now. True when anything ran.
    // Idle-time command updates are the window host's: it brings every shown
    // window up to date after each pump.
    bool PumpMessages();
    std::size_t PostedCount() const { return posted_.size(); }

    // Setting a timer again restarts it with the new interval.
    void SetTimer(HWND hwnd, UINT_PTR id, UINT elapse);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    void KillTimersOf(HWND hwnd);
    bool HasTimer(HWND hwnd, UINT_PTR id) const;
    // When the earliest timer falls due on the loop's clock; none without timers.
    std::optional<std::uint64_t> NextTimerDue() const;

    HWND Register(CWnd& window);
    void Unregister(HWND hwnd);
    CWnd* Find(HWND hwnd) const;
    std::vector<CWnd*> Windows() const;

    // The same name gives the same number for the life of the loop.
    UINT RegisterWindowMessage(const CString& name);

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        std::uint64_t interval;
        std::uint64_t due;
        std::uint64_t order;
    };

    bool RunPosted();
    Timer* NextDueTimer(std::uint64_t limit);
    void Fire(Timer& timer);
    void Dispatch(const MSG& msg);

    ClockMode mode_;
    std::uint64_t manualNow_ = 0;
    std::int64_t steadyStart_ = 0;
    std::deque<MSG> posted_;
    std::vector<Timer> timers_;
    std::uint64_t timerOrder_ = 0;
    std::map<HWND, CWnd*> windows_;
    HWND nextHandle_ = 1;
    std::map<CString, UINT> registeredMessages_;
};

}  // namespace platform
