/*
 * Runs the window tests' Qt application for the whole test run and gives the tests their hands and
 * their patience: finding widgets by object name, clicking, typing, and waiting for the program to
 * react. Two queues have to run dry for a wait to end early, Qt's events and the program's own
 * message loop with its timers, so the waits alternate between running Qt events and asking the
 * loop what it still holds. The loop and the window host are looked up afresh through the current
 * session, and tests of a lone widget, which have no session, take a plain wait instead.
 */
#include "GuiTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "gui/QtUiHost.h"
#include "xserver/XDisplay.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiSession.h"

namespace guitest {
namespace {

// Real-time limit shared by WhenShown, SettleUntil and WaitPassingIdleTime.
constexpr int kPatienceMs = 5000;

// The fonts the tests see are those ./dev installs (and fonts a test
// installs for its user), whatever else the machine has: fontconfig reads a
// configuration of the tests' own, which keeps the system's aliases.
constexpr const char* kGuiTestFontFolders[] = {
    "/usr/share/fonts/truetype/liberation", "/usr/share/fonts/opentype/urw-base35",
    "/usr/share/fonts/type1/urw-base35", "/usr/share/fonts/X11/Type1", "/usr/share/fonts/truetype/dejavu"};

// Returns the folder, not the file: the caller appends fonts.conf, and the folder is what is
// removed afterwards. The process id in its name keeps test processes running side by side out of
// each other's configuration and cache.
std::filesystem::path WriteGuiTestFontConfig()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvanis-gui-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "cache");
    std::ofstream config(folder / "fonts.conf");
    config << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const char* fonts : kGuiTestFontFolders)
        config << "  <dir>" << fonts << "</dir>\n";
    config << "  <dir prefix=\"xdg\">fonts</dir>\n  <dir>~/.fonts</dir>\n";
    config << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n";
    config << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
    return folder;
}

class QtApplicationEnvironment : public ::testing::Environment {
public:
    // The environment variables must stand before the QApplication is built, because its
    // constructor loads the platform plugin. A FONTCONFIG_FILE set from outside wins; fontFolder_
    // then stays empty and TearDown has no folder to remove.
    void SetUp() override
    {
        // The X tier runs on a real X server of its own; the rest offscreen.
        if (!XDisplayWanted() || !StartXDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!std::getenv("FONTCONFIG_FILE")) {
            fontFolder_ = WriteGuiTestFontConfig();
            ::setenv("FONTCONFIG_FILE", (fontFolder_ / "fonts.conf").c_str(), 1);
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override
    {
        // The application goes first, while the display it may be connected to still runs.
        app_.reset();
        StopXDisplay();
        std::error_code ignored;
        if (!fontFolder_.empty())
            std::filesystem::remove_all(fontFolder_, ignored);
    }

private:
    std::filesystem::path fontFolder_;
    // QApplication keeps a reference to argc and the argv pointer, so both are members, declared
    // before app_ and thus outliving it.
    int argc_ = 1;
    char name_[10] = "gui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialization, before the tests run; googletest owns the object and
// deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// The window host's pump and idle refresh periods (QtUiHost).
constexpr int kPumpMs = 10;
constexpr int kIdleRefreshMs = 100;

void RunQueuedEvents()
{
    // processEvents leaves out deferred deletions, so widgets given to deleteLater would linger
    // without the second call.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs events until the next one has come, or `milliseconds` at most
// (the host's pump comes every few milliseconds).
void WaitForEvents(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // The timer is itself an event, so the blocking call below returns even when nothing else
    // happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The window host of the program running now; none in a test of a lone widget.
gui::QtUiHost* ProgramHost()
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    return session ? dynamic_cast<gui::QtUiHost*>(&session->Host()) : nullptr;
}

QWidget* FindShown(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

}  // namespace

// Releases a test stuck behind modal UI: message boxes get their first button clicked, program
// dialogs and sheets not yet ended are ended with -1.
void CloseOpenUi()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && !box->buttons().isEmpty())
            box->buttons().front()->click();
    }
    if (platform::UiSession* session = platform::UiSession::CurrentOrNull()) {
        for (CWnd* window : session->Loop().Windows()) {
            if (auto* dialog = dynamic_cast<CDialog*>(window); dialog && !dialog->IsEnded())
                dialog->EndDialog(-1);
            if (auto* sheet = dynamic_cast<CPropertySheet*>(window); sheet && !sheet->IsEnded())
                sheet->EndDialog(-1);
        }
    }
}

// Returns at once, so call it before the action that opens the window: a modal window blocks its
// caller, and the step then runs from this timer inside the modal loop.
void WhenShown(const QString& name, std::function<void(QWidget&)> step)
{
    auto* poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, name, step = std::move(step)] {
        if (QWidget* widget = FindShown(name)) {
            // Stopped before the step runs, since a step that runs events itself would otherwise
            // let the timer fire again and repeat the step.
            poll->stop();
            poll->deleteLater();
            step(*widget);
        } else if (clock->elapsed() > kPatienceMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no window \"" << name.toStdString() << "\" showed";
            // Without this a modal window other than the expected one would keep the test blocked.
            CloseOpenUi();
        }
    });
    poll->start(5);
}

