// The desktop's standard keys in the design view of the example job.

#include <QKeySequence>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "core/MeasurementValues.h"
#include "view/CDravikView.h"

namespace {

using guitest::CommandScenarioTest;

TEST_F(CommandScenarioTest, StandardKeysActOnTheDesign)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const auto selected = [&] { return static_cast<int>(doc.GroupMembers[0].GetSize()); };

    PressKey(Qt::Key_A, Qt::ControlModifier);
    const int all = selected();
    ASSERT_GT(all, 1);

    // Arrow: moves the selection; undo puts it back, redo moves it again.
    const auto firstTop = [&] { return ResolveValueUnitDots(doc, doc.Texts.GetHead()->y); };
    const int32_t top = firstTop();
    PressKey(Qt::Key_Down);
    guitest::Settle(300);
    EXPECT_TRUE(doc.IsModified());
    const int32_t moved = firstTop();
    EXPECT_NE(moved, top);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(firstTop(), top);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(firstTop(), moved);

    // Copy, then Delete removes the selection; Paste brings it back.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(doc.Texts.GetHead(), nullptr);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_NE(doc.Texts.GetHead(), nullptr);

    // Save writes the design: it is no longer modified.
    PressKey(Qt::Key_S, Qt::ControlModifier);
    guitest::Settle(100);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
