// Every command the window shows on the opened example job reaches a
// handler, or its update handler disables it: nothing shown does nothing.

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/RibbonLayout.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageMap.h"

namespace {

using guitest::CommandScenarioTest;

void CollectMenuIds(QMenu& menu, std::vector<UINT>& ids)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            CollectMenuIds(*sub, ids);
        else if (action->objectName().startsWith("command-"))
            ids.push_back(action->objectName().mid(8).toUInt());
    }
}

TEST_F(CommandScenarioTest, EveryShownCommandReachesAHandlerOrIsDisabled)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    std::vector<UINT> ids;
    for (const gui::RibbonCategory& category : gui::RibbonCategories())
        for (const gui::RibbonGroup& group : category.groups)
            for (const gui::RibbonElement& element : group.elements) {
                // A button with a menu opens it: its items are the commands.
                if (element.menu.empty()) {
                    ids.push_back(element.id);
                    continue;
                }
                auto* button = qobject_cast<QToolButton*>(Window().RibbonButton(element.id));
                ASSERT_TRUE(button && button->menu()) << element.id;
                CollectMenuIds(*button->menu(), ids);
            }
    CollectMenuIds(Window().ApplicationMenu(), ids);

    std::vector<UINT> idle;
    for (UINT id : ids) {
        CommandExtra probe;
        probe.probeOnly = true;
        const bool handled = Frame().OnCmdMsg(id, 0, &probe);
        if (!handled && Frame().UpdateCommand(id).IsEnabled())
            idle.push_back(id);
    }
    EXPECT_TRUE(idle.empty()) << "enabled without a handler: " << ::testing::PrintToString(idle);
}

}  // namespace
