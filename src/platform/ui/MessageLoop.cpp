/*
 * Delivers posted messages and timer ticks to windows looked up by handle, on one of two clocks.
 * In Steady mode time passes by itself and PumpMessages fires what is due; in Manual mode time
 * moves only through Advance, which fires timers on the way. Both run posted messages before
 * timers and again afterwards. Handlers may post messages and set or kill timers while the loop
 * runs, so the code avoids holding on to a timer across a handler call.
 */
#include "platform/ui/MessageLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/ui/CWnd.h"
#include "platform/ui/Messages.h"

namespace platform {
namespace {

// A handler that keeps posting to itself must not hold the loop forever.
constexpr std::size_t kMaxMessagesPerPump = 100000;
constexpr UINT kFirstRegisteredMessage = 0xC000;

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

MessageLoop::MessageLoop(ClockMode mode) : mode_(mode)
{
    if (mode_ == ClockMode::Steady)
        steadyStart_ = SteadyMilliseconds();
}

std::uint64_t MessageLoop::Now() const
{
    if (mode_ == ClockMode::Manual)
        return manualNow_;
    return static_cast<std::uint64_t>(SteadyMilliseconds() - steadyStart_);
}

void MessageLoop::Advance(std::uint64_t milliseconds)
{
    if (mode_ == ClockMode::Steady) {
        // Moving the start back makes Now() jump ahead. Nothing fires here; timers that became due
        // wait for the next PumpMessages.
        steadyStart_ -= static_cast<std::int64_t>(milliseconds);
        return;
    }
    // Steps through the due times instead of jumping to the target, so each handler sees the time
    // its timer was due. With a 30 ms timer set at 0, advancing by 100 fires it at 30, 60 and 90,
    // then leaves the clock at 100.
    const std::uint64_t target = manualNow_ + milliseconds;
    RunPosted();
    while (Timer* timer = NextDueTimer(target)) {
        // A timer may already be overdue; the maximum keeps the clock from going back to its due
        // time.
        manualNow_ = std::max(manualNow_, timer->due);
        Fire(*timer);
        RunPosted();
    }
    manualNow_ = target;
}

void MessageLoop::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    posted_.push_back({hwnd, message, wParam, lParam});
}

bool MessageLoop::PumpMessages()
{
    bool ran = RunPosted();
    // Each timer due now fires once; one that is re-armed by its handler
    // waits for the next pump.
    const std::uint64_t now = Now();
    // Collects keys, not pointers, because a handler may add or remove timers and so move the
    // elements of timers_.
    std::vector<std::pair<HWND, UINT_PTR>> due;
    for (const Timer& t : timers_) {
        if (t.due <= now)
            due.emplace_back(t.hwnd, t.id);
    }
    for (const auto& entry : due) {
        // Looked up again just before firing. The due time is tested too, so a timer that an
        // earlier handler set anew is left for later.
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return t.hwnd == entry.first && t.id == entry.second && t.due <= now;
        });
        if (it == timers_.end())
            continue;  // killed by an earlier handler
        Fire(*it);
        ran = true;
    }
    // RunPosted stands first so that it runs even when ran is already true; messages posted by the
    // timer handlers are thus handled in this pump.
    return RunPosted() || ran;
}

bool MessageLoop::RunPosted()
{
    std::size_t count = 0;
    // Messages beyond the limit stay queued for the next call.
    while (!posted_.empty() && count < kMaxMessagesPerPump) {
        const MSG msg = posted_.front();
        // Removed before dispatch, so a handler that pumps messages itself doesn't meet the same
        // message again.
        posted_.pop_front();
        Dispatch(msg);
        ++count;
    }
    return count > 0;
}

MessageLoop::Timer* MessageLoop::NextDueTimer(std::uint64_t limit)
{
    Timer* best = nullptr;
    for (Timer& t : timers_) {
        if (t.due > limit)
            continue;
        // With equal due times the timer set first wins, by its order number.
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order))
            best = &t;
    }
    return best;
}

