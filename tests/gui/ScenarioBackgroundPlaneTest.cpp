// A shape of the example card moved into the background plane through its
// context menu: the question is answered Yes, and the box lies there after.

#include <QMenu>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "view/CDravikView.h"

namespace {

using guitest::CommandScenarioTest;

// Selects the first box of the example card with a left click, then opens its context menu at the
// same point and picks the background plane entry by keyboard. The message box answers and the
// menu callback are in place before the clicks that need them. The result is read from the box
// itself, followed by the document's modified mark and a save and reopen check.
TEST_F(CommandScenarioTest, AFrameBoxGoesIntoTheBackgroundPlaneFromItsMenu)
{
    guitest::MessageBoxAnswers answers([](const QString& text) {
        return text.startsWith(QStringLiteral("Remove element(s) from static form")) ? QStringLiteral("Yes")
                                                                                     : QString();
    });
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const CFormBox& frame = *doc.ListOf<CFormBox>().GetHead();
    ASSERT_EQ(frame.backgroundPlane, 0);
    const RECT& edge = frame.objectRect;
    // A point on the left edge, about 41 units below the top: the centre of a 2 by 2 square, clear
    // of the corner.
    const QPoint point =
        guitest::ViewPixels(*View(), edge.left, edge.top + 40, edge.left + 2, edge.top + 42).center();
    gui::DesignViewWidget* widget = ViewWidget();
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    guitest::Settle(100);
    ASSERT_EQ(View()->selectedKind, KindBox);

    bool chosen = false;
    guitest::WhenShown(QStringLiteral("context-menu"), [&chosen](QWidget& w) {
        auto* menu = qobject_cast<QMenu*>(&w);
        QAction* action = menu ? guitest::MenuAction(*menu, QStringLiteral("Toggle in/out of Background Plane")) : nullptr;
        if (!action) {
            // Closes a menu that lacks the entry, so the test goes on to fail below.
            if (menu)
                QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        chosen = true;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(widget, Qt::RightButton, {}, point);
    QTest::mouseRelease(widget, Qt::RightButton, {}, point);
    // On failure, `chosen` tells a missing menu entry from a command that left the box unchanged.
    ASSERT_TRUE(guitest::SettleUntil([&] { return frame.backgroundPlane != 0; })) << "chosen: " << chosen;
    EXPECT_TRUE(answers.Texts().size() == 1 && answers.Texts()[0].startsWith("Remove element(s) from static form"));
    EXPECT_TRUE(doc.IsModified());
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
