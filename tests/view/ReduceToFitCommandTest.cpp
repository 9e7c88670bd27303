// "Reduce to Fit Tied Object": offered for a tied data box, and switched on
// it keeps only the row of the box's position.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ModelFixture.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Drives the reduce-to-fit command on a selected data box through the view's command routing and
// reads its enabled and checked state afresh around each step. The box starts selected but untied,
// and the document unmodified, so a check mark or a modified flag seen later comes from the test's
// own steps.
class ReduceToFitCommand : public ModelFixture {
protected:
    ReduceToFitCommand()
    {
        view_.SetDocument(&Doc());
        box_ = Doc().AddNewDataBox(0);
        view_.selectedObject = box_;
        view_.selectedKind = KindDataBox;
        Doc().SetModifiedFlag(false);
    }
    CCmdUI Updated()
    {
        CCmdUI state(ID_REDUCE_TO_FIT_TIED);
        state.DoUpdate(view_, true);
        return state;
    }
    CDravikView view_;
    CFormDataBox* box_ = nullptr;
};

TEST_F(ReduceToFitCommand, ATiedBoxTakesItAndKeepsTheRowOfItsPosition)
{
    EXPECT_FALSE(Updated().IsEnabled()) << "not tied";
    box_->attachment.kind = KindBox;
    box_->value79 = 5;  // middle row, right
    EXPECT_TRUE(Updated().IsEnabled());
    EXPECT_EQ(Updated().GetCheck(), 0);

    ASSERT_TRUE(view_.RouteCommand(ID_REDUCE_TO_FIT_TIED));
    EXPECT_EQ(box_->reduceToFit, 1);
    // Positions count along rows of three: 5 ends the row 3, 4, 5, so it becomes 3.
    EXPECT_EQ(box_->value79, 3) << "the left of its row";
    EXPECT_EQ(Updated().GetCheck(), 1);
    EXPECT_TRUE(Doc().IsModified());

    // 8 is not the left of its row, so a second move to the left would show as 6.
    box_->value79 = 8;
    ASSERT_TRUE(view_.RouteCommand(ID_REDUCE_TO_FIT_TIED));
    EXPECT_EQ(box_->reduceToFit, 0);
    EXPECT_EQ(box_->value79, 8) << "switched off, the position stays";
}

}  // namespace
