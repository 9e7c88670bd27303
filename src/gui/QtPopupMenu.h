#pragma once

// A context menu of the program as a Qt menu at the mouse pointer: items,
// separators, submenus, enabled and checked states. The command chosen, 0
// when the menu was dismissed.

#include "platform/ui/WinTypes.h"

class CMenu;
class QMenu;

namespace gui {

class QtUiHost;

// Fills `target` with the items of `menu`.
void FillQtMenu(QMenu& target, const CMenu& menu);
UINT RunPopupMenu(const CMenu& menu, QtUiHost& host);

}  // namespace gui
