#include <gtest/gtest.h>

#include "ViewMouseFixture.h"

namespace {

using ViewTabChange = ViewMouseFixture;

TEST_F(ViewTabChange, AFormLeftMidDragKeepsNoSelectionDragOrCapture)
{
    CFormBox* box = AddBox(100, 100, 300, 200);
    Press(175, 300);
    Press(175, 300);  // a move drag of the selected box begins
    ASSERT_EQ(view_.selectedObject, box);
    ASSERT_EQ(view_.editMode, EditMode::MoveDrag);
    ASSERT_TRUE(view_.mouseCaptured);
    ASSERT_TRUE(view_.dragPending);

    view_.jobCommands.EndViewTracking();
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_FALSE(view_.mouseCaptured);
    view_.jobCommands.ClearDragState();
    EXPECT_FALSE(view_.dragPending);
    EXPECT_EQ(view_.draggedHandle, 0);

    view_.jobCommands.ClearSelectionForTabChange(Doc());
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
    // The box itself stays on the form.
    Press(175, 300);
    EXPECT_EQ(view_.selectedObject, box);
}

}  // namespace
