// Every command the window shows on the opened example job reaches a
// handler, or its update handler disables it: nothing shown does nothing.

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/RibbonLayout.h"
#include "model/CDravikDoc.h"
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

// A gallery's item acts on the open form, and the gallery shows it checked
// when it opens again.
TEST_F(CommandScenarioTest, PageLayoutGalleriesSetTheFormsMarginsAndOrientation)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    const auto choose = [&](UINT button, const QString& item) {
        auto* tool = qobject_cast<QToolButton*>(Window().RibbonButton(button));
        QMenu* menu = tool ? tool->menu() : nullptr;
        if (!menu)
            return false;
        menu->popup(tool->mapToGlobal(QPoint(0, tool->height())));
        guitest::Settle();
        QAction* action = guitest::MenuAction(*menu, item);
        if (!action || !action->isEnabled()) {
            menu->hide();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        guitest::Settle(100);
        return true;
    };
    const auto checked = [&](UINT button, const QString& item) {
        QMenu* menu = qobject_cast<QToolButton*>(Window().RibbonButton(button))->menu();
        menu->popup(QPoint(10, 10));
        guitest::Settle();
        const bool on = guitest::MenuAction(*menu, item)->isChecked();
        menu->hide();
        guitest::Settle();
        return on;
    };
    ASSERT_TRUE(choose(ID_PAGE_MARGINS, "Narrow margins"));
    EXPECT_TRUE(checked(ID_PAGE_MARGINS, "Narrow margins"));
    EXPECT_FALSE(checked(ID_PAGE_MARGINS, "Normal margins"));

    const uint32_t before = Document()->PageSetup.Orientation();
    const QString other = before == 1 ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    ASSERT_TRUE(choose(ID_ORIENTATION, other));
    EXPECT_NE(Document()->PageSetup.Orientation(), before) << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(checked(ID_ORIENTATION, other));
}

}  // namespace
