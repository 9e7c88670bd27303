// Every command the window shows on the opened example job reaches a
// handler, or its update handler disables it: nothing shown does nothing.

#include <algorithm>
#include <functional>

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
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageMap.h"
#include "ScenarioChecks.h"
#include "model/MeasurementValues.h"
#include "gui/DesignViewWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"

namespace {

using guitest::CommandScenarioTest;

// Gathers command ids from the ribbon, the application menu and the context menus, and asks the
// frame or the view through OnCmdMsg with a probe whether something handles them. Menu entries
// carry their id in the object name, so "command-120" yields 120 once its eight-character prefix
// is cut; entries without the prefix are passed over and sub-menus are walked recursively. Further
// tests operate menus as a user would: a right click and its Delete, and the page layout
// galleries. They register a context menu's handler before the click that opens it.
void CollectMenuIds(QMenu& menu, std::vector<UINT>& ids)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            CollectMenuIds(*sub, ids);
        else if (action->objectName().startsWith("command-"))
            ids.push_back(action->objectName().mid(8).toUInt());
    }
}

// An id fails when nothing handles it and its update handler still leaves it enabled. The ids are
// collected first and the failures gathered in a list, so one run names them together.
TEST_F(CommandScenarioTest, EveryShownCommandReachesAHandlerOrIsDisabled)
{
    // No reopen check: every command is pressed with its dialogs cancelled; nothing is made to be kept.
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
                // An element that declares a menu must have a real button with a menu attached;
                // otherwise its commands would drop out of the check unnoticed.
                auto* button = qobject_cast<QToolButton*>(Window().RibbonButton(element.id));
                ASSERT_TRUE(button && button->menu()) << element.id;
                CollectMenuIds(*button->menu(), ids);
            }
    CollectMenuIds(Window().ApplicationMenu(), ids);

    std::vector<UINT> idle;
    for (UINT id : ids) {
        // A fresh probe for each id, so nothing written into it for one command reaches the next.
        CommandExtra probe;
        probe.probeOnly = true;
        const bool handled = Frame().OnCmdMsg(id, 0, &probe);
        if (!handled && Frame().UpdateCommand(id).IsEnabled())
            idle.push_back(id);
    }
    EXPECT_TRUE(idle.empty()) << "enabled without a handler: " << ::testing::PrintToString(idle);
}

// What a context menu showed: its enabled command ids and the captions of
// each of its (sub-)menus in order.
struct ShownContextMenu {
    // Tells a menu that opened without enabled commands from one that didn't open.
    bool shown = false;
    std::vector<UINT> enabled;
    std::vector<QStringList> captions;
};

// A sub-menu's captions are added before those of the menu holding it, because a menu adds its own
// list at the end. A disabled sub-menu counts as a caption, but its entries are not read since the
// user can't reach them.
void ReadContextMenu(QMenu& menu, ShownContextMenu& shown)
{
    QStringList captions;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        // Cuts the shortcut after the tab and the mnemonic mark, so "&Delete\tDel" is compared as
        // "Delete".
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        captions << caption;
        if (QMenu* sub = action->menu()) {
            if (action->isEnabled())
                ReadContextMenu(*sub, shown);
            continue;
        }
        if (action->isEnabled() && action->objectName().startsWith("command-"))
            shown.enabled.push_back(action->objectName().mid(8).toUInt());
    }
    shown.captions.push_back(captions);
}

// Offers a right click with and without a left click before it, so a test can choose whether the
// selection comes from the left button or has to come from the right click itself.
class ContextMenuScenarioTest : public CommandScenarioTest {
protected:
    // The user clicks at `point` of the design view (selecting what is
    // there), then right-clicks there; the menu shown is read and closed.
    ShownContextMenu RightClickAt(QPoint point)
    {
        ShownContextMenu shown;
        gui::DesignViewWidget* widget = ViewWidget();
        if (!widget)
            return shown;
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
        guitest::Settle(100);
        // The handler writes into the local result, which is why the function waits for it below.
        // Hiding the menu lets a right click that waits for the menu to close return.
        guitest::WhenShown(QStringLiteral("context-menu"), [&shown](QWidget& widget) {
            auto& menu = static_cast<QMenu&>(widget);
            shown.shown = true;
            ReadContextMenu(menu, shown);
            menu.hide();
        });
        QTest::mousePress(widget, Qt::RightButton, {}, point);
        QTest::mouseRelease(widget, Qt::RightButton, {}, point);
        // If the wait runs out, the result is returned with shown still false, and the caller's
        // assertion reports it.
        guitest::SettleUntil([&] { return shown.shown; });
        guitest::Settle();
        return shown;
    }

