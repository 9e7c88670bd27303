// Repeat instances added by clicks and taken away again.

#include <gtest/gtest.h>

#include "core/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"

namespace {

value_unit RepeatDots(int32_t dots) { return At(dots * 1000); }

class RepeatPlacement : public ModelFixture {
protected:
    RepeatPlacement()
    {
        Doc().PageSetup.pageWidth = RepeatDots(3000);
        Doc().PageSetup.pageHeight = RepeatDots(3000);
        view_.SetDocument(&Doc());
        box_ = Doc().AddNewBox(0);
        box_->x = RepeatDots(100);
        box_->y = RepeatDots(100);
        box_->width = RepeatDots(50);
        box_->height = RepeatDots(20);
        box_->CalcBounds(Doc());
        box_->NormalizeBounds(Doc(), false);
        view_.selectedObject = box_;
        view_.selectedKind = KindBox;
    }

    std::vector<int> Positions(const OCArray<value_unit>& list)
    {
        std::vector<int> dots;
        for (int i = 0; i < list.GetSize(); ++i)
            dots.push_back(ResolveValueUnitDots(Doc(), list[i]));
        return dots;
    }
    void Click(int x, int y) { view_.AddRepeatAtPoint(Doc(), {x * 1000, y * 1000}); }

    CDravikView view_;
    CFormBox* box_ = nullptr;
};

TEST_F(RepeatPlacement, ListedPositionsTakeEachSpotOnceAlongTheChosenAxis)
{
    view_.repeatMode = RepeatExact;
    Click(110, 300);  // below a wide box: down
    Click(110, 300);
    Click(500, 500);
    EXPECT_EQ(box_->repeats.count, 2);
    EXPECT_EQ(box_->repeats.axis, 1);
    EXPECT_EQ(Positions(box_->repeats.ys), (std::vector<int>{300, 500}));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RepeatPlacement, OnlyTheFirstClickSetsTheStep)
{
    view_.repeatMode = RepeatEven;
    Click(400, 110);  // beside it: across
    Click(900, 900);
    EXPECT_EQ(box_->repeats.count, 2);
    EXPECT_EQ(box_->repeats.axis, 0);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box_->repeats.stepX), 300);
}

TEST_F(RepeatPlacement, DeletingInstancesOfAStepRepeat)
{
    struct Case {
        std::vector<uint16_t> selected;
        int mode;
        int count;
        std::vector<int> positions;
        int boxX;
    };
    const Case cases[] = {
        {{2}, RepeatEven, 2, {}, 100},                 // the last: the step stays
        {{1, 2}, RepeatEven, 1, {}, 100},
        {{1}, RepeatExact, 2, {200, 400}, 100},        // a middle one: listed positions
        {{0xFFFF}, RepeatExact, 2, {300, 400}, 200},   // the object: onto its first instance
    };
    for (const Case& c : cases) {
        box_->repeats = FormRepeats{};
        box_->repeats.mode = RepeatEven;
        box_->repeats.axis = 0;
        box_->repeats.count = 3;
        box_->repeats.stepX = RepeatDots(100);
        box_->x = RepeatDots(100);
        view_.selectedRepeats = c.selected;
        EXPECT_EQ(view_.DeleteSelectedRepeats(Doc(), box_, KindBox), 1);
        EXPECT_EQ(box_->repeats.mode, c.mode);
        EXPECT_EQ(box_->repeats.count, c.count);
        EXPECT_EQ(Positions(box_->repeats.xs), c.positions);
        EXPECT_EQ(ResolveValueUnitDots(Doc(), box_->x), c.boxX);
        EXPECT_TRUE(view_.selectedRepeats.empty());
    }
    EXPECT_EQ(view_.DeleteSelectedRepeats(Doc(), box_, KindBox), 0) << "nothing selected";
}

TEST_F(RepeatPlacement, DeletingTheObjectOfASingleListedInstanceMovesItThere)
{
    box_->repeats.mode = RepeatExact;
    box_->repeats.axis = 1;
    box_->repeats.count = 1;
    box_->repeats.ys.Add(RepeatDots(700));
    view_.selectedRepeats = {0xFFFF};
    view_.DeleteSelectedRepeats(Doc(), box_, KindBox);
    EXPECT_EQ(box_->repeats.count, 0);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box_->y), 700);
    EXPECT_EQ(box_->repeats.ys.GetSize(), 0);
}

}  // namespace
