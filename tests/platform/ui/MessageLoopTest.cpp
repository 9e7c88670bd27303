/*
 * Checks the message loop's timers, posted messages and clock, using a window that writes what it
 * receives to a shared log. Most tests run on a clock that starts at zero and moves only through
 * Advance, so timer moments can be compared exactly. Posted messages wait until the loop is
 * pumped, while sent ones are handled inside the call. The last parts cover windows that disappear
 * before their messages do, and a window that outlives its session.
 */
#include <string>
#include <vector>

#include "UiTestSession.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Messages.h"

namespace platform {
namespace {

constexpr UINT WM_PICKED = WM_USER + 220;

// Records timers and private messages; may kill or re-arm timers from a handler.
class Probe : public CWnd {
public:
    // The log is held by reference and must outlive the window. The name tells several windows
    // apart in the same log.
    explicit Probe(std::vector<std::string>& log, std::string name = "w") : log_(log), name_(std::move(name)) {}

    static const MessageMap& ClassMessageMap()
    {
        static const MessageMap map = MessageMapOf<Probe>(CWnd::ClassMessageMap())
            .Message(WM_PICKED, &Probe::OnPicked);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    LRESULT OnPicked(WPARAM wParam, LPARAM)
    {
        log_.push_back(name_ + " picked " + std::to_string(wParam));
        // An unusual result, so a caller of SendMessage can see that the handler's own value came
        // back.
        return 7;
    }

    // Zero means that no timer is killed.
    UINT_PTR killOnFire = 0;   // timer to kill when any timer fires
    bool oneShot = false;      // kill-before-work timers

protected:
    // Timers are killed before the entry is written, so the log shows that a handler runs to its
    // end after killing its own timer. The moment comes from the current session's loop, so a
    // session must be alive.
    void OnTimer(UINT_PTR id) override
    {
        if (oneShot)
            KillTimer(id);
        if (killOnFire)
            KillTimer(killOnFire);
        log_.push_back(name_ + " timer " + std::to_string(id) + " at "
            + std::to_string(UiSession::Current().Loop().Now()));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class MessageLoopTest : public UiTest {
protected:
    std::vector<std::string> log;
    // Refers to the loop inside the base fixture's session, which is built before this member and
    // destroyed after it.
    MessageLoop& loop = session.Loop();
};

TEST_F(MessageLoopTest, TimersFireInOrderAsTheClockAdvances)
{
    Probe window(log);
    window.Create(nullptr, 0);
    window.SetTimer(1, 380);
    window.SetTimer(3, 1500);
    window.SetTimer(6, 760);  // due together with timer 1's second tick; set later, fires later
    loop.Advance(379);
    EXPECT_TRUE(log.empty());
    // Moves the clock from 379 to 1900 in one step, yet each tick is logged at its own due moment.
    // Timer 1 still precedes timer 6 at 1520, although it was re-armed later, so ties follow the
    // order in which the timers were set.
    loop.Advance(1521);
    EXPECT_EQ(log, (std::vector<std::string>{"w timer 1 at 380", "w timer 1 at 760", "w timer 6 at 760",
        "w timer 1 at 1140", "w timer 3 at 1500", "w timer 1 at 1520", "w timer 6 at 1520", "w timer 1 at 1900"}));
}

TEST_F(MessageLoopTest, KilledTimersAreSilent)
{
    Probe window(log);
    window.Create(nullptr, 0);
    window.SetTimer(20, 3000);
    window.SetTimer(21, 3000);
    // Both timers are due at 3000. Timer 20 was set first, so its handler removes timer 21 before
    // that one gets its turn.
    window.killOnFire = 21;  // timer 20's handler kills its twin due at the same moment
    loop.Advance(6000);
    EXPECT_EQ(log, (std::vector<std::string>{"w timer 20 at 3000", "w timer 20 at 6000"}));
    log.clear();
    EXPECT_TRUE(window.KillTimer(20));
    // KillTimer reports whether there was a timer to kill; 21 has been gone since 3000.
    EXPECT_FALSE(window.KillTimer(21));
    loop.Advance(10000);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageLoopTest, OneShotTimerKilledByItsHandlerFiresOnce)
{
    Probe window(log);
    // The timer would otherwise repeat each second up to 5000. Killing it in its own handler must
    // also stop it from being re-armed.
    window.oneShot = true;
    window.Create(nullptr, 0);
    window.SetTimer(6, 1000);
    loop.Advance(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"w timer 6 at 1000"}));
}

TEST_F(MessageLoopTest, SettingATimerAgainRestartsIt)
{
    Probe window(log);
    window.Create(nullptr, 0);
    window.SetTimer(20, 3000);
    loop.Advance(2000);
    // The same id replaces the old timer, so the due moment moves from 3000 to 2000 + 3000 = 5000.
    window.SetTimer(20, 3000);  // a keystroke restarts the deferred check
    loop.Advance(2999);
    EXPECT_TRUE(log.empty());
    loop.Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"w timer 20 at 5000"}));
}