    // A right click alone at `point`, whatever is selected; the menu shown is read and closed.
    ShownContextMenu RightClickAtWithoutSelecting(QPoint point)
    {
        ShownContextMenu shown;
        gui::DesignViewWidget* widget = ViewWidget();
        if (!widget)
            return shown;
        // No left click goes before this one, so a change of selection seen afterwards is the
        // right click's doing.
        guitest::WhenShown(QStringLiteral("context-menu"), [&shown](QWidget& widget) {
            auto& menu = static_cast<QMenu&>(widget);
            shown.shown = true;
            ReadContextMenu(menu, shown);
            menu.hide();
        });
        QTest::mousePress(widget, Qt::RightButton, {}, point);
        QTest::mouseRelease(widget, Qt::RightButton, {}, point);
        guitest::SettleUntil([&] { return shown.shown; });
        guitest::Settle();
        return shown;
    }

    // Converts at the moment of the call, so the point fits the view's present scroll; a point
    // kept from before a scroll would miss the object.
    QPoint CentreOf(const RECT& dots)
    {
        return guitest::ViewPixels(*View(), dots.left, dots.top, dots.right, dots.bottom).center();
    }
};

TEST_F(ContextMenuScenarioTest, EveryContextMenuCommandReachesAHandlerOrIsDisabled)
{
    // No reopen check: every command is pressed with its dialogs cancelled; nothing is made to be kept.
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const CFormBox& frame = *doc.ListOf<CFormBox>().GetHead();
    // The frame box's left and top in dots bound the empty strip of page used for the last place
    // below.
    const int frameLeft = ResolveValueUnitDots(doc, frame.x);
    const int frameTop = ResolveValueUnitDots(doc, frame.y);
    // The frame box is clicked on a strip two dots wide at its left edge, 40 dots below the top,
    // so that the click meets its border and not the objects inside it.
    const RECT& edge = frame.objectRect;
    // Where each place shows now: the view may scroll between the clicks.
    const struct {
        const char* place;
        std::function<QPoint()> point;
        int kind;
    } places[] = {
        {"text", [&] { return CentreOf(doc.ListOf<CFormText>().GetHead()->displayRect); }, KindText},
        {"data box", [&] { return CentreOf(doc.ListOf<CFormDataBox>().GetHead()->displayRect); }, KindDataBox},
        {"frame box", [&] { return CentreOf(RECT{edge.left, edge.top + 40, edge.left + 2, edge.top + 42}); }, KindBox},
        {"empty page", [&] { return guitest::ViewPixels(*View(), 2, 2, frameLeft - 2, frameTop - 2).center(); },
         KindNone},
    };
    for (const auto& [place, point, kind] : places) {
        SCOPED_TRACE(place);
        const ShownContextMenu menu = RightClickAt(point());
        ASSERT_TRUE(menu.shown);
        // Makes sure the click met the kind of object meant; otherwise the menu checked would
        // belong to something else.
        EXPECT_EQ(View()->selectedKind, kind);
        std::vector<UINT> idle;
        for (UINT id : menu.enabled) {
            CommandExtra probe;
            probe.probeOnly = true;
            if (!View()->OnCmdMsg(id, 0, &probe))
                idle.push_back(id);
        }
        EXPECT_TRUE(idle.empty()) << "enabled without a handler: " << ::testing::PrintToString(idle);
        // Putting the captions into a set drops repeats, so the sizes differ when one occurs
        // twice. Menus are compared one by one, because the same caption may stand in two
        // different sub-menus.
        for (const QStringList& captions : menu.captions)
            EXPECT_EQ(captions.size(), QSet<QString>(captions.begin(), captions.end()).size())
                << "a caption shown twice: " << captions.join(" | ").toStdString();
    }
}

