/*
 * Pins how a data box's measured size is put to use: one function picks a mode from the box and a
 * set of switches, the other writes the measure into the box or its first column. The mode checks
 * mostly run on one box whose state builds up from step to step, so their order matters. Measures
 * go in as plain numbers and come out a thousand times larger in the unit values.
 */
#include <gtest/gtest.h>

#include "data/DataBoxMeasure.h"
#include "model/CFormDataBox.h"

namespace {

TEST(DataBoxMeasureTest, ModeFollowsLineDataColumnsAndFitting)
{
    CFormDataBox box;
    DataBoxMeasureSwitches sw;
    EXPECT_EQ(DataBoxMeasureMode(box, false, false, sw), 0);
    box.columnWidthOn = 1;
    box.columns.emplace();
    EXPECT_EQ(DataBoxMeasureMode(box, false, false, sw), 1);
    EXPECT_EQ(DataBoxMeasureMode(box, false, true, sw), 3);
    sw.ownSize = true;
    EXPECT_EQ(DataBoxMeasureMode(box, false, true, sw), 0);
    // Clears ownSize, so that the next results come from mergeAsText alone.
    sw = {};
    sw.mergeAsText = false;
    // With mergeAsText off, the second argument separates the two results: true gives 2, false
    // gives 0, although the third argument is true in both.
    EXPECT_EQ(DataBoxMeasureMode(box, true, true, sw), 2);
    EXPECT_EQ(DataBoxMeasureMode(box, false, true, sw), 0);
    // Line fitting fits horizontal boxes only.
    CFormDataBox fitted;
    DataBoxMeasureSwitches fitting;
    fitting.lineFitting = true;
    EXPECT_EQ(DataBoxMeasureMode(fitted, false, false, fitting), 1);
    fitted.direction = 1;
    EXPECT_EQ(DataBoxMeasureMode(fitted, false, false, fitting), 0);
}

TEST(DataBoxMeasureTest, TheMeasureBecomesTheBoxSize)
{
    CFormDataBox box;
    box.measuredWidth = 300;
    box.measuredHeight = 40;
    ApplyDataBoxExtent(box, 0, true, {});
    EXPECT_TRUE(box.boxWidth.IsResolved());
    EXPECT_EQ(box.boxWidth.value, 300000);
    EXPECT_EQ(box.boxHeight.value, 40000);
    box.direction = 1;  // vertical: exchanged
    // The measure is still 300 by 40, but 300 now lands in the height. The sizes left by the first
    // call do not stop the second from writing.
    ApplyDataBoxExtent(box, 0, true, {});
    EXPECT_EQ(box.boxWidth.value, 40000);
    EXPECT_EQ(box.boxHeight.value, 300000);

    // A box with columns that does not merge as text takes the measure as
    // its first column; a fitted box keeps its size.
    CFormDataBox columns;
    columns.columnWidthOn = 1;
    // Starts at 1000000, so the 250000 found later can only come from the measured 250.
    columns.columns.emplace().widths.Add(value_unit::Resolved(1000000, 0));
    columns.measuredWidth = 250;
    DataBoxMeasureSwitches sw;
    sw.mergeAsText = false;
    ApplyDataBoxExtent(columns, 1, true, sw);
    EXPECT_EQ(columns.columns->widths[0].value, 250000);
    EXPECT_EQ(columns.boxWidth.value, 0);

    // A conditional box without a size takes its rectangle's.
    CFormDataBox conditional;
    conditional.conditionalText = 1;
    // 110 - 10 = 100 wide and 70 - 20 = 50 high, then times 1000.
    conditional.placedRect = {10, 20, 110, 70};
    ApplyDataBoxExtent(conditional, 1, false, {});
    EXPECT_EQ(conditional.boxWidth.value, 100000);
    EXPECT_EQ(conditional.boxHeight.value, 50000);
}

}  // namespace
