#pragma once

// The inside of the "Delimited Data" pane: it paints the pane through a
// device context over its pixels and gives the pane the mouse. A line
// dragged out of it and let go over the design view goes to the pane with
// the point in the view's client area, so that the pane drops it there.

#include <functional>

#include <QImage>
#include <QWidget>

#include "gui/ControlBinding.h"

class CDelimitedDataWnd;

namespace gui {

class DesignViewWidget;

class DataPaneWidget : public QWidget {
public:
    // `viewWidget` names the design view a drop may land on (null: none).
    DataPaneWidget(CDelimitedDataWnd& pane, ActionRunner runner, std::function<DesignViewWidget*()> viewWidget,
                   QWidget* parent = nullptr);

    // The picture painted last, for tests.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TakeCursor();

    CDelimitedDataWnd& pane_;
    ActionRunner runner_;
    std::function<DesignViewWidget*()> viewWidget_;
    QImage picture_;
};

}  // namespace gui