// Searches all descendants. A missing widget is a non-fatal failure and returns null, so callers
// must check.
QWidget* Child(QWidget& parent, const QString& name)
{
    auto* child = parent.findChild<QWidget*>(name);
    if (!child)
        ADD_FAILURE() << "no widget \"" << name.toStdString() << "\" in \"" << parent.objectName().toStdString()
                      << "\"";
    return child;
}

// The click lands at most 8 pixels from the left edge of a check box or radio button: at x 8 for
// one 100 wide, at x 5 for one 10 wide.
void ClickOn(QWidget& parent, const QString& name)
{
    QWidget* child = Child(parent, name);
    if (!child)
        return;
    // Check boxes and radio buttons take clicks on their box and text only.
    if (qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child))
        QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(std::min(8, child->width() / 2), child->height() / 2));
    else
        QTest::mouseClick(child, Qt::LeftButton);
}

// Ctrl+A selects the old text so that the first key replaces it. An empty text sends no key and
// leaves the old content in place.
void TypeInto(QWidget& parent, const QString& name, const QString& text)
{
    QWidget* child = Child(parent, name);
    if (!child)
        return;
    QTest::keyClick(child, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(child, text);
}

QString ControlName(unsigned id)
{
    return QStringLiteral("control-%1").arg(id);
}

// Runs events at least once, even for 0, and returns early once the program is idle for the time
// left. Settle(50) can return on the first idle look; Settle(200) first refreshes the windows,
// then looks again, as the refresh may have brought new work.
void Settle(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    bool refreshed = false;
    do {
        RunQueuedEvents();
        const int remaining = static_cast<int>(deadline.remainingTime());
        gui::QtUiHost* host = ProgramHost();
        if (!host) {
            // No program of the window host: what is left waits its time.
            if (remaining > 0)
                QTest::qWait(remaining);
            return;
        }
        if (remaining <= 0)
            return;
        if (ProgramIdleFor(remaining)) {
            // A wait as long as the host's idle refresh period saw the
            // windows brought up to date once.
            if (milliseconds < kIdleRefreshMs || refreshed)
                return;
            host->RefreshAll();
            refreshed = true;
            continue;
        }
        WaitForEvents(std::min(remaining, kPumpMs));
    } while (!deadline.hasExpired());
}

bool SettleUntil(const std::function<bool()>& condition)
{
    return WaitUntil(condition, kPatienceMs);
}

// The condition is asked before any event runs, so one that already holds returns with the queues
// untouched. It is asked repeatedly, and once more after the deadline.
bool WaitUntil(const std::function<bool()>& condition, int patienceMilliseconds)
{
    if (condition())
        return true;
    const QDeadlineTimer deadline(patienceMilliseconds, Qt::PreciseTimer);
    do {
        RunQueuedEvents();
        if (condition())
            return true;
        WaitForEvents(std::min(static_cast<int>(deadline.remainingTime()), kPumpMs));
    } while (!deadline.hasExpired());
    return condition();
}

// The skip limit counts program time, not real time. With a limit of 1000 and timers each 400
// ahead, two are skipped to (800 in total); the third would make 1200, so it has to come due in
// real time.
bool WaitPassingIdleTime(const std::function<bool()>& condition, int skipMilliseconds)
{
    std::uint64_t skipped = 0;
    // Asked after every event as WaitUntil asks; a look that finds nothing
    // moves the idle program's clock on to its next timer.
    return WaitUntil(
        [&] {
            if (condition())
                return true;
            platform::UiSession* session = platform::UiSession::CurrentOrNull();
            if (!session)
                return false;
            platform::MessageLoop& loop = session->Loop();
            const std::uint64_t now = loop.Now();
            const std::optional<std::uint64_t> due = loop.NextTimerDue();
            // Posted messages go before any skip, and requiring a due time after now keeps the
            // unsigned subtraction from wrapping.
            if (loop.PostedCount() == 0 && due && *due > now &&
                skipped + (*due - now) <= static_cast<std::uint64_t>(skipMilliseconds)) {
                skipped += *due - now;
                loop.Advance(*due - now);
            }
            return false;
        },
        kPatienceMs);
}

// A timer due exactly at the end of the span counts as work: at 1000, asked for 50, one due at
// 1050 means busy and one at 1051 idle. This also delivers Qt's posted events, so handlers may run
// during the call.
bool ProgramIdleFor(int milliseconds)
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    if (!session)
        return true;
    platform::MessageLoop& loop = session->Loop();
    if (loop.PostedCount() != 0)
        return false;
    const std::optional<std::uint64_t> due = loop.NextTimerDue();
    if (due && *due <= loop.Now() + static_cast<std::uint64_t>(milliseconds))
        return false;
    // What handlers posted while the last events ran.
    QCoreApplication::sendPostedEvents();
    return loop.PostedCount() == 0;
}

// Waits the full time while events run, where Settle may return early.
void LetTimePass(int milliseconds)
{
    QTest::qWait(milliseconds);
}

}  // namespace guitest
