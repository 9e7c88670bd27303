#pragma once

// The generic form layout of a dialog's controls: rows in the order the
// dialog declares its controls (controls side by side in the template share
// a row), the controls inside a group box laid out within it, the buttons of
// one radio group kept in one block, and the closing buttons (OK, Cancel,
// Help, Apply) in a row of their own at the bottom. Widths and heights keep
// the template's proportions, from dialog units of the container's font.

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/WinTypes.h"

class QWidget;

namespace gui {

struct LayoutItem {
    CRect rect;  // dialog units
    platform::ControlKind kind = platform::ControlKind::Static;
    UINT id = 0;
    std::uint32_t options = 0;
    QWidget* widget = nullptr;
};

// Gives `container` a layout holding every item's widget (group boxes get
// layouts of their own); `container` must have none yet.
void LayOutControls(QWidget& container, const std::vector<LayoutItem>& items);

}  // namespace gui
