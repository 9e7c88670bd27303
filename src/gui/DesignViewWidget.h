#pragma once

// The design view of one form window. It paints by handing the view a
// device context over the widget's pixels (the QPainter backend), and gives
// the view the mouse, keyboard, wheel and scroll input as the view's window
// messages; the cursor shown is the one the view asks for.
//
// The view paints on WM_PAINT, which carries the CDC* in wParam; until the
// design view draws itself, the widget shows the page outline of the
// view's document.
//
// The widget keeps the pixels it shows between paints, as a screen does:
// the view's client contexts draw straight into them (rubber bands in the
// not-xor mix, so that drawing one twice takes it away), and after a mouse
// message only the area the view invalidated is painted again.

#include <memory>

#include <QImage>
#include <QWidget>

class QScrollBar;
class RichTextEditWidget;

#include "gui/ControlBinding.h"

class CDC;
class CView;

namespace platform {
class PixelImage;
}

namespace gui {

class DesignViewWidget : public QWidget {
public:
    DesignViewWidget(CView& view, ActionRunner runner, QWidget* parent = nullptr);
    ~DesignViewWidget() override;

    CView* View() const;
    // The picture painted last, for tests.
    const QImage& Picture() const { return picture_; }
    // The cursor the view asked for, by the program's cursor id (0: arrow).
    void SetCursorId(UINT id);
    UINT CursorId() const { return cursorId_; }
    // The scroll bars show the view's scroll range, page and position;
    // moving them scrolls the view.
    QScrollBar* HorizontalBar() const { return horizontal_; }
    QScrollBar* VerticalBar() const { return vertical_; }
    // The part of the widget the view draws in: all of it but the bars.
    QSize CanvasSize() const;
    // The in-place editor shown over the view while a text is edited there;
    // null otherwise.
    RichTextEditWidget* InPlaceEditor() const { return editor_; }
    // What the program changed in the view (a command, a record move, a
    // timer) is painted: called after every user action and tick.
    void RepaintInvalidated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Files of the desktop dropped on the view are inserted into the form;
    // the program's own objects are refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Send(UINT message, WPARAM wParam, LPARAM lParam, bool presentOnly = false);
    // A context over the shown pixels, for the view's drawing between paints.
    std::unique_ptr<CDC> OpenScreenDC();
    // The view's whole picture, drawn afresh.
    std::shared_ptr<platform::PixelImage> RenderView(const QSize& canvas);
    // Where the page lies in the window: the zoom, the scroll and the turn.
    struct ShownPlacement {
        double zoom = 0;
        int scrollX = 0;
        int scrollY = 0;
        int rotation = 0;
        bool operator==(const ShownPlacement&) const = default;
    };
    ShownPlacement PlacementShown() const;
    // A mouse message with the keys held, then the cursor the view chose.
    void SendMouse(UINT message, QMouseEvent* event);
    void TakeViewCursor();
    void DrawPageOutline(CDC& dc) const;
    void PlaceScrollBars();
    void SyncScrollBars();
    void ScrollView(Qt::Orientation orientation, int value);
    // The editing widget follows the view's editor window: shown over it,
    // moved and sized with it, gone when the editor closes.
    void SyncInPlaceEditor();
    // What the user did in the editor goes to the view as the editor's
    // notifications (code 6: a right click at `point`).
    void NotifyEditorChanged();
    void NotifyEditorSelection(int code, const QPoint& point);

    HWND viewHandle_;
    ActionRunner runner_;
    QImage picture_;
    std::shared_ptr<platform::PixelImage> screen_;
    // The picture drawn before the last, painted over by the next render.
    std::shared_ptr<platform::PixelImage> spare_;
    // The next paint shows the screen's pixels, repainting only what the view invalidated.
    bool presentOnly_ = false;
    ShownPlacement shownPlacement_;
    UINT cursorId_ = 0;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    bool syncing_ = false;
    RichTextEditWidget* editor_ = nullptr;
};

}  // namespace gui
