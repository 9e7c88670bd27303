/*
 * Starts a move drag on a box, then ends tracking, clears the drag state and clears the selection,
 * checking what each step resets.
 */
#include <gtest/gtest.h>

#include "ViewMouseFixture.h"

namespace {

using ViewTabChange = ViewMouseFixture;

TEST_F(ViewTabChange, AFormLeftMidDragKeepsNoSelectionDragOrCapture)
{
    CFormBox* box = AddBox(100, 100, 300, 200);
    Press(175, 300);
    // The first press selects the box; only a second press on the selected box starts the drag
    // that the later steps must undo.
    Press(175, 300);  // a move drag of the selected box begins
    ASSERT_EQ(view_.selectedObject, box);
    ASSERT_EQ(view_.editMode, EditMode::MoveDrag);
    ASSERT_TRUE(view_.mouseTracking.mouseCaptured);
    ASSERT_TRUE(view_.mouseTracking.dragPending);

    view_.jobCommands.EndViewTracking();
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
    view_.jobCommands.ClearDragState();
    EXPECT_FALSE(view_.mouseTracking.dragPending);
    EXPECT_EQ(view_.mouseTracking.draggedHandle, 0);

    view_.jobCommands.ClearSelectionForTabChange(Doc());
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
    // The box itself stays on the form.
    Press(175, 300);
    EXPECT_EQ(view_.selectedObject, box);
}

}  // namespace
