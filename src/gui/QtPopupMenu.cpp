/*
 * Copies a CMenu into a QMenu, submenus by recursion, shows it without blocking and then waits in
 * the host's nested loop. Each action carries its command id as data, and that is what comes back.
 */
#include "gui/QtPopupMenu.h"

#include <QCursor>
#include <QMenu>

#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "platform/ui/CMenu.h"

namespace gui {

void FillQtMenu(QMenu& target, const CMenu& menu)
{
    for (const CMenu::Item& item : menu.Items()) {
        if (item.separator) {
            target.addSeparator();
            continue;
        }
        // Tab-separated accelerator texts show right-aligned in Qt too.
        const QString text = ToQString(item.text);
        if (item.popup) {
            QMenu* sub = target.addMenu(text);
            sub->setEnabled(item.enabled);
            FillQtMenu(*sub, *item.popup);
            continue;
        }
        QAction* action = target.addAction(text);
        action->setData(item.id);
        action->setObjectName(QStringLiteral("command-%1").arg(item.id));
        action->setEnabled(item.enabled);
        // Only checked items are made checkable, so plain commands show no empty box.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
}

UINT RunPopupMenu(const CMenu& menu, QtUiHost& host)
{
    QMenu popup(host.ModalParent());
    popup.setObjectName(QStringLiteral("context-menu"));
    FillQtMenu(popup, menu);
    UINT chosen = 0;
    bool done = false;
    QObject::connect(&popup, &QMenu::triggered, &popup, [&](QAction* action) {
        chosen = action->data().toUInt();
        done = true;
        host.RefreshAll();
    });
    // Qt hides the menu before it signals the choice, in the same event; quitting the loop takes
    // effect only once that handler returns, so `chosen` is set in time.
    QObject::connect(&popup, &QMenu::aboutToHide, &popup, [&] {
        done = true;
        host.RefreshAll();
    });
    popup.popup(QCursor::pos());
    host.RunLoopUntil([&] { return done; });
    return chosen;
}

}  // namespace gui
