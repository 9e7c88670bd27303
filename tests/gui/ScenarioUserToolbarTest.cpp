// The toolbar customisation dialog as a user meets it: opened from a pane's
// context menu, it makes a toolbar whose buttons run their commands as the
// ribbon's do, and the toolbar comes back at the next start.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QListWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/ToolbarCustomizeDialog.h"
#include "model/CDravikDoc.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// Takes the first visible QMenu among the top-level widgets, since a popped-up menu is a window of
// its own. It relies on a single menu being open, and gives null while none is, so a caller can
// poll it.
QMenu* UserToolbarShownMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

QStringList UserToolbarButtonTexts(QToolBar& toolbar)
{
    QStringList texts;
    for (const QAction* action : toolbar.actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Clicks the toolbar's real button rather than triggering the action, and checks first that it is
// enabled, as a disabled button would swallow the click without a sign. A fatal assertion here
// leaves just this helper; the test that called it runs on.
void UserToolbarClick(QToolBar& toolbar, const QString& text)
{
    for (QAction* action : toolbar.actions()) {
        if (action->text() != text)
            continue;
        QWidget* button = toolbar.widgetForAction(action);
        ASSERT_TRUE(button && button->isEnabled()) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    FAIL() << "no button " << text.toStdString();
}

// The row is made current before the add button is clicked, because the click itself says nothing
// of which command is meant. Captions match whole, so "Save" does not pick a longer one that
// starts with it.
void UserToolbarAdd(QWidget& dialog, const QString& caption)
{
    auto* commands = guitest::ChildAs<QListWidget>(dialog, QStringLiteral("commands"));
    ASSERT_TRUE(commands);
    const QList<QListWidgetItem*> found = commands->findItems(caption, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
    commands->setCurrentItem(found.front());
    guitest::ClickOn(dialog, QStringLiteral("add-button"));
}

// Two runs of the program: the first makes the toolbar and saves through it, the second looks for
// it by name.
TEST_F(CommandScenarioTest, ToolbarMadeFromThePaneMenuRunsItsCommandsAndComesBackAfterARestart)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    // The data pane shows the form's records.
    ASSERT_TRUE(PressRibbon(ID_VIEW_DATA_FILE));
    QDockWidget* dataPane = Window().Pane(ID_DATA_PANE);
    ASSERT_TRUE(guitest::SettleUntil([&] { return dataPane && dataPane->isVisible(); }));

    // A right click on the data pane's title bar offers "Customize...".
    const QPoint title(dataPane->width() / 3, std::max(2, dataPane->widget()->geometry().top() / 2));
    // The event carries the same point twice, in pane and in screen coordinates. sendEvent returns
    // once the pane has handled the click, so the menu must come up without blocking for the next
    // lines to find it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, title, dataPane->mapToGlobal(title));
    QApplication::sendEvent(dataPane, &click);
    QMenu* menu = nullptr;
    ASSERT_TRUE(guitest::SettleUntil([&] { return (menu = UserToolbarShownMenu()) != nullptr; }));
    QAction* customize = guitest::MenuAction(*menu, QStringLiteral("Customize..."));
    ASSERT_TRUE(customize);
    ASSERT_TRUE(customize->isEnabled());
    // A menu entry is no widget, so the click goes to the menu at the middle of the entry's
    // rectangle.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(customize).center());
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().CustomizeDialog() && Window().CustomizeDialog()->isVisible(); }));
    gui::ToolbarCustomizeDialog* dialog = Window().CustomizeDialog();
    EXPECT_FALSE(dialog->isModal());
    // A second request brings the same dialog forward.
    ASSERT_TRUE(PressRibbon(ID_CUSTOMIZE));
    guitest::Settle();
    EXPECT_EQ(Window().CustomizeDialog(), dialog);

    // New asks the toolbar's name; Save and Create PDF go on it.
    guitest::WhenShown(QStringLiteral("toolbar-name"), [](QWidget& ask) {
        auto* input = qobject_cast<QInputDialog*>(&ask);
        ASSERT_TRUE(input);
        auto* edit = input->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        // Selecting first makes the typed name replace whatever the field was filled with.
        edit->selectAll();
        QTest::keyClicks(edit, "Mine");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // The name handler above has to be in place before this click, which brings up the question.
    guitest::ClickOn(*dialog, QStringLiteral("new-toolbar"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().UserToolbarNamed("Mine") != nullptr; }));
    UserToolbarAdd(*dialog, QStringLiteral("Save"));
    UserToolbarAdd(*dialog, QStringLiteral("Create PDF"));
    auto* buttons = guitest::ChildAs<QListWidget>(*dialog, QStringLiteral("buttons"));
    ASSERT_TRUE(buttons);
    // Two, not three: the Customize button at the toolbar's end is not among the buttons listed
    // here.
    EXPECT_EQ(buttons->count(), 2);
    guitest::ClickOn(*dialog, QStringLiteral("close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().CustomizeDialog() == nullptr; }));

    QToolBar* toolbar = Window().UserToolbarNamed("Mine");
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_EQ(UserToolbarButtonTexts(*toolbar), QStringList({"Save", "Create PDF", "Customize"}));

    // An edit marks the form; the toolbar's Save saves it, as the menu's does.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Right);
    // Waiting for the mark first gives the later wait its meaning: on an unmodified window that
    // one would succeed without any save.
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().isWindowModified(); }));
    UserToolbarClick(*toolbar, QStringLiteral("Save"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return !Window().isWindowModified(); }))
        << answers.Texts().join("\n").toStdString() << guitest::ShownWindows().toStdString();
    EXPECT_FALSE(Document()->IsModified());
    CloseProgram();

    // The next start shows the toolbar with its buttons, and its own
    // Customize button opens the dialog on it.
    ASSERT_TRUE(StartProgram());
    // The earlier pointer belonged to the closed program's window, so the toolbar is looked up
    // again.
    toolbar = Window().UserToolbarNamed("Mine");
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(UserToolbarButtonTexts(*toolbar), QStringList({"Save", "Create PDF", "Customize..."}));
    UserToolbarClick(*toolbar, QStringLiteral("Customize..."));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().CustomizeDialog() && Window().CustomizeDialog()->isVisible(); }));
    auto* toolbars = guitest::ChildAs<QListWidget>(*Window().CustomizeDialog(), QStringLiteral("toolbars"));
    ASSERT_TRUE(toolbars);
    // A fatal check, because item(0) is null on an empty list and is dereferenced next.
    ASSERT_EQ(toolbars->count(), 1);
    EXPECT_EQ(toolbars->item(0)->text(), QStringLiteral("Mine"));
    CloseProgram();
}

}  // namespace
