#pragma once

// The toolbar customisation dialog (command 126), shown modeless: the
// window's commands by category, and the toolbars the user made, which it
// creates (through the frame's request for a user toolbar), renames and
// deletes, and whose buttons it adds, removes and orders (with its buttons
// or by dragging them in the list). Every change is told at once, so that
// the window shows it and the settings keep it.

#include <functional>
#include <optional>
#include <vector>

#include <QDialog>

#include "gui/ControlBinding.h"
#include "gui/ToolbarCommands.h"

class CMainFrame;
class QComboBox;
class QListWidget;
class QPushButton;

namespace gui {

class ToolbarCustomizeDialog : public QDialog {
public:
    ToolbarCustomizeDialog(CMainFrame& frame, std::vector<ToolbarCommandCategory> commands, ActionRunner runner,
                           std::function<void()> changed, QWidget* parent);

private:
    void ShowCategory();
    void ShowToolbars(int current);
    void ShowButtons(int current);
    void RefreshButtonStates();
    int CurrentToolbar() const;
    // A name the user typed for a toolbar; none when cancelled.
    std::optional<QString> AskName(const QString& title, const QString& name);
    bool NameTaken(const QString& name, int except) const;
    void NewToolbar();
    void RenameToolbar();
    void DeleteToolbar();
    void AddButton();
    void RemoveButton();
    void MoveButton(int by);
    // The order of the buttons list after the user dragged one.
    void TakeDraggedOrder();
    void Changed();

    CMainFrame& frame_;
    std::vector<ToolbarCommandCategory> commands_;
    ActionRunner runner_;
    std::function<void()> changed_;
    QComboBox* categories_;
    QListWidget* commandList_;
    QListWidget* toolbarList_;
    QListWidget* buttonList_;
    QPushButton* rename_;
    QPushButton* delete_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
};

}  // namespace gui