TEST_F(MessageLoopTest, NextTimerDueIsTheEarliestTimersMoment)
{
    Probe window(log);
    window.Create(nullptr, 0);
    EXPECT_EQ(loop.NextTimerDue(), std::nullopt);
    window.SetTimer(3, 1500);
    window.SetTimer(1, 380);
    EXPECT_EQ(loop.NextTimerDue(), 380u);
    // The next tick counts from the due moment and not from the clock: 380 + 380 = 760, not 400 +
    // 380 = 780.
    loop.Advance(400);  // timer 1 re-armed for 760
    EXPECT_EQ(loop.NextTimerDue(), 760u);
    window.KillTimer(1);
    EXPECT_EQ(loop.NextTimerDue(), 1500u);
    window.KillTimer(3);
    EXPECT_EQ(loop.NextTimerDue(), std::nullopt);
}

// A wait for a timer's work (a test's) moves a steady clock on instead of sleeping.
TEST(SteadyMessageLoop, AdvancingTheClockBringsTheTimerDueAtOnce)
{
    MessageLoop loop(ClockMode::Steady);
    const std::uint64_t start = loop.Now();
    loop.SetTimer(1, 3, 1500);
    loop.Advance(1500);
    // A steady clock also runs on by itself, so only a lower bound can be checked.
    EXPECT_GE(loop.Now(), start + 1500);
    ASSERT_TRUE(loop.NextTimerDue());
    EXPECT_LE(*loop.NextTimerDue(), loop.Now());
}

TEST_F(MessageLoopTest, PostedMessagesRunOnlyWhenPumpedAndInOrder)
{
    Probe a(log, "a");
    Probe b(log, "b");
    a.Create(nullptr, 0);
    b.Create(nullptr, 0);
    EXPECT_EQ(a.SendMessage(WM_PICKED, 1), 7);  // sent: handled at once
    a.PostMessage(WM_PICKED, 2);
    b.PostMessage(WM_PICKED, 3);
    // Only the sent message has been logged; the two posted ones are still waiting.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(loop.PumpMessages());
    EXPECT_EQ(log, (std::vector<std::string>{"a picked 1", "a picked 2", "b picked 3"}));
    // False means that the queue held nothing to handle.
    EXPECT_FALSE(loop.PumpMessages());
}

TEST_F(MessageLoopTest, MessagesAndTimersOfADestroyedWindowAreDropped)
{
    Probe window(log);
    window.Create(nullptr, 0);
    window.SetTimer(1, 100);
    window.PostMessage(WM_PICKED, 1);
    // The handle is taken before the window is destroyed, so that looking it up afterwards can be
    // shown to find nothing.
    const HWND handle = window.GetSafeHwnd();
    window.DestroyWindow();
    loop.Advance(1000);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    EXPECT_FALSE(window.PostMessage(WM_PICKED, 2));
    {
        Probe gone(log);
        gone.Create(nullptr, 0);
        gone.PostMessage(WM_PICKED, 3);
    }  // the object is freed with a message still queued
    loop.PumpMessages();
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageLoopTest, RegisteredMessagesKeepTheirNumberByName)
{
    const UINT findReplace = loop.RegisterWindowMessage(u"commdlg_FindReplace");
    EXPECT_GE(findReplace, 0xC000u);
    EXPECT_EQ(loop.RegisterWindowMessage(u"commdlg_FindReplace"), findReplace);
    EXPECT_NE(loop.RegisterWindowMessage(u"another"), findReplace);
}

// Uses its own host and session instead of the fixture, because the session has to end while the
// window object still exists. The window is then detached, refuses messages and can be destroyed
// later without a session.
TEST(UiSessionTest, WindowsOutlivingTheirSessionAreDetached)
{
    HeadlessUiHost host;
    std::vector<std::string> log;
    Probe survivor(log);
    {
        UiSession session(host);
        survivor.Create(nullptr, 0);
        EXPECT_TRUE(survivor.IsWindow());
    }
    EXPECT_FALSE(survivor.IsWindow());
    EXPECT_FALSE(survivor.PostMessage(WM_PICKED));
    EXPECT_THROW(UiSession::Current(), std::logic_error);
}

}  // namespace
}  // namespace platform
