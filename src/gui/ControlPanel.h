#pragma once

// The controls of one dialog (or property page, or a file dialog's extra
// controls) as widgets in a form layout. Built from the dialog's child
// windows in their order; built again when the program replaces, adds or
// removes controls.

#include <memory>
#include <vector>

#include <QWidget>

#include "gui/ControlBinding.h"

namespace gui {

class ControlPanel : public QWidget {
public:
    ControlPanel(CDialog& dialog, ActionRunner runner, QWidget* parent = nullptr);
    ~ControlPanel() override;

    // The dialog, or nullptr once its window is gone.
    CDialog* Dialog() const;
    HWND DialogHandle() const { return dialogHandle_; }
    // Brings every widget up to date with its control.
    void Refresh();
    // The widget of control `id`, nullptr when none.
    QWidget* WidgetOf(UINT id) const;
    // Moves the keyboard focus to the widget of the control the program focused.
    void FollowProgramFocus();

private:
    std::vector<HWND> CurrentControls() const;
    void Build();

    HWND dialogHandle_;
    ActionRunner runner_;
    std::vector<HWND> built_;
    std::vector<std::unique_ptr<ControlBinding>> bindings_;
    QWidget* body_ = nullptr;
};

}  // namespace gui
