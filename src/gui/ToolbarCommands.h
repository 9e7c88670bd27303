#pragma once

// The commands a user toolbar may carry, scanned from what the window
// offers: each ribbon tab's buttons and the commands of their menus, under
// the tab's caption.

#include <vector>

#include <QIcon>
#include <QString>

#include "platform/ui/WinTypes.h"

namespace gui {

struct ToolbarCommand {
    UINT id;
    QString caption;
    QIcon icon;
    // Shows its update handler's check.
    bool checkable = false;
};

struct ToolbarCommandCategory {
    QString name;
    std::vector<ToolbarCommand> commands;
};

std::vector<ToolbarCommandCategory> ScanRibbonCommands();

// The command of that id in any category; nullptr when none offers it.
const ToolbarCommand* FindToolbarCommand(const std::vector<ToolbarCommandCategory>& categories, UINT id);

}  // namespace gui
