/*
 * Hosts a program dialog in a Qt dialog and turns Qt's keys, mouse and close requests into driver
 * calls on that dialog. Input goes through the action runner, and the action carries the dialog's
 * handle and looks the dialog up when it runs, so one that is gone by then is passed over. In the
 * other direction, Refresh brings the caption, controls, mouse grab, picture and focus into line
 * with the dialog's state. Qt's own ways of ending a dialog are overridden, since ending it is
 * left to the program's object.
 */
#include "gui/DialogWidget.h"

#include <algorithm>

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "colours/ui/CFOColorDialog.h"
#include "gui/DialogCanvas.h"
#include "gui/QtText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace gui {

// The runner is copied into runner_ before it is moved into the panel; this holds because runner_
// is declared before panel_. After that the parameter is spent, so the canvas is given runner_.
DialogWidget::DialogWidget(CDialog& dialog, ActionRunner runner, QWidget* parent)
    : QDialog(parent), runner_(runner), panel_(new ControlPanel(dialog, std::move(runner), this))
{
    setObjectName(QStringLiteral("dialog-%1").arg(dialog.GetTemplateId()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    if (DialogCanvas::Paints(dialog)) {
        canvas_ = new DialogCanvas(dialog, runner_, this);
        layout->addWidget(canvas_, 1);
    }
    Refresh();
}

void DialogWidget::Refresh()
{
    CDialog* dialog = panel_->Dialog();
    if (!dialog)
        return;
    // A dialog without a caption of its own carries the program's name.
    const QString caption =
        dialog->GetWindowText().empty() ? QStringLiteral("Torvanis") : ToQString(dialog->GetWindowText());
    if (windowTitle() != caption)
        setWindowTitle(caption);
    panel_->Refresh();
    FollowCapture();
    if (canvas_)
        canvas_->RepaintInvalidated();
    // Focus follows the program only in the active window, so refreshing a window in the
    // background leaves the focus alone.
    if (isActiveWindow())
        panel_->FollowProgramFocus();
}

void DialogWidget::PressKey(UINT virtualKey)
{
    const HWND handle = panel_->DialogHandle();
    runner_([handle, virtualKey] {
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(handle)))
            platform::DialogDriver(*dialog).PressKey(virtualKey);
    });
}

// The program's cursors as the nearest standard shapes.
static Qt::CursorShape DialogCursorShape(HCURSOR cursor)
{
    return cursor == CFOColorDialog::kPickCursor ? Qt::CrossCursor : Qt::ArrowCursor;
}

void DialogWidget::FollowCapture()
{
    const CWnd* captured = CWnd::GetCapture();
    const bool holds = captured && captured->GetSafeHwnd() == panel_->DialogHandle();
    // Both branches compare the wanted state with the present grab, so repeated calls change
    // nothing. Tracking goes on with the grab because Qt otherwise reports moves only while a
    // button is held down.
    if (holds && QWidget::mouseGrabber() != this) {
        setMouseTracking(true);
        grabMouse(DialogCursorShape(GetCursor()));
    } else if (!holds && QWidget::mouseGrabber() == this) {
        releaseMouse();
        setMouseTracking(false);
    }
}

void DialogWidget::SendMouse(bool press, QMouseEvent* event)
{
    // Only a dialog holding the capture hears the mouse on its own area.
    if (QWidget::mouseGrabber() != this)
        return;
    const HWND handle = panel_->DialogHandle();
    const QPoint local = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    runner_([handle, press, local, global] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(handle));
        // The dialog may have ended between the mouse event and the action.
        if (!dialog || !dialog->IsWindow() || dialog->IsEnded())
            return;
        platform::DialogDriver driver(*dialog);
        const POINT at{local.x(), local.y()}, screen{global.x(), global.y()};
        if (press)
            driver.MouseDown(at, screen);
        else
            driver.MouseMove(at, screen);
    });
}

void DialogWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendMouse(true, event);
    QDialog::mousePressEvent(event);
}

void DialogWidget::mouseMoveEvent(QMouseEvent* event)
{
    SendMouse(false, event);
    QDialog::mouseMoveEvent(event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressKey(VK_RETURN);
        break;
    case Qt::Key_Escape:
        PressKey(VK_ESCAPE);
        break;
    default:
        // Skips QDialog's handler, which has its own treatment of Enter and Escape.
        QWidget::keyPressEvent(event);
        break;
    }
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from hiding the widget before the dialog has agreed to close.
    event->ignore();
    const HWND handle = panel_->DialogHandle();
    runner_([handle] {
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(handle)))
            platform::DialogDriver(*dialog).Close();
    });
}

void DialogWidget::hideEvent(QHideEvent* event)
{
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
        setMouseTracking(false);
    }
    QDialog::hideEvent(event);
}

void DialogWidget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    KeepTitleBarOnScreen();
}

void DialogWidget::KeepTitleBarOnScreen()
{
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect area = shown->availableGeometry();
    const QRect frame = frameGeometry();
    // On a screen area 1920 wide starting at 0, a frame 400 wide may start at 0 to 1520, so one at
    // 1700 moves to 1520. The inner max keeps the upper bound from falling below the lower, which
    // std::clamp does not allow; a frame wider than the area is then held at the left edge. The 1
    // is added because QRect::right() is the last pixel inside.
    const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        move(x, y);
}

void DialogWidget::reject()
{
    // QDialog's version would hide the widget at once; here the request becomes the Escape key,
    // and the dialog decides.
    PressKey(VK_ESCAPE);
}

}  // namespace gui
