/*
 * Lays out a design view, two rulers and a corner square in a grid of three rows and three columns
 * without margins or gaps, the view in the middle cell. The constructor creates the four as
 * children and does one placement with no ruler shown. Later PlaceRulers calls move the rulers
 * between the outer rows and columns and set which are visible.
 */
#include "gui/FormWindowWidget.h"

#include <QGridLayout>
#include <QPalette>

#include "gui/DesignViewWidget.h"

namespace gui {

FormWindowWidget::FormWindowWidget(CView& view, CRulerBar& across, CRulerBar& down, ActionRunner runner,
                                   RulerWidget::CommandSender send, QWidget* parent)
    : QWidget(parent),
      design_(new DesignViewWidget(view, runner, this)),
      across_(new RulerWidget(across, runner, send, this)),
      down_(new RulerWidget(down, runner, send, this)),
      corner_(new QWidget(this)),
      grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    // The square where the two rulers meet has the rulers' face.
    corner_->setAutoFillBackground(true);
    corner_->setFixedSize(down_->sizeHint().width(), across_->sizeHint().height());
    setFocusProxy(design_);
    PlaceRulers({});
}

void FormWindowWidget::PlaceRulers(const RulerPlaces& places)
{
    // The constructor passes default places, which equal the initial places_, so placed_ is what
    // lets that first call fill the grid.
    if (placed_ && places == places_)
        return;
    placed_ = true;
    places_ = places;
    for (QWidget* widget : {static_cast<QWidget*>(design_), static_cast<QWidget*>(across_),
                            static_cast<QWidget*>(down_), corner_})
        grid_->removeWidget(widget);
    // Rows and columns: a ruler before the view, the view, a ruler after it.
    const int viewRow = 1, viewColumn = 1;
    // With acrossBelow set and downRight clear, the horizontal ruler takes row 2, the vertical one
    // column 0, and the corner row 2, column 0.
    const int acrossRow = places.acrossBelow ? 2 : 0;
    const int downColumn = places.downRight ? 2 : 0;
    grid_->addWidget(design_, viewRow, viewColumn);
    grid_->addWidget(across_, acrossRow, viewColumn);
    grid_->addWidget(down_, viewRow, downColumn);
    grid_->addWidget(corner_, acrossRow, downColumn);
    for (int i = 0; i < 3; ++i) {
        grid_->setRowStretch(i, i == viewRow ? 1 : 0);
        grid_->setColumnStretch(i, i == viewColumn ? 1 : 0);
    }
    across_->setVisible(places.acrossShown);
    down_->setVisible(places.downShown);
    corner_->setVisible(places.acrossShown && places.downShown);
}

}  // namespace gui
