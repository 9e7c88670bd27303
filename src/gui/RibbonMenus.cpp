// The drop-down menus of ribbon buttons: each item sends its command along
// the frame's routing, is enabled as its update handler says and, when the
// menu opens, checked as it says (the page's current size or margins).

#include <QAction>
#include <QMenu>

#include "app/CMainFrame.h"
#include "gui/MainWindow.h"
#include "gui/QtText.h"
#include "gui/RibbonLayout.h"
#include "platform/ui/CCmdUI.h"

namespace gui {

QMenu* MainWindow::BuildRibbonMenu(std::span<const RibbonMenuItem> items, QWidget& parent)
{
    auto* menu = new QMenu(&parent);
    for (const RibbonMenuItem& item : items) {
        QAction* action = nullptr;
        if (item.items.empty()) {
            action = AddCommandAction(item.id, ToQString(item.label));
            menu->addAction(action);
        } else {
            QMenu* sub = BuildRibbonMenu(item.items, *menu);
            sub->setTitle(ToQString(item.label));
            action = menu->addMenu(sub);
            action->setObjectName(QStringLiteral("menu-%1").arg(item.id));
        }
        action->setCheckable(true);
        QObject::connect(menu, &QMenu::aboutToShow, action, [this, action, id = item.id] {
            const CCmdUI state = frame_.UpdateCommand(id);
            action->setChecked(state.GetCheck() != 0);
            if (action->menu() == nullptr)
                action->setEnabled(state.IsEnabled());
        });
    }
    return menu;
}

}  // namespace gui
