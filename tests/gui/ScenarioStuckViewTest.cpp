// What a user did before must not leave the design view deaf: after a Create
// PDF and after a switch of the job's tabs a click selects and a right click
// shows the context menu; after File Close of the job the application menu
// and the job tree show that no job is open.

#include <functional>

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "gui/JobTreeWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "view/CDravikView.h"

namespace {

class StuckViewScenarioTest : public guitest::CommandScenarioTest {
protected:
    StuckViewScenarioTest() { recordCount_ = 10; }

    // The user clicks the first text of the form shown, then right-clicks
    // there: whether it was selected, and whether the context menu showed.
    std::pair<bool, bool> ClickAndRightClickTheText()
    {
        gui::DesignViewWidget* widget = ViewWidget();
        if (!widget || !Document() || !Document()->ListOf<CFormText>().GetHead())
            return {false, false};
        const RECT& dots = Document()->ListOf<CFormText>().GetHead()->displayRect;
        const QPoint at = guitest::ViewPixels(*View(), dots.left, dots.top, dots.right, dots.bottom).center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        guitest::Settle(100);
        const bool selected = View()->selectedKind == KindText;
        bool shown = false;
        guitest::WhenShown(QStringLiteral("context-menu"), [&shown](QWidget& menu) {
            shown = true;
            menu.hide();
        });
        QTest::mousePress(widget, Qt::RightButton, {}, at);
        QTest::mouseRelease(widget, Qt::RightButton, {}, at);
        guitest::SettleUntil([&] { return shown; });
        guitest::Settle();
        return {selected, shown};
    }

    // A click on the tab of the form window `index`, as the user picks it.
    void PickTab(int index)
    {
        auto* tabs = Window().MdiArea().findChild<QTabBar*>();
        ASSERT_TRUE(tabs && index < tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        guitest::Settle(200);
    }
};

TEST_F(StuckViewScenarioTest, ClickAndRightClickWorkAfterCreatePdfAndATabSwitch)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    const struct {
        const char* before;
        std::function<void()> step;
    } cases[] = {
        {"Create PDF with its message answered",
         [&] {
             guitest::AnswerFileDialog(Root() / "cards.pdf");
             ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
             ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
                 << answers.Texts().join("\n").toStdString();
             guitest::Settle(200);
         }},
        {"a switch to the job's new form and back",
         [&] {
             ASSERT_TRUE(ChooseFromApplicationMenu("New"));
             ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.size() == 2; }));
             guitest::Settle(200);
             PickTab(1);
             PickTab(0);
         }},
    };
    for (const auto& [before, step] : cases) {
        SCOPED_TRACE(before);
        step();
        ASSERT_TRUE(ViewWidget());
        const auto [selected, menuShown] = ClickAndRightClickTheText();
        EXPECT_TRUE(selected);
        EXPECT_TRUE(menuShown);
    }
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(StuckViewScenarioTest, ClosingTheJobLeavesNoJobBehind)
{
    // No reopen check: the job ends closed with its new form discarded.
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    // A PDF made and a form added: the job window's tree lists the job's forms.
    guitest::AnswerFileDialog(Root() / "cards.pdf");
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }));
    ASSERT_TRUE(ChooseFromApplicationMenu("New"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().JobTree().topLevelItemCount() > 0; }));

    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD),
                       [](QWidget& dialog) { guitest::ClickOn(dialog, guitest::ControlName(CModifiedPages::kDiscardId)); });
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    guitest::Settle(100);
    QMenu& menu = Window().ApplicationMenu();
    menu.popup(QPoint(10, 10));
    guitest::Settle();
    EXPECT_TRUE(guitest::MenuAction(menu, "Open...")->isEnabled());
    for (const char* greyed : {"Save", "Save As...", "Close", "Print..."})
        EXPECT_FALSE(guitest::MenuAction(menu, greyed)->isEnabled()) << greyed;
    menu.hide();
    auto* jobDock = Window().findChild<QDockWidget*>(QStringLiteral("job-window"));
    ASSERT_TRUE(jobDock);
    EXPECT_FALSE(jobDock->isVisible());
    EXPECT_EQ(Window().JobTree().topLevelItemCount(), 0);
}

}  // namespace
