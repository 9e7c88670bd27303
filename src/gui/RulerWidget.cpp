/*
 * Shows a ruler bar as a Qt widget by letting it paint into an off-screen image that is then
 * copied to the screen. Calls that change or paint the ruler go through runner_, and menu choices
 * go out through send_. The ruler is held by reference and must outlive the widget.
 */
#include "gui/RulerWidget.h"

#include <memory>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "app/CRulerBar.h"
#include "gui/QtText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/SystemColors.h"

namespace gui {

RulerWidget::RulerWidget(CRulerBar& ruler, ActionRunner runner, CommandSender send, QWidget* parent)
    : QWidget(parent), ruler_(ruler), runner_(std::move(runner)), send_(std::move(send))
{
    // Made inside a refresh of the window: nothing runs through the program here.
    FixThickness(ruler.IsHorizontal());
}

void RulerWidget::SetHorizontal(bool horizontal)
{
    runner_([&] { ruler_.SetHorizontal(horizontal); });
    FixThickness(horizontal);
}

void RulerWidget::FixThickness(bool horizontal)
{
    const int thickness = ruler_.CalcFixedLayout(2);
    // setFixedHeight pins both the minimum and maximum, so the other axis is released first;
    // otherwise a ruler that changes direction would stay pinned on both.
    if (horizontal) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(thickness);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(thickness);
    }
    updateGeometry();
    update();
}

QSize RulerWidget::sizeHint() const
{
    const int thickness = ruler_.CalcFixedLayout(2);
    return ruler_.IsHorizontal() ? QSize(400, thickness) : QSize(thickness, 400);
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto pixels = std::make_shared<platform::PixelImage>(width(), height(), face);
    CDC dc(std::make_shared<platform::PainterSurface>(pixels, logicalDpiX(), logicalDpiY()));
    const SIZE client{width(), height()};
    runner_([&] { ruler_.Paint(dc, client); });
    // The context lets go of its surface before the pixels are read.
    dc.Detach();
    // This QImage wraps the pixel memory without copying it, so pixels must live until drawImage
    // is done.
    const QImage picture(reinterpret_cast<const uchar*>(pixels->Bits()), pixels->Width(), pixels->Height(),
                         pixels->BytesPerLine(), QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, picture);
}

void RulerWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    for (const auto& [id, text] : ruler_.ContextMenuItems()) {
        const UINT command = id;
        menu.addAction(ToQString(text), this, [this, command] { send_(command); });
    }
    menu.exec(event->globalPos());
}

}  // namespace gui
