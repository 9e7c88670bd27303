#include "gui/QtUiHost.h"

#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "gui/DeferredDeletion.h"
#include "gui/DesktopColours.h"
#include "gui/DialogWidget.h"
#include "gui/QtFileDialogs.h"
#include "gui/QtMessageBox.h"
#include "gui/QtPopupMenu.h"
#include "gui/SheetWidget.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/UiScriptError.h"
#include "platform/ui/UiSession.h"

namespace gui {
namespace {

// The control whose widget (or a part of it, such as a combo's edit) is `widget`.
CWnd* ControlOfWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant handle = w->property("torvanisHandle");
        if (handle.isValid())
            return CWnd::FromHandle(static_cast<HWND>(handle.toULongLong()));
    }
    return nullptr;
}

// A dialog the program opened modeless and shows as a window of its own.
bool IsModelessTopDialog(CWnd& window)
{
    auto* dialog = dynamic_cast<CDialog*>(&window);
    if (!dialog || dialog->IsModal() || dynamic_cast<CPropertyPage*>(dialog) || dynamic_cast<CFileDialog*>(dialog))
        return false;
    // A dialog inside another window is a part of it, not a window of its own.
    for (CWnd* parent = dialog->GetParent(); parent; parent = parent->GetParent()) {
        if (dynamic_cast<CDialog*>(parent) || dynamic_cast<CPropertySheet*>(parent))
            return false;
    }
    return true;
}

}  // namespace

QtUiHost::QtUiHost(int pumpMilliseconds)
{
    if (!QApplication::instance())
        throw std::logic_error("the Qt host needs a QApplication");
    QObject::connect(&pump_, &QTimer::timeout, [this] { Pump(); });
    pump_.start(pumpMilliseconds);
    // The system colours follow the desktop's palette while the host lives.
    new DesktopColours(&pump_);
    // The user's focus moves are the program's: kill-focus handlers run as with a mouse.
    QObject::connect(qApp, &QApplication::focusChanged, &pump_, [this](QWidget*, QWidget* now) {
        CWnd* control = ControlOfWidget(now);
        const platform::UiSession* session = platform::UiSession::CurrentOrNull();
        if (!control || !session || session->Focus() == control->GetSafeHwnd() || refreshing_)
            return;
        const HWND handle = control->GetSafeHwnd();
        RunUserAction([handle] {
            if (CWnd* c = CWnd::FromHandle(handle); c && c->IsUsable())
                c->SetFocus();
        });
    });
}

QtUiHost::~QtUiHost()
{
    pump_.stop();
    // Moved out first: a widget's destroyed signal looks the map up.
    auto modeless = std::move(modeless_);
    modeless_.clear();
    modeless.clear();
    while (waitCursor_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitCursor_;
    }
}

QWidget* QtUiHost::ModalParent() const
{
    for (auto it = modalStack_.rbegin(); it != modalStack_.rend(); ++it) {
        if (*it)
            return *it;
    }
    return mainWidget_;
}

ActionRunner QtUiHost::Runner()
{
    return [this](const std::function<void()>& action) { RunUserAction(action); };
}

void QtUiHost::RunUserAction(const std::function<void()>& action)
{
    if (pending_)
        return;
    ++actionDepth_;
    try {
        action();
    } catch (const platform::UiScriptError&) {
        // What a user could not do on the object (a control that went away
        // meanwhile, a dialog already ended): nothing happens.
    } catch (...) {
        pending_ = std::current_exception();
    }
    --actionDepth_;
    RefreshAll();
}

void QtUiHost::Pump()
{
    // The windows are brought up to date after what changes them: a user's
    // action (RunUserAction), a message or timer run here; while nothing
    // runs, a few times a second for what changes them on its own (a
    // window made or ended by code, a file written by another program).
    // Refreshing on every tick redrew every pane a hundred times a second.
    constexpr qint64 kIdleRefreshMilliseconds = 100;
    bool ran = false;
    if (platform::UiSession* session = platform::UiSession::CurrentOrNull(); session && !pending_) {
        try {
            ran = session->Loop().PumpMessages();
        } catch (...) {
            pending_ = std::current_exception();
            ran = true;
        }
    }
    if (ran || !sinceRefresh_.isValid() || sinceRefresh_.hasExpired(kIdleRefreshMilliseconds))
        RefreshAll();
}

void QtUiHost::RefreshAll()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    sinceRefresh_.start();
    try {
        TrackModelessDialogs();
        // Copies: a refresh may add or remove refreshers.
        const auto refreshers = refreshers_;
        for (const auto& [key, refresh] : refreshers) {
            if (refreshers_.count(key))
                refresh();
        }
    } catch (...) {
        if (!pending_)
            pending_ = std::current_exception();
    }
    refreshing_ = false;
    for (const LoopFrame& frame : loops_) {
        if (pending_ || frame.done())
            frame.loop->quit();
    }
}

