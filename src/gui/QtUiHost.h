#pragma once

// The host of the windowed program: modal dialogs, property sheets and
// wizards, message boxes, file and folder dialogs and context menus shown
// as Qt widgets built from the program's objects, the program's modeless
// dialogs shown while their windows exist, the clipboard bridged to the
// system's, the screen's pixels read for the screen's context, and the
// session's posted messages and timers run from a Qt timer.
//
// The objects stay the truth. A user's input becomes the user action the
// headless driver performs on the object; after every action, and on every
// tick of the timer, each widget shown is brought up to date with its
// object. A modal piece of UI runs a nested Qt event loop until its object
// has ended. What the program throws inside an event handler is kept, ends
// the running modal loops, and is thrown again from the call that started
// them (or from RethrowPending).
//
// A QApplication must exist before the host is made.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "gui/ControlBinding.h"
#include "gui/QtClipboard.h"
#include "gui/ScreenPixels.h"
#include "platform/ui/UiHost.h"

class QEventLoop;
class QWidget;

namespace gui {

class DialogWidget;

class QtUiHost : public platform::UiHost {
public:
    // `pumpMilliseconds`: how often posted messages and timers run.
    explicit QtUiHost(int pumpMilliseconds = 10);
    ~QtUiHost() override;
    QtUiHost(const QtUiHost&) = delete;
    QtUiHost& operator=(const QtUiHost&) = delete;

    void RunModalDialog(CDialog& dialog) override;
    void RunPropertySheet(CPropertySheet& sheet) override;
    platform::MessageBoxAnswer ShowMessageBox(const platform::MessageBoxRequest& request) override;
    bool RunFileDialog(CFileDialog& dialog) override;
    std::optional<CString> BrowseForFolder(const platform::FolderRequest& request) override;
    UINT TrackPopupMenu(const CMenu& menu, CWnd* owner) override;
    void Beep(platform::BeepKind kind) override;
    void SetWaitCursor(bool on) override;
    platform::Clipboard& GetClipboard() override { return clipboard_; }

    // The window modal UI opens over when no modal UI is open.
    void SetMainWidget(QWidget* widget) { mainWidget_ = widget; }
    // The window new modal UI opens over: the innermost modal one, else the main one.
    QWidget* ModalParent() const;

    // Carries out a user action; see ActionRunner.
    void RunUserAction(const std::function<void()>& action);
    ActionRunner Runner();
    // Runs the session's posted messages and due timers, then refreshes.
    void Pump();
    // Brings every shown window up to date and ends the modal loops that are done.
    void RefreshAll();
    // Runs a nested event loop until `done` answers true (checked after
    // every action and tick) or the program threw.
    void RunLoopUntil(const std::function<bool()>& done);

    // Windows the host keeps up to date besides its own dialogs (the main window).
    int AddRefresher(std::function<void()> refresh);
    void RemoveRefresher(int key);

    bool HasPending() const { return pending_ != nullptr; }
    // Throws what the program threw inside an event handler, once.
    void RethrowPending();

    // The modeless dialogs shown now, for tests.
    std::vector<DialogWidget*> ModelessDialogs() const;

private:
    struct LoopFrame {
        QEventLoop* loop;
        std::function<bool()> done;
    };

    void TrackModelessDialogs();
    void ShowModal(QWidget& widget, const std::function<bool()>& done);

    QTimer pump_;
    QtClipboard clipboard_;
    // The screen's context reads our windows and the screen while the host lives.
    ScreenPixelReading screenPixels_;
    QPointer<QWidget> mainWidget_;
    std::vector<QPointer<QWidget>> modalStack_;
    std::vector<LoopFrame> loops_;
    std::map<int, std::function<void()>> refreshers_;
    int nextRefresher_ = 1;
    std::map<HWND, std::unique_ptr<DialogWidget>> modeless_;
    std::exception_ptr pending_;
    int actionDepth_ = 0;
    int waitCursor_ = 0;
    bool refreshing_ = false;
    // Since the windows were last brought up to date.
    QElapsedTimer sinceRefresh_;
};

}  // namespace gui
