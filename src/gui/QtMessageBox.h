#pragma once

// A message box as a Qt message box: the request's buttons in order (the
// default one focused), its icon, its check box, and its automatic close
// with the default button. Escape answers Cancel where the box has it (or
// its only button); otherwise the box waits for a button.

#include "platform/ui/MessageBox.h"

namespace gui {

class QtUiHost;

platform::MessageBoxAnswer RunMessageBox(const platform::MessageBoxRequest& request, QtUiHost& host);

}  // namespace gui
