#pragma once

// The colour dialog's drawn controls: the honeycomb palette and the preview
// of the new and current colour.

#include "gui/ControlBinding.h"

namespace gui {

// nullptr for any other control.
std::unique_ptr<ControlBinding> MakeColourBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);

}  // namespace gui
