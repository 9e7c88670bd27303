// The Format tab's Arrange group on the example card: Group keeps two
// shift-clicked data boxes together so that a later click on one selects
// both, Ungroup lets them go, and Align and Same Height line them up on
// the first one.

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Drives the Arrange commands with mouse clicks and ribbon presses, then reads the outcome from
// the document and view: GroupMembers[0] for the members of a group selection, selectedObject for
// what the view holds selected. The helpers turn form coordinates into widget pixels and click
// there, or work the Align drop-down. They dereference the active view and document, so a test
// must open the example job before using them. A selection lasts from one click to the next, so
// the order of clicks matters.
class GroupCommandsScenario : public guitest::CommandScenarioTest {
protected:
    // The point is worked out from displayRect and the view at the time of the call, so ask again
    // after a box has moved.
    QPoint CentreOf(const CFormDataBox& box)
    {
        const RECT& r = box.displayRect;
        return guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center();
    }

    void Click(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, modifiers, at);
        guitest::Settle(100);
    }

    // A click on the card's empty bottom-right corner drops the selection.
    void ClickNothing()
    {
        // The page's corner pixel lies on its edge; three pixels inward keeps the click on the
        // card.
        Click(guitest::ViewPixels(*View(), 0, 0, Document()->PageWidthDots, Document()->PageHeightDots).bottomRight() -
              QPoint(3, 3));
    }

    // Chooses `text` from the ribbon's Align menu.
    bool ChooseAlign(const QString& text)
    {
        // The cast gives null for a missing button as well as for one of another kind, so both end
        // in false below.
        auto* button = qobject_cast<QToolButton*>(Window().RibbonButton(ID_ALIGNMENTS));
        if (!button || !button->menu())
            return false;
        QMenu& menu = *button->menu();
        // popup() returns at once, where exec() would hold the test inside the menu's own event
        // loop.
        menu.popup(button->mapToGlobal(QPoint(0, button->height())));
        guitest::Settle();
        QAction* action = guitest::MenuAction(menu, text);
        // Read before the trigger, because the command itself may change what is enabled. A
        // missing entry counts as disabled.
        const bool enabled = action && action->isEnabled();
        if (enabled)
            action->trigger();
        // Triggering an action from code does not close its menu, so it is hidden here.
        menu.hide();
        guitest::Settle(100);
        return enabled;
    }
};

TEST_F(GroupCommandsScenario, GroupKeepsShiftClickedBoxesTogetherUntilUngroup)
{
    // No reopen check: a kept group is not stored with the form and Group
    // leaves the form unchanged.
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    ASSERT_GE(doc.ListOf<CFormDataBox>().GetCount(), 2);
    const CFormDataBox& first = *doc.ListOf<CFormDataBox>().Objects()[0];
    const CFormDataBox& second = *doc.ListOf<CFormDataBox>().Objects()[1];
    // Both points are taken once: this test moves no box, so they stay good to the end.
    const QPoint firstAt = CentreOf(first);
    const QPoint secondAt = CentreOf(second);

    Click(firstAt);
    Click(secondAt, Qt::ShiftModifier);
    ASSERT_EQ(doc.GroupMembers[0].GetSize(), 2) << "a shift-click adds the second box";
    ASSERT_TRUE(PressRibbon(ID_FORMAT_KEEPGROUP)) << "Group is on the ribbon";
    EXPECT_FALSE(doc.IsModified());

    ClickNothing();
    ASSERT_EQ(doc.GroupMembers[0].GetSize(), 0);
    Click(secondAt);
    EXPECT_EQ(doc.GroupMembers[0].GetSize(), 2) << "a click on one box of the kept group selects both";
    EXPECT_EQ(View()->selectedObject, doc.GetFormGroup()) << "the group is the selection";

    ASSERT_TRUE(PressRibbon(ID_FORMAT_UNGROUP)) << "Ungroup is on the ribbon";
    // Ungroup leaves the selection alone, so it has to be dropped before the next click can show
    // that the boxes are apart.
    EXPECT_EQ(doc.GroupMembers[0].GetSize(), 2) << "the members stay selected";
    ClickNothing();
    Click(secondAt);
    EXPECT_EQ(doc.GroupMembers[0].GetSize(), 0) << "after Ungroup a click selects one box";
    EXPECT_EQ(View()->selectedObject, &second);
}

TEST_F(GroupCommandsScenario, AlignAndSameHeightLineTheMembersUpOnTheFirst)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    ASSERT_GE(doc.ListOf<CFormDataBox>().GetCount(), 2);
    const CFormDataBox& first = *doc.ListOf<CFormDataBox>().Objects()[0];
    const CFormDataBox& second = *doc.ListOf<CFormDataBox>().Objects()[1];

    // With nothing selected the entry must be disabled. ChooseAlign would also return false for a
    // missing entry, but the same "Align Left" succeeds further down, which rules that out.
    ClickNothing();
    EXPECT_FALSE(ChooseAlign("Align Left")) << "Align needs a group selection";
    Click(CentreOf(first));
    Click(CentreOf(second), Qt::ShiftModifier);
    ASSERT_EQ(doc.GroupMembers[0].GetSize(), 2);
    // A copy, since `first` refers to the live box and would follow any change made to it.
    const RECT firstBefore = first.displayRect;
    // If the right edges were equal already, Align Right could do nothing and still pass. The
    // heights are checked for the same reason before Same Height.
    ASSERT_NE(second.displayRect.right, firstBefore.right) << "the example's boxes differ to begin with";

    ASSERT_TRUE(ChooseAlign("Align Right"));
    EXPECT_EQ(second.displayRect.right, firstBefore.right);
    ASSERT_TRUE(ChooseAlign("Align Left"));
    EXPECT_EQ(second.displayRect.left, firstBefore.left);
    const auto height = [](const RECT& r) { return r.bottom - r.top; };
    ASSERT_NE(height(second.displayRect), height(firstBefore));
    ASSERT_TRUE(PressRibbon(ID_SAME_HEIGHT)) << "Same Height is on the ribbon";
    EXPECT_EQ(height(second.displayRect), height(firstBefore)) << "the box takes the first one's height";
    EXPECT_EQ(first.displayRect.left, firstBefore.left) << "member 0 stays where it was";
    EXPECT_EQ(first.displayRect.top, firstBefore.top);
    EXPECT_TRUE(doc.IsModified());
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
