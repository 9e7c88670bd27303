#pragma once

// What a form window shows: its design view with the rulers along the
// view's edges (the horizontal one above or below it, the vertical one at
// its left or right), so that a ruler's scale starts where the view does.
// The rulers paint the frame's two ruler bars, which follow the frame's
// active view.

#include <QWidget>

#include "gui/ControlBinding.h"
#include "gui/RulerWidget.h"

class CRulerBar;
class CView;
class QGridLayout;

namespace gui {

class DesignViewWidget;

class FormWindowWidget : public QWidget {
public:
    FormWindowWidget(CView& view, CRulerBar& across, CRulerBar& down, ActionRunner runner,
                     RulerWidget::CommandSender send, QWidget* parent = nullptr);

    DesignViewWidget& Design() const { return *design_; }
    RulerWidget& AcrossRuler() const { return *across_; }
    RulerWidget& DownRuler() const { return *down_; }

    // Which rulers show and on which side of the view.
    struct RulerPlaces {
        bool acrossShown = false;
        bool acrossBelow = false;
        bool downShown = false;
        bool downRight = false;
        bool operator==(const RulerPlaces&) const = default;
    };
    void PlaceRulers(const RulerPlaces& places);

private:
    DesignViewWidget* design_;
    RulerWidget* across_;
    RulerWidget* down_;
    QWidget* corner_;
    QGridLayout* grid_;
    RulerPlaces places_;
    bool placed_ = false;
};

}  // namespace gui
