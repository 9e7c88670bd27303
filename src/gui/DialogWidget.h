#pragma once

// A dialog of the program as a Qt dialog: its caption and its controls in a
// ControlPanel, and the picture of a dialog that paints itself. Enter,
// Escape and the window's close box are the dialog's own keys (default
// button, IDCANCEL, WM_CLOSE): the object decides whether the dialog ends,
// the host hides the widget once it has. While the dialog holds the mouse
// capture the widget grabs the mouse, shows the program's cursor and hands
// the dialog every press and move, wherever the pointer is.

#include <QDialog>

#include "gui/ControlPanel.h"

namespace gui {

class DialogCanvas;

class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog& dialog, ActionRunner runner, QWidget* parent = nullptr);

    ControlPanel& Panel() { return *panel_; }
    void Refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A dialog that ends while it holds the capture lets the mouse go.
    void hideEvent(QHideEvent* event) override;
    void reject() override;
    void accept() override {}

private:
    void PressKey(UINT virtualKey);
    // Grabs or lets go of the mouse as the dialog holds the capture or not.
    void FollowCapture();
    void SendMouse(bool press, QMouseEvent* event);
    // A dialog centred over its owner may stand partly off the screen; its
    // title bar is kept on it so that it can still be moved.
    void KeepTitleBarOnScreen();

    ActionRunner runner_;
    ControlPanel* panel_;
    // The dialog's own picture, for a dialog that paints itself.
    DialogCanvas* canvas_ = nullptr;
};

}  // namespace gui
