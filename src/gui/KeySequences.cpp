// The window's accelerator table: the desktop's standard key sequences for
// the edit and document commands, each an action that sends its command
// along the frame's routing and is enabled as its update handler says.
// Delete and the arrow keys stay with the design view, which takes them as
// key presses.

#include <QAction>
#include <QKeySequence>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "view/ViewCommandIds.h"

namespace gui {
namespace {

struct KeyCommand {
    QKeySequence::StandardKey key;
    UINT id;
    const char* text;
};

constexpr KeyCommand kKeyCommands[] = {
    {QKeySequence::Undo, ID_EDIT_UNDO, "Undo"},
    {QKeySequence::Redo, ID_EDIT_REDO, "Redo"},
    {QKeySequence::Cut, ID_EDIT_CUT, "Cut"},
    {QKeySequence::Copy, ID_EDIT_COPY, "Copy"},
    {QKeySequence::Paste, ID_EDIT_PASTE, "Paste"},
    {QKeySequence::SelectAll, ID_EDIT_SELECTALL, "Select All"},
    {QKeySequence::New, ID_FILE_NEW, nullptr},
    {QKeySequence::Open, ID_FILE_OPEN, nullptr},
    {QKeySequence::Save, ID_FILE_SAVE, nullptr},
    {QKeySequence::SaveAs, ID_FILE_SAVE_AS, nullptr},
    {QKeySequence::Close, ID_FILE_CLOSE, nullptr},
    {QKeySequence::Print, ID_FILE_PRINT, nullptr},
    {QKeySequence::Quit, ID_APP_EXIT, nullptr},
};

// The view's own keys, as its context menu names them.
struct PlainKeyCommand {
    Qt::Key key;
    UINT id;
    const char* text;
};

constexpr PlainKeyCommand kPlainKeyCommands[] = {
    {Qt::Key_F8, ID_ZOOM_FIT, "Fit to window"},
    {Qt::Key_F10, ID_VIEW_REFRESH, "Refresh Display"},
};

}  // namespace

QAction* MainWindow::AddCommandAction(UINT id, const QString& text)
{
    if (QAction* existing = CommandAction(id))
        return existing;
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command-%1").arg(id));
    QObject::connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    // On the window, so that its keys work while no menu shows.
    addAction(action);
    actions_[id] = action;
    return action;
}

void MainWindow::BuildKeySequences()
{
    // Ctrl+Y is the other redo users know.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    // Ctrl+Q ends the program also where the desktop's scheme binds no key to quit.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    for (const KeyCommand& command : kKeyCommands) {
        QAction* action = AddCommandAction(command.id, command.text ? tr(command.text) : QString());
        QList<QKeySequence> keys = command.key == QKeySequence::Redo   ? redoKeys
                                   : command.key == QKeySequence::Quit ? quitKeys
                                                                       : QKeySequence::keyBindings(command.key);
        // A sequence another command took first stays with that one.
        for (const KeyCommand& earlier : kKeyCommands) {
            if (&earlier == &command)
                break;
            for (const QKeySequence& taken : CommandAction(earlier.id)->shortcuts())
                keys.removeAll(taken);
        }
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    for (const PlainKeyCommand& command : kPlainKeyCommands) {
        QAction* action = AddCommandAction(command.id, tr(command.text));
        action->setShortcut(QKeySequence(command.key));
        action->setShortcutContext(Qt::WindowShortcut);
    }
}

void MainWindow::RefreshCommandActions()
{
    for (const auto& [id, action] : actions_) {
        const bool enabled = frame_.UpdateCommand(id).IsEnabled();
        if (action->isEnabled() != enabled)
            action->setEnabled(enabled);
    }
}

QAction* MainWindow::CommandAction(UINT id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

}  // namespace gui
