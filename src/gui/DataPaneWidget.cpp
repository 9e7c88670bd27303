/*
 * Hosts the pane in a Qt widget: painting runs the pane's own drawing into an off-screen image,
 * and mouse events become calls to its handlers in widget coordinates. Each call into the pane
 * goes through the runner. After mouse input the widget takes over the cursor the pane chose and
 * repaints if the pane invalidated itself.
 */
#include "gui/DataPaneWidget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "dataui/CDelimitedDataWnd.h"
#include "gui/DesignViewWidget.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"

namespace gui {

DataPaneWidget::DataPaneWidget(CDelimitedDataWnd& pane, ActionRunner runner,
                               std::function<DesignViewWidget*()> viewWidget, QWidget* parent)
    : QWidget(parent), pane_(pane), runner_(std::move(runner)), viewWidget_(std::move(viewWidget))
{
    setObjectName(QStringLiteral("data-pane"));
    setMouseTracking(true);
    setMinimumSize(120, 80);
}

void DataPaneWidget::paintEvent(QPaintEvent*)
{
    const QSize size = this->size();
    auto pixels = std::make_shared<platform::PixelImage>(size.width(), size.height(), RGB(255, 255, 255));
    CDC dc(std::make_shared<platform::PainterSurface>(pixels, logicalDpiX(), logicalDpiY()));
    runner_([&] {
        // Measuring needs a device context, so it waits for the first paint, and it comes before
        // the scroll bars and drawing.
        if (!pane_.m_fontMeasured)
            pane_.MeasureFont(dc);
        pane_.UpdateScrollBars({size.width(), size.height()});
        pane_.OnPaint(dc);
        // Clears the pane's update region, which TakeCursor reads to decide on a repaint.
        pane_.ValidateRect();
    });
    // The inner QImage only borrows the pixel buffer, which is freed when this function returns;
    // copy() gives picture_ its own memory.
    picture_ = QImage(reinterpret_cast<const uchar*>(pixels->Bits()), size.width(), size.height(),
                      pixels->BytesPerLine(), QImage::Format_RGB32)
                   .copy();
    QPainter(this).drawImage(0, 0, picture_);
}

void DataPaneWidget::resizeEvent(QResizeEvent*)
{
    const QSize size = this->size();
    runner_([&] { pane_.UpdateScrollBars({size.width(), size.height()}); });
}

void DataPaneWidget::TakeCursor()
{
    switch (pane_.m_cursorId) {
    case CDelimitedDataWnd::kDragCursor:
        setCursor(Qt::DragCopyCursor);
        break;
    case CDelimitedDataWnd::kOverSelectionCursor:
        setCursor(Qt::OpenHandCursor);
        break;
    default:
        unsetCursor();
        break;
    }
    // A plain mouse move repaints only through this check, so hovering over an unchanged pane
    // costs no redraw.
    if (!pane_.GetUpdateRect().IsRectEmpty())
        update();
}

void DataPaneWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;  // the right press is taken and ignored
    const QPoint at = event->position().toPoint();
    runner_([&] { pane_.OnLButtonDown({at.x(), at.y()}); });
    TakeCursor();
    update();
}

void DataPaneWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Mouse tracking delivers moves without a button too; this flag lets the pane tell a drag from
    // hovering.
    const bool held = (event->buttons() & Qt::LeftButton) != 0;
    runner_([&] { pane_.OnMouseMove({at.x(), at.y()}, held); });
    TakeCursor();
}

void DataPaneWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    std::optional<CPoint> viewClient;
    DesignViewWidget* view = viewWidget_ ? viewWidget_() : nullptr;
    if (view) {
        // Qt sends the release to the widget that took the press, even outside its bounds, so the
        // point is carried over through global coordinates.
        const QPoint inView = view->mapFromGlobal(mapToGlobal(at));
        // The canvas leaves out the view's scroll bars. With a 400 by 300 canvas, (399, 299)
        // counts as a drop on the view, while (400, 10) leaves viewClient empty.
        if (QRect(QPoint(0, 0), view->CanvasSize()).contains(inView))
            viewClient = CPoint(inView.x(), inView.y());
    }
    runner_([&] { pane_.OnLButtonUp({at.x(), at.y()}, viewClient); });
    TakeCursor();
    update();
    if (view)
        view->update();
}

void DataPaneWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    // Taken and ignored: the second press of a double click acts on its own.
}

void DataPaneWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Unlike the other handlers, this one passes screen coordinates.
    const QPoint global = event->globalPos();
    runner_([&] { pane_.OnContextMenu({global.x(), global.y()}); });
    update();
}

}  // namespace gui