void QtUiHost::RunLoopUntil(const std::function<bool()>& done)
{
    if (pending_ || done())
        return;
    QEventLoop loop;
    const NestedLoopScope nested;
    loops_.push_back({&loop, done});
    loop.exec();
    loops_.pop_back();
}

int QtUiHost::AddRefresher(std::function<void()> refresh)
{
    const int key = nextRefresher_++;
    refreshers_[key] = std::move(refresh);
    return key;
}

void QtUiHost::RemoveRefresher(int key)
{
    refreshers_.erase(key);
}

void QtUiHost::RethrowPending()
{
    if (pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
}

void QtUiHost::ShowModal(QWidget& widget, const std::function<bool()>& done)
{
    widget.setWindowModality(Qt::ApplicationModal);
    modalStack_.emplace_back(&widget);
    widget.show();
    RunLoopUntil(done);
    modalStack_.pop_back();
    // Modeless windows opened over it outlive it: they move to the window below.
    QWidget* below = ModalParent();
    for (const auto& [handle, modeless] : modeless_) {
        if (modeless->parentWidget() != &widget)
            continue;
        const bool shown = modeless->isVisible();
        modeless->setParent(below, modeless->windowFlags());
        modeless->setVisible(shown);
    }
    widget.hide();
}

void QtUiHost::RunModalDialog(CDialog& dialog)
{
    DialogWidget widget(dialog, Runner(), ModalParent());
    const int refresher = AddRefresher([&widget] { widget.Refresh(); });
    const HWND handle = dialog.GetSafeHwnd();
    ShowModal(widget, [handle] {
        auto* d = dynamic_cast<CDialog*>(CWnd::FromHandle(handle));
        return !d || d->IsEnded();
    });
    RemoveRefresher(refresher);
    RethrowPending();
}

void QtUiHost::RunPropertySheet(CPropertySheet& sheet)
{
    SheetWidget widget(sheet, Runner(), ModalParent());
    const int refresher = AddRefresher([&widget] { widget.Refresh(); });
    const HWND handle = sheet.GetSafeHwnd();
    ShowModal(widget, [handle] {
        auto* s = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(handle));
        return !s || s->IsEnded();
    });
    RemoveRefresher(refresher);
    RethrowPending();
}

platform::MessageBoxAnswer QtUiHost::ShowMessageBox(const platform::MessageBoxRequest& request)
{
    const platform::MessageBoxAnswer answer = RunMessageBox(request, *this);
    RethrowPending();
    return answer;
}

bool QtUiHost::RunFileDialog(CFileDialog& dialog)
{
    const bool chosen = gui::RunFileDialog(dialog, *this);
    RethrowPending();
    return chosen;
}

std::optional<CString> QtUiHost::BrowseForFolder(const platform::FolderRequest& request)
{
    auto folder = RunFolderDialog(request, *this);
    RethrowPending();
    return folder;
}

UINT QtUiHost::TrackPopupMenu(const CMenu& menu, CWnd*)
{
    const UINT command = RunPopupMenu(menu, *this);
    RethrowPending();
    return command;
}

void QtUiHost::Beep(platform::BeepKind)
{
    QApplication::beep();
}

void QtUiHost::SetWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursor_;
    } else if (waitCursor_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitCursor_;
    }
}

void QtUiHost::TrackModelessDialogs()
{
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    for (auto it = modeless_.begin(); it != modeless_.end();) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(it->first));
        if (!dialog || dialog->IsEnded()) {
            it->second->hide();
            DeleteWhenHandlersReturn(it->second.release());  // its own key or signal may be running this
            it = modeless_.erase(it);
        } else {
            ++it;
        }
    }
    if (!session)
        return;
    for (CWnd* window : session->Loop().Windows()) {
        if (!IsModelessTopDialog(*window) || modeless_.count(window->GetSafeHwnd()))
            continue;
        // Over an open modal window, so that its modality does not block it.
        auto widget = std::make_unique<DialogWidget>(static_cast<CDialog&>(*window), Runner(), ModalParent());
        // The window under it may close first and take it along: then it is no longer ours to delete.
        DialogWidget* const shown = widget.get();
        const HWND handle = window->GetSafeHwnd();
        QObject::connect(shown, &QObject::destroyed, &pump_, [this, shown, handle] {
            if (auto it = modeless_.find(handle); it != modeless_.end() && it->second.get() == shown) {
                it->second.release();
                modeless_.erase(it);
            }
        });
        modeless_[handle] = std::move(widget);
    }
    for (const auto& [handle, widget] : modeless_) {
        widget->Refresh();
        const CWnd* window = CWnd::FromHandle(handle);
        const bool shown = window && window->IsShown();
        if (widget->isVisible() != shown)
            widget->setVisible(shown);
    }
}

std::vector<DialogWidget*> QtUiHost::ModelessDialogs() const
{
    std::vector<DialogWidget*> widgets;
    for (const auto& [handle, widget] : modeless_)
        widgets.push_back(widget.get());
    return widgets;
}

}  // namespace gui
