/*
 * Shows a self-painting dialog by having it draw into an image at its own client size and then
 * scaling that image onto the widget. A paint event sends WM_PAINT through the action runner with
 * a device context over the image, and marks the dialog's area as painted afterwards.
 * RepaintInvalidated asks for a new paint when the dialog has an area waiting. The dialog is held
 * by handle and looked up at each use, so a missing one leaves the canvas unpainted.
 */
#include "gui/DialogCanvas.h"

#include <algorithm>

#include <QPainter>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

// The canvas shows the dialog's picture half as large again as its units.
constexpr int kDialogCanvasZoomHalves = 3;

}  // namespace

DialogCanvas::DialogCanvas(CDialog& dialog, ActionRunner runner, QWidget* parent)
    : QWidget(parent), dialog_(dialog.GetSafeHwnd()), runner_(std::move(runner))
{
    setObjectName(QStringLiteral("canvas-%1").arg(dialog.GetTemplateId()));
    RECT client;
    dialog.GetClientRect(&client);
    // Multiplying before halving keeps the half: a client width of 201 gives 201 * 3 / 2 = 301.
    setMinimumSize((client.right - client.left) * kDialogCanvasZoomHalves / 2,
                   (client.bottom - client.top) * kDialogCanvasZoomHalves / 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool DialogCanvas::Paints(const CDialog& dialog)
{
    if (!dialog.GetMessageMap() || dialog.GetMessageMap()->FindMessage(WM_PAINT) == nullptr)
        return false;
    // A dialog that shows controls draws into one of them (a picture box).
    for (const CWnd* child : dialog.Children())
        if (child->IsWindowVisible())
            return false;
    return true;
}

void DialogCanvas::RepaintInvalidated()
{
    if (const CWnd* dialog = CWnd::FromHandle(dialog_); dialog && !dialog->GetUpdateRect().IsRectEmpty())
        update();
}

void DialogCanvas::paintEvent(QPaintEvent*)
{
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(dialog_));
    if (!dialog)
        return;
    RECT client;
    dialog->GetClientRect(&client);
    // An empty client area still gets one pixel, since a QImage without size cannot be painted on.
    const int pictureWidth = std::max(1, static_cast<int>(client.right - client.left));
    const int pictureHeight = std::max(1, static_cast<int>(client.bottom - client.top));
    picture_ = QImage(pictureWidth, pictureHeight, QImage::Format_ARGB32_Premultiplied);
    picture_.fill(palette().color(QPalette::Window));
    platform::DeviceCaps caps;
    caps.dpiX = logicalDpiX();
    caps.dpiY = logicalDpiY();
    caps.width = pictureWidth;
    caps.height = pictureHeight;
    {
        CDC dc(std::make_shared<platform::PainterSurface>(&picture_, caps));
        runner_([&] {
            if (CWnd* shown = CWnd::FromHandle(dialog_)) {
                shown->SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
                // Without this the update area would stay filled and RepaintInvalidated would ask
                // for another paint on its next call.
                shown->ValidateRect();
            }
        });
    }
    // Scaled as a whole, in its proportions, centred.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    // A 200 x 100 picture on a 500 x 300 canvas is fitted to 500 x 250 and placed at (0, 25).
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

}  // namespace gui