// A right click acts on what is under the pointer, whatever was selected:
// the menu is that object's, and its Delete removes that object alone.
TEST_F(ContextMenuScenarioTest, ARightClickSelectsWhatIsUnderThePointerAndItsDeleteRemovesIt)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const CFormText* text = doc.ListOf<CFormText>().GetHead();
    const int texts = doc.ListOf<CFormText>().GetCount();
    const int dataBoxes = doc.ListOf<CFormDataBox>().GetCount();
    gui::DesignViewWidget* widget = ViewWidget();
    ASSERT_NE(widget, nullptr);

    QTest::mouseClick(widget, Qt::LeftButton, {}, CentreOf(text->displayRect));
    guitest::Settle(100);
    // The text has to be selected beforehand: if the right click left the selection alone, Delete
    // would take the text, and the two counts at the end would show it.
    ASSERT_EQ(View()->selectedObject, text);

    // Worked out after the first click, since selecting the text may have scrolled the view.
    const QPoint box = CentreOf(doc.ListOf<CFormDataBox>().GetHead()->displayRect);
    bool deleted = false;
    guitest::WhenShown(QStringLiteral("context-menu"), [&deleted](QWidget& w) {
        auto* menu = qobject_cast<QMenu*>(&w);
        QAction* action = nullptr;
        for (QAction* entry : menu ? menu->actions() : QList<QAction*>{})
            if (entry->text().section(QLatin1Char('\t'), 0, 0) == QStringLiteral("Delete"))
                action = entry;
        if (!action) {
            // Closes a menu that has no Delete entry, so the test goes on to its failed assertion
            // and doesn't wait on an open menu.
            if (menu)
                QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        // Says that the key was sent, not that something was removed; the counts below prove that.
        deleted = true;
    });
    QTest::mousePress(widget, Qt::RightButton, {}, box);
    QTest::mouseRelease(widget, Qt::RightButton, {}, box);
    guitest::SettleUntil([&] { return deleted; });
    guitest::Settle(100);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(doc.ListOf<CFormDataBox>().GetCount(), dataBoxes - 1);
    EXPECT_EQ(doc.ListOf<CFormText>().GetCount(), texts);

    // Over an empty place the menu is the page's, with nothing selected.
    const ShownContextMenu page = RightClickAtWithoutSelecting(guitest::ViewPixels(*View(), 2, 2, 20, 20).center());
    ASSERT_TRUE(page.shown);
    EXPECT_EQ(View()->selectedKind, KindNone);
    ExpectSavedDocumentReopensAsMade();
}

// A gallery's item acts on the open form, and the gallery shows it checked
// when it opens again.
TEST_F(CommandScenarioTest, PageLayoutGalleriesSetTheFormsMarginsAndOrientation)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    // Returns false when the button, its menu or the item is missing or the item is disabled, and
    // hides a menu it had opened so that it doesn't cover later steps.
    const auto choose = [&](UINT button, const QString& item) {
        auto* tool = qobject_cast<QToolButton*>(Window().RibbonButton(button));
        QMenu* menu = tool ? tool->menu() : nullptr;
        if (!menu)
            return false;
        // popup returns at once, unlike exec, so the item can be looked up and clicked from here
        // once the menu is laid out.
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
    // Opens the menu again before reading the mark, because what counts is the state shown on
    // reopening. The result is taken before the menu is hidden.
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

    // The item chosen is the one that differs from the present orientation, so the change can be
    // seen whichever way the example job starts: a value of 1 leads to Landscape, another value to
    // Portrait.
    const uint32_t before = Document()->PageSetup.Orientation();
    const QString other = before == 1 ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    ASSERT_TRUE(choose(ID_ORIENTATION, other));
    EXPECT_NE(Document()->PageSetup.Orientation(), before) << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(checked(ID_ORIENTATION, other));
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
