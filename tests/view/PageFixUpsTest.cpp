// The page fix-ups after a load or a restore: page size by orientation,
// line positions, image turns and rotations taken off the turned display.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/ModelFixture.h"
#include "view/PageFixUps.h"

namespace {

class PageFixUps : public ModelFixture {};

TEST_F(PageFixUps, RotationsTakenOffTheTurnedDisplay)
{
    struct Case {
        int design, rotation;
        int expected, turns;
        bool compensated;
    };
    for (const Case& c : {Case{0, 2, 2, 0, false}, Case{1, 0, 3, 3, true}, Case{2, 1, 3, 2, true},
                          Case{3, 3, 0, 1, true}}) {
        SCOPED_TRACE(c.design);
        int rotation = c.rotation, turns = 0;
        bool compensated = false;
        CompensateDesignRotation(c.design, rotation, turns, compensated);
        EXPECT_EQ(rotation, c.expected);
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(compensated, c.compensated);
    }
}

TEST_F(PageFixUps, ThePageSizeFollowsTheOrientationBit)
{
    MultiUpSettings_record& page = Doc().PageSetup;
    page.flags |= MultiUpSettings_record::kPortrait;
    page.pageWidthDots = 3300;
    page.pageHeightDots = 2550;
    page.pageWidth = At(3300000);
    page.pageHeight = At(2550000);
    OrientPageSize(Doc());
    EXPECT_EQ(page.pageWidthDots, 2550);
    EXPECT_EQ(page.pageHeightDots, 3300);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), page.pageWidth), 2550);
    EXPECT_EQ(Doc().PageHeightDots, 3300);

    // Sizes from the measurements alone: the measurements stay as they are.
    page.flags &= ~MultiUpSettings_record::kPortrait;
    page.pageWidthDots = 0;
    page.pageHeightDots = 0;
    OrientPageSize(Doc());
    EXPECT_EQ(page.pageWidthDots, 3300);
    EXPECT_EQ(page.pageHeightDots, 2550);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), page.pageWidth), 2550);
}

TEST_F(PageFixUps, MarkingATrackSetsItsLinesInTheTableOfItsPitch)
{
    MarkLinePositions(Doc(), 0, 300, 6, 0, 1);
    int entries = 0;
    const uint8_t* six = LinePositionTable(Doc(), 6, entries);
    ASSERT_EQ(entries, 84);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(six[i], i < 6 ? 1 : 0) << i;
    // Every second line, and nothing past the table's 14 inches.
    MarkLinePositions(Doc(), 0, 5000, 5, 1, 2);
    const uint8_t* five = LinePositionTable(Doc(), 5, entries);
    EXPECT_EQ(five[0], 2);
    EXPECT_EQ(five[1], 0);
    EXPECT_EQ(five[68], 2);
    EXPECT_EQ(five[70], 0);  // the second table beside it is untouched
    EXPECT_EQ(LinePositionTable(Doc(), 7, entries), nullptr);
}

TEST_F(PageFixUps, ImagesTurnToThePageTheyAreShownOn)
{
    // Designed on orientation 1, shown on 0: one clockwise turn.
    ImageTurnPlan plan = PlanImageTurns(0, 1, 0, 0);
    EXPECT_EQ(plan.turns, 1);
    EXPECT_FALSE(plan.swapSizes);
    // An angle of 180 becomes two turns and the quarter-turn setting 2.
    plan = PlanImageTurns(0, 0, 0, 180);
    EXPECT_EQ(plan.turns, 2);
    EXPECT_EQ(plan.quarterSetting, 2);
    EXPECT_TRUE(plan.clearAngle);
    // Not recorded: the page's orientation is taken; other angles stay.
    plan = PlanImageTurns(0, 4, 2, 45);
    EXPECT_EQ(plan.turns, 0);
    EXPECT_EQ(plan.quarterSetting, -1);
    // Differing orientations whose turns cancel swap the sizes first.
    plan = PlanImageTurns(1, 0, 1, 0);
    EXPECT_TRUE(plan.swapSizes);
    EXPECT_EQ(plan.turns, 1);
    // Four turns record orientation 0, never "not recorded".
    EXPECT_EQ(DesignedOrientationAfterTurns(4), 0);
    EXPECT_EQ(DesignedOrientationAfterTurns(5), 1);
    EXPECT_EQ(DesignedOrientationAfterTurns(1), 1);
}

}  // namespace
