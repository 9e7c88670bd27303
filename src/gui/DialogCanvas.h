#pragma once

// The picture of a dialog that is all picture (it handles WM_PAINT and
// shows no control), such as the wizard's template preview: drawn in the
// dialog's own units and shown scaled to the canvas.

#include <QImage>
#include <QWidget>

#include "gui/ControlBinding.h"
#include "platform/ui/WinTypes.h"

class CDialog;

namespace gui {

class DialogCanvas : public QWidget {
public:
    DialogCanvas(CDialog& dialog, ActionRunner runner, QWidget* parent = nullptr);

    // The dialog paints itself and shows no control.
    static bool Paints(const CDialog& dialog);
    // Repaints when the dialog marked any of its area for repainting.
    void RepaintInvalidated();
    // The last picture the dialog drew, in its own units.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HWND dialog_;
    ActionRunner runner_;
    QImage picture_;
};

}  // namespace gui
