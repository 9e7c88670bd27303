#pragma once

// One control of a dialog shown as a Qt widget. The control object stays the
// truth: Refresh() copies its state (enabled, shown, text, checks, entries,
// selection) into the widget, and the user's input on the widget becomes the
// same user action the headless driver performs (focus first, then the
// change and its notifications). Objects are found again by window handle on
// every use, so a control destroyed by the program is never touched.

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/gdi/LogFont.h"
#include "platform/ui/WinTypes.h"

class CDialog;
class CWnd;

namespace platform {
class DialogDriver;
}

namespace gui {

// Carries out a user action: catches what the program throws so that no
// exception crosses Qt's event loop, then brings every shown window up to date.
using ActionRunner = std::function<void(const std::function<void()>&)>;

class ControlBinding {
public:
    ControlBinding(CWnd& control, CDialog& dialog, ActionRunner runner);
    virtual ~ControlBinding();
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    QWidget* Widget() const { return widget_; }
    HWND Handle() const { return handle_; }
    UINT Id() const { return id_; }

    // Shows the control's current state; the widget's signals stay quiet meanwhile.
    void Refresh();

protected:
    // Set once by the concrete binding's constructor.
    void SetWidget(QWidget* widget);
    virtual void RefreshContent(CWnd& control) = 0;
    // Whether the object's enabled and shown states go onto the widget as is.
    virtual void ShowState(CWnd& control);
    // The control's own font, when it has one.
    void ShowFont(CWnd& control);

    CWnd* Control() const;
    CDialog* Dialog() const;
    // A user action on this dialog through the driver.
    void Act(const std::function<void(platform::DialogDriver&)>& action);
    // A user action on the control itself, after the focus moved to it.
    void ActOnControl(const std::function<void(CWnd&)>& action);
    // Context object of the widget's connections: they end with the binding.
    QObject* Guard() { return &guard_; }

private:
    HWND handle_;
    HWND dialogHandle_;
    UINT id_;
    ActionRunner runner_;
    QPointer<QWidget> widget_;
    QObject guard_;
    std::optional<LOGFONTW> shownFont_;  // the control's own font last shown
};

// A binding of the kind the control is, with its widget made as a child of `parent`.
std::unique_ptr<ControlBinding> MakeBinding(CWnd& control, CDialog& dialog, ActionRunner runner, QWidget* parent);

}  // namespace gui
