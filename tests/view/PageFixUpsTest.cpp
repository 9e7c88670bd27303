// The page fix-ups after a load or a restore: page size by orientation and
// rotations taken off the turned display.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/ModelFixture.h"
#include "view/PageFixUps.h"

namespace {

// The fixture supplies the document whose page size the second test fixes up.
class PageFixUps : public ModelFixture {};

TEST_F(PageFixUps, RotationsTakenOffTheTurnedDisplay)
{
    // Quarter turns run from 0 to 3 and wrap. The expected rotation is the old one less the
    // design's: 1 - 2 gives -1, which wraps to 3. The turns handed back undo the design, so 1
    // gives 3, and a design of 0 changes nothing.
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
    // The portrait bit meets a page wider than high, so width and height trade places, in dots and
    // in the measurements alike.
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
    // Zero dots make the measurements the source; the first call left them at 2550 by 3300, and
    // landscape turns them for the dots.
    page.pageWidthDots = 0;
    page.pageHeightDots = 0;
    OrientPageSize(Doc());
    EXPECT_EQ(page.pageWidthDots, 3300);
    EXPECT_EQ(page.pageHeightDots, 2550);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), page.pageWidth), 2550);
}

}  // namespace
