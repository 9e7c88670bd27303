// Repeat instances added by clicks and taken away again.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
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
        Doc().PageSetup.pageWidthDots = Doc().PageSetup.pageHeightDots = 3000;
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
    void Click(int x, int y) { view_.selection.AddRepeatAtPoint(Doc(), {x * 1000, y * 1000}); }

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
        EXPECT_EQ(view_.selection.DeleteSelectedRepeats(Doc(), box_, KindBox), 1);
        EXPECT_EQ(box_->repeats.mode, c.mode);
        EXPECT_EQ(box_->repeats.count, c.count);
        EXPECT_EQ(Positions(box_->repeats.xs), c.positions);
        EXPECT_EQ(ResolveValueUnitDots(Doc(), box_->x), c.boxX);
        EXPECT_TRUE(view_.selectedRepeats.empty());
    }
    EXPECT_EQ(view_.selection.DeleteSelectedRepeats(Doc(), box_, KindBox), 0) << "nothing selected";
}

TEST_F(RepeatPlacement, DeletingTheObjectOfASingleListedInstanceMovesItThere)
{
    box_->repeats.mode = RepeatExact;
    box_->repeats.axis = 1;
    box_->repeats.count = 1;
    box_->repeats.ys.Add(RepeatDots(700));
    view_.selectedRepeats = {0xFFFF};
    view_.selection.DeleteSelectedRepeats(Doc(), box_, KindBox);
    EXPECT_EQ(box_->repeats.count, 0);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box_->y), 700);
    EXPECT_EQ(box_->repeats.ys.GetSize(), 0);
}

TEST_F(RepeatPlacement, AnInstanceThatWouldLeaveThePageIsNotAdded)
{
    // The box is 50 x 20 at (100, 100) with a 4-dot border on a 3000-dot
    // page: half the border must stay on the page, so its far edges end at 2997.
    struct Case {
        int mode;
        std::vector<POINT> clicks;
        int count;
    };
    const Case cases[] = {
        {RepeatExact, {{110, 2977}, {110, 2978}}, 1},                  // down: the bottom edge at 2997, then past it
        {RepeatExact, {{2947, 105}, {2948, 105}}, 1},                  // across: the right edge
        {RepeatEven, {{110, 1500}, {1, 1}, {1, 1}}, 2},                // steps of 1400: the third lands at 4300
        {RepeatRandom, {{2947, 2977}, {2947, 2978}}, 1},
        {RepeatStaggered, {{1000, 1000}, {1, 1}, {1, 1}, {1, 1}}, 3},  // the fourth would start at 3700
    };
    for (const Case& c : cases) {
        box_->repeats = FormRepeats{};
        view_.repeatMode = c.mode;
        for (const POINT p : c.clicks)
            Click(p.x, p.y);
        EXPECT_EQ(box_->repeats.count, c.count) << "mode " << c.mode;
    }
    const int16_t level = Doc().UndoLevel;
    Click(1, 1);
    EXPECT_EQ(Doc().UndoLevel, level) << "a refused click takes no undo step";
}

TEST_F(RepeatPlacement, AnInstanceThatNoLongerFitsIsTakenBackWithItsUndoStep)
{
    // A box of no size fails the re-measure whatever is added to it.
    box_->width = RepeatDots(0);
    box_->height = RepeatDots(0);
    view_.repeatMode = RepeatExact;
    const int16_t level = Doc().UndoLevel;
    Click(110, 300);
    EXPECT_EQ(box_->repeats.count, 0);
    EXPECT_EQ(box_->repeats.ys.GetSize(), 0);
    EXPECT_EQ(box_->repeats.xs.GetSize(), 0);
    EXPECT_EQ(Doc().UndoLevel, level);

    // A box of a size keeps its instance and its undo step.
    box_->width = RepeatDots(50);
    box_->height = RepeatDots(20);
    Click(110, 300);
    EXPECT_EQ(box_->repeats.count, 1);
    EXPECT_NE(Doc().UndoLevel, level);
}

}  // namespace
