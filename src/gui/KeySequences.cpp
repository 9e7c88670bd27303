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
    // The key the desktops of Linux give it, kept where the platform's
    // scheme binds another or none (empty when the scheme's are enough).
    const char* desktopKey;
};

// Every standard key of a command the program has. Bold's Ctrl+B is left
// out: it belongs to background plane editing, as the view's menu shows.
constexpr KeyCommand kKeyCommands[] = {
    {QKeySequence::Undo, ID_EDIT_UNDO, "Undo", ""},
    {QKeySequence::Redo, ID_EDIT_REDO, "Redo", "Ctrl+Y"},
    {QKeySequence::Cut, ID_EDIT_CUT, "Cut", ""},
    {QKeySequence::Copy, ID_EDIT_COPY, "Copy", ""},
    {QKeySequence::Paste, ID_EDIT_PASTE, "Paste", ""},
    {QKeySequence::SelectAll, ID_EDIT_SELECTALL, "Select All", ""},
    {QKeySequence::New, ID_FILE_NEW, nullptr, ""},
    {QKeySequence::Open, ID_FILE_OPEN, nullptr, ""},
    {QKeySequence::Save, ID_FILE_SAVE, nullptr, ""},
    {QKeySequence::SaveAs, ID_FILE_SAVE_AS, nullptr, "Ctrl+Shift+S"},
    {QKeySequence::Close, ID_FILE_CLOSE, nullptr, "Ctrl+W"},
    {QKeySequence::Print, ID_FILE_PRINT, nullptr, ""},
    {QKeySequence::Quit, ID_APP_EXIT, nullptr, "Ctrl+Q"},
    {QKeySequence::Find, ID_EDIT_FIND, "Find", "Ctrl+F"},
    {QKeySequence::Replace, ID_EDIT_REPLACE, "Replace", "Ctrl+H"},
    {QKeySequence::HelpContents, ID_HELP, "Help", "F1"},
    {QKeySequence::ZoomIn, ID_ZOOM_MAGNIFY, "Zoom In", "Ctrl++"},
    {QKeySequence::ZoomOut, ID_ZOOM_DEMAGNIFY, "Zoom Out", "Ctrl+-"},
    {QKeySequence::Refresh, ID_VIEW_REFRESH, "Refresh Display", ""},
    {QKeySequence::Preferences, ID_PREFERENCES, nullptr, "Ctrl+,"},
    {QKeySequence::Italic, ID_ITALIC, "Italic", ""},
    {QKeySequence::Underline, ID_UNDERLINE, "Underline", ""},
};

// The view's own keys, as its context menu names them.
struct PlainKeyCommand {
    QKeyCombination key;
    UINT id;
    const char* text;
};

constexpr PlainKeyCommand kPlainKeyCommands[] = {
    {Qt::Key_F2, ID_FORMAT_TIEOBJECT, "Tie Object"},
    {Qt::Key_F5, ID_FORMAT_POSITIONOBJECT, "Position Object"},
    {Qt::Key_F8, ID_ZOOM_FIT, "Fit to window"},
    {Qt::Key_F10, ID_VIEW_REFRESH, "Refresh Display"},
    {Qt::ControlModifier | Qt::Key_B, ID_EDIT_BACKGROUND, "Enable Background plane editing"},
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

QList<QKeySequence> MainWindow::StandardKeysOf(UINT id)
{
    QList<QKeySequence> keys;
    for (const KeyCommand& command : kKeyCommands) {
        if (command.id != id)
            continue;
        keys = QKeySequence::keyBindings(command.key);
        const QKeySequence desktop(QString::fromLatin1(command.desktopKey));
        if (!desktop.isEmpty() && !keys.contains(desktop))
            keys << desktop;
    }
    return keys;
}

void MainWindow::BuildKeySequences()
{
    for (const KeyCommand& command : kKeyCommands) {
        QAction* action = AddCommandAction(command.id, command.text ? tr(command.text) : QString());
        QList<QKeySequence> keys = StandardKeysOf(command.id);
        // The view's own keys are the ones its menus name (F5 positions an
        // object; F10 refreshes); a sequence another command took first
        // stays with that one.
        for (const PlainKeyCommand& own : kPlainKeyCommands)
            keys.removeAll(QKeySequence(own.key));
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
        action->setShortcuts(action->shortcuts() << QKeySequence(command.key));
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
