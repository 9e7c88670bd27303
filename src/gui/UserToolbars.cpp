// The toolbars the user made: docked toolbars of the main window whose
// buttons send their commands along the frame's routing as the ribbon's do,
// each with its "Customize" button; and the customisation dialog that
// changes them, opened by command 126 from the pane context menu, a
// toolbar's button or the ribbon.

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "gui/ThemeIcons.h"
#include "gui/ToolbarCommands.h"
#include "gui/ToolbarCustomizeDialog.h"
#include "platform/ui/CCmdUI.h"

namespace gui {

// The application menu's own entries come first as one "File" category, then the ribbon's
// categories in their order. Separators and entries that open a submenu carry no command and are
// passed over.
std::vector<ToolbarCommandCategory> MainWindow::ScanCommands() const
{
    ToolbarCommandCategory file{tr("File"), {}};
    for (const QAction* action : applicationMenu_->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        // The menu action is matched to its command id by pointer, since the action itself is not
        // asked for one. An action that actions_ does not hold gives no entry, so it cannot be put
        // on a toolbar.
        for (const auto& [id, known] : actions_) {
            if (known != action)
                continue;
            QString caption = action->text();
            caption.remove(QLatin1Char('&'));
            file.commands.push_back({id, caption, action->icon(), false});
        }
    }
    std::vector<ToolbarCommandCategory> categories{std::move(file)};
    for (ToolbarCommandCategory& category : ScanRibbonCommands())
        categories.push_back(std::move(category));
    return categories;
}

void MainWindow::RebuildUserToolbars()
{
    // RefreshUserToolbars comes through here on every call, so an unchanged set has to leave
    // before any toolbar is torn down and built again.
    if (builtToolbars_ == frame_.m_UserToolbars && userToolbars_.size() == builtToolbars_.size())
        return;
    for (QToolBar* toolbar : userToolbars_) {
        removeToolBar(toolbar);
        // Deletion waits for the event loop, so a click handler of one of these buttons that is
        // still running does not lose its sender.
        toolbar->deleteLater();
    }
    userToolbars_.clear();
    // These are bare pointers to actions the old toolbars own; they must go together with the
    // toolbars, or the next refresh would touch deleted actions.
    toolbarActions_.clear();
    const std::vector<ToolbarCommandCategory> commands = ScanCommands();
    for (const UserToolbar& made : frame_.m_UserToolbars) {
        auto* toolbar = new QToolBar(ToQString(made.name), this);
        toolbar->setObjectName(QStringLiteral("user-toolbar-%1").arg(ToQString(made.name)));
        // Text labels: many commands have no icon of their own.
        toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (const UINT id : made.commands) {
            const ToolbarCommand* command = FindToolbarCommand(commands, id);
            // An id without a known command gets no button, but it stays in the frame's list,
            // which is only read here.
            if (!command)
                continue;
            QAction* action = toolbar->addAction(command->icon, command->caption);
            action->setObjectName(QStringLiteral("toolbar-command-%1").arg(id));
            action->setCheckable(command->checkable);
            // The check shown is the update handler's, not the action's own.
            QObject::connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
            toolbarActions_.emplace_back(id, action);
        }
        if (!made.customizeText.empty()) {
            toolbar->addSeparator();
            QAction* customize = toolbar->addAction(ToQString(made.customizeText));
            customize->setObjectName(QStringLiteral("toolbar-customize-%1").arg(ID_CUSTOMIZE));
            QObject::connect(customize, &QAction::triggered, this, [this] { SendCommand(ID_CUSTOMIZE); });
            toolbarActions_.emplace_back(ID_CUSTOMIZE, customize);
        }
        addToolBar(Qt::TopToolBarArea, toolbar);
        userToolbars_.push_back(toolbar);
    }
    // Copied last, as the state the next call compares with.
    builtToolbars_ = frame_.m_UserToolbars;
}

// Rebuilds first, so that the loop runs over live actions, then asks the frame for the state of
// each command. Values are set only where they differ, which spares needless change signals.
void MainWindow::RefreshUserToolbars()
{
    RebuildUserToolbars();
    for (const auto& [id, action] : toolbarActions_) {
        const CCmdUI state = frame_.UpdateCommand(id);
        if (action->isEnabled() != state.IsEnabled())
            action->setEnabled(state.IsEnabled());
        // A click has already toggled a checkable action; this puts back what the command really
        // reports. setChecked does not emit triggered, so no command is sent from here.
        if (action->isCheckable() && action->isChecked() != (state.GetCheck() != 0))
            action->setChecked(state.GetCheck() != 0);
    }
}

QToolBar* MainWindow::UserToolbarNamed(const QString& name) const
{
    for (QToolBar* toolbar : userToolbars_)
        if (toolbar->windowTitle() == name)
            return toolbar;
    return nullptr;
}

ToolbarCustomizeDialog* MainWindow::CustomizeDialog() const
{
    return customizeDialog_.data();
}

// The commands are scanned once, when the dialog is created, and an existing dialog keeps that
// list. Its callback saves the toolbars and then refreshes, which rebuilds them from the frame's
// list.
void MainWindow::ShowCustomizeDialog()
{
    // A second request brings the open dialog to the front.
    if (!customizeDialog_) {
        customizeDialog_ = new ToolbarCustomizeDialog(frame_, ScanCommands(), host_.Runner(), [this] {
            frame_.SaveUserToolbars();
            Refresh();
        }, this);
        customizeDialog_->setModal(false);
    }
    customizeDialog_->show();
    customizeDialog_->raise();
    customizeDialog_->activateWindow();
}

// Qt's own menu lists the toolbars and docks and may be null when there are none, so an empty one
// takes its place. The caller owns the menu returned.
QMenu* MainWindow::createPopupMenu()
{
    QMenu* menu = QMainWindow::createPopupMenu();
    if (!menu)
        menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pane-context-menu"));
    menu->addSeparator();
    QAction* customize = menu->addAction(tr("Customize..."));
    customize->setObjectName(QStringLiteral("pane-customize"));
    customize->setEnabled(frame_.UpdateCommand(ID_CUSTOMIZE).IsEnabled());
    QObject::connect(customize, &QAction::triggered, this, [this] { SendCommand(ID_CUSTOMIZE); });
    return menu;
}

}  // namespace gui
