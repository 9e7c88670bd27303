#pragma once

// One of the frame's rulers in the Qt host, along an edge of a form window's
// design view: it paints what the frame's ruler draws, keeps the ruler's
// thickness across its axis, and offers the ruler's two side commands in
// its context menu.

#include <functional>

#include <QWidget>

#include "gui/ControlBinding.h"
#include "platform/ui/WinTypes.h"

class CRulerBar;

namespace gui {

class RulerWidget : public QWidget {
public:
    using CommandSender = std::function<void(UINT)>;
    RulerWidget(CRulerBar& ruler, ActionRunner runner, CommandSender send, QWidget* parent = nullptr);

    // The axis of the ruler and of its bar.
    void SetHorizontal(bool horizontal);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FixThickness(bool horizontal);

    CRulerBar& ruler_;
    ActionRunner runner_;
    CommandSender send_;
};

}  // namespace gui