void MessageLoop::Fire(Timer& timer)
{
    // Re-arm before the handler runs, so the handler may kill or reset it.
    const HWND hwnd = timer.hwnd;
    // The handler may change timers_ and leave the reference dangling, so only these copies are
    // used once it can run.
    const UINT_PTR id = timer.id;
    // In Steady mode the next tick is at least a full interval from now, so missed ticks are
    // dropped: interval 10, due at 100, fired at 135 gives 145. In Manual mode Advance keeps the
    // fixed rhythm, since the clock stands at the due time and the next one is due + interval.
    timer.due = std::max(timer.due + timer.interval, Now() + (mode_ == ClockMode::Steady ? timer.interval : 0));
    if (CWnd* window = Find(hwnd))
        window->SendMessage(WM_TIMER, id, 0);
    else
        KillTimer(hwnd, id);
}

void MessageLoop::Dispatch(const MSG& msg)
{
    // A message may outlive its window; once the handle is unregistered, the message is dropped.
    CWnd* window = Find(msg.hwnd);
    if (!window)
        return;
    MSG copy = msg;
    // The window and its parents see the message first, as the framework's
    // pre-translation walks up to the top-level window.
    for (CWnd* w = window; w; w = w->GetParent()) {
        if (w->PreTranslateMessage(copy))
            return;
    }
    window->SendMessage(copy.message, copy.wParam, copy.lParam);
}

void MessageLoop::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse)
{
    // At least 1 ms: with an interval of 0 the due time would not move on, and the loop in Advance
    // would not end.
    const std::uint64_t interval = std::max<UINT>(elapse, 1);
    for (Timer& t : timers_) {
        // A window has one timer per id, so setting it again restarts it with the new interval and
        // a new place among equal due times.
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = Now() + interval;
            t.order = ++timerOrder_;
            return;
        }
    }
    timers_.push_back({hwnd, id, interval, Now() + interval, ++timerOrder_});
}

bool MessageLoop::KillTimer(HWND hwnd, UINT_PTR id)
{
    const auto before = timers_.size();
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return timers_.size() != before;
}

void MessageLoop::KillTimersOf(HWND hwnd)
{
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

bool MessageLoop::HasTimer(HWND hwnd, UINT_PTR id) const
{
    return std::any_of(timers_.begin(), timers_.end(),
        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

// The time is on the scale of Now() and may already lie in the past if the timer is overdue.
std::optional<std::uint64_t> MessageLoop::NextTimerDue() const
{
    if (timers_.empty())
        return std::nullopt;
    return std::min_element(timers_.begin(), timers_.end(),
                            [](const Timer& a, const Timer& b) { return a.due < b.due; })->due;
}

HWND MessageLoop::Register(CWnd& window)
{
    // Handles count upward, so a message still queued for a closed window doesn't reach one
    // registered later.
    const HWND hwnd = nextHandle_++;
    windows_[hwnd] = &window;
    return hwnd;
}

void MessageLoop::Unregister(HWND hwnd)
{
    windows_.erase(hwnd);
    // Only timers are removed here; messages already posted stay queued until Dispatch drops them.
    KillTimersOf(hwnd);
}

CWnd* MessageLoop::Find(HWND hwnd) const
{
    const auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

std::vector<CWnd*> MessageLoop::Windows() const
{
    std::vector<CWnd*> result;
    for (const auto& [hwnd, window] : windows_)
        result.push_back(window);
    return result;
}

UINT MessageLoop::RegisterWindowMessage(const CString& name)
{
    // A known name keeps its number, as try_emplace leaves an existing entry alone. New names are
    // numbered by the map's size before insertion: the first gets 0xC000, the second 0xC001. This
    // stays unique as long as no entry is removed.
    const auto [it, added] = registeredMessages_.try_emplace(
        name, kFirstRegisteredMessage + static_cast<UINT>(registeredMessages_.size()));
    return it->second;
}

}  // namespace platform
