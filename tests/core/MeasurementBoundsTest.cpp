/*
 * Tests CheckMeasurementBounds, which compares a value with the limits for its kind and axis,
 * reports a breach and returns the value to go on with. Values carry three implied decimals, so
 * 2550000 is 2,550 dots and 128000 is a count of 128. The tests vary the page resolution, the
 * options and the tolerance switch, then compare the returned values and the recorded boxes. The
 * last one covers a side effect on the open job's paper size.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementValues.h"
#include "model/PaperSizes.h"
#include "data/CVplJob.h"

namespace {

// A portrait Letter page (2,550 x 3,300 dots) at 300 dpi.
class MeasurementBounds : public CoreFixture {
protected:
    MeasurementBounds()
    {
        doc().PageSetup.flags = MultiUpSettings_record::kPortrait;
        // Index 1 goes with 300 dpi; a later test sets index 0 for 240.
        doc().PageResolutionIndex = 1;
        doc().PrinterResolutionIndex = 1;
        // Upper limit for the font index kind: a value of 12000 means index 12, which is above 10.
        doc().FontsDeclared = 10;
    }
};

struct BoundsCase {
    const char* what;
    int kind;
    int axis;
    int32_t value;
    // What the check returns, which need not be a repaired value: some breaches are reported and
    // handed back unchanged, such as -2000 for an x coordinate.
    int32_t expected;
    const char* shown;  // "<severity> #<id>" or "" for none
};

// Axis 0 is bounded by the page width, 2550000, and axis 1 by its height, 3300000. A box 5 dots
// too wide gets a warning and one 11 dots too wide an error, and both are cut to the width. A
// circle radius of 1300000 doubles to 2600000, so it is cut to half the width, 1275000. EVERY at
// -3400000 loses its sign and is then cut to the height.
const BoundsCase kCases[] = {
    {"page side not positive", 0, 0, 0, 22500000, "Error #8014"},
    {"page side above 75 inches", 0, 1, 22600000, 22500000, "Error #8015"},
    {"grid cell not positive", 1, 0, 0, 30000, "Error #8016"},
    {"grid cell above the page", 1, 0, 2600000, 2550000, "Error #8017"},
    {"grid origin left of the page", 2, 0, -5000, -5000, "Warning #8018"},
    {"x of -1 dot is within the tolerance", 4, 0, -1000, -1000, ""},
    {"x of -2 dots is off the page", 4, 0, -2000, -2000, "Error #8019"},
    {"EVERY beyond the page", 5, 1, -3400000, 3300000, "Error #8020"},
    {"repeats above 128 across", 6, 0, 200000, 128000, "Error #8022"},
    {"repeats of 200 down pass", 6, 1, 200000, 200000, ""},
    {"no repeats", 6, 1, 0, 1000, "Error #8021"},
    {"box a little too wide", 8, 0, 2555000, 2550000, "Warning #8024"},
    {"box far too wide", 8, 0, 2561000, 2550000, "Error #8024"},
    {"box of no width", 8, 0, -200000, 200000, "Error #8023"},
    {"circle radius doubles past the page", 9, 0, 1300000, 1275000, "Error #8024"},
    {"graphic above 75 inches", 11, 0, 22501000, 22500000, "Error #8030"},
    {"font index 0", 14, 0, 0, 1000, "Error #8011"},
    {"font index above the declared", 14, 0, 12000, 12000, "Error #8013"},
    {"named value beyond bounds", 16, 0, 32767001, 32767001, "Error #8025"},
    {"interword of half a dot", 17, 0, 500, 500, ""},
    {"interword of zero", 17, 0, 0, 1000, "Error #8026"},
    {"font height 1,024 dots", 19, 0, 1024000, 1023000, "Error #8028"},
    {"font height below zero", 19, 0, -1000, 0, "Error #8027"},
    {"font width 255,049 hundredths passes", 20, 0, 255049000, 255049000, ""},
    {"font width 255,050 hundredths", 20, 0, 255050000, 255000000, "Error #8028"},
    {"column size below zero", 25, 0, -1000, 1950000, "Error #8031"},
    {"negative coordinate", 28, 0, -1000, 0, "Error #8102"},
    {"paper beyond 75 inches", 30, 0, 23000000, 22500000, "Error #8101"},
    {"kind 31 is no check", 31, 0, 5000, 5000, "Fatal #11006"},
};

TEST_F(MeasurementBounds, EachKindReportsAndRepairs)
{
    for (const BoundsCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the titles compared below belong to that case alone.
        host_.shown.clear();
        EXPECT_EQ(CheckMeasurementBounds(doc(), c.value, c.kind, c.axis, UnitInch), c.expected);
        const std::vector<std::string> titles = ShownTitles();
        if (*c.shown)
            EXPECT_EQ(titles, std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(titles.empty());
    }
}

// Coordinates are 300-dpi dots whatever the page's resolution: on a page of
// 240 dpi the paper bounds them at its full width, not four fifths of it.
TEST_F(MeasurementBounds, ACoordinateInsideAPageOfAnotherResolutionIsOnThePage)
{
    // Scaled to 240 dpi the width would be 2550 * 4 / 5 = 2040 dots, and both values below would
    // be off the page.
    doc().PageResolutionIndex = 0;
    host_.shown.clear();
    EXPECT_EQ(CheckMeasurementBounds(doc(), 2500000, 3, 0, UnitInch), 2500000);
    EXPECT_EQ(CheckMeasurementBounds(doc(), 3200000, 3, 1, UnitInch), 3200000);
    const auto errors = [&] {
        const std::vector<std::string> titles = ShownTitles();
        // Counts this one message, so others shown along the way do not affect the result.
        return std::count(titles.begin(), titles.end(), std::string("Error #8019"));
    };
    EXPECT_EQ(errors(), 0) << "off the actual page";
    // 10 dots past the right edge: reported, but handed back as it is, since no option asks for it
    // to be moved.
    EXPECT_EQ(CheckMeasurementBounds(doc(), 2560000, 3, 0, UnitInch), 2560000);
    EXPECT_EQ(errors(), 1);
}

TEST_F(MeasurementBounds, MessagesNameTheQuantityAndTheExcessInTheCallersUnit)
{
    // The radius doubles to 2,600 dots, 50 over the width, and 50 / 300 inch is 0.1667. The next
    // call asks for printer dots and gets its excess in them, while a repetition is a plain count
    // and shows no unit.
    CheckMeasurementBounds(doc(), 1300000, 9, 0, UnitInch);
    CheckMeasurementBounds(doc(), -2000, 4, 0, UnitPrinterDot);
    CheckMeasurementBounds(doc(), 200000, 6, 0, UnitInch);
    ASSERT_EQ(host_.shown.size(), 3u);
    EXPECT_EQ(host_.shown[0].text, u"Circle diameter exceeds size of page by 0.1667\"");
    EXPECT_EQ(host_.shown[1].text, u"X coordinate left of actual page by 2 dots");
    EXPECT_EQ(host_.shown[2].text, u"Repetition value of 200 exceeded maximum 128");
}

TEST_F(MeasurementBounds, OffPageCoordinatesMoveBackWhenTheResourceSetAsks)
{
    // With this option a coordinate goes to the edge it overran: 0 on the left, 2550000 on the
    // right.
    doc().Settings.options = kOptMoveOntoPage;
    EXPECT_EQ(CheckMeasurementBounds(doc(), -5000, 3, 0, UnitInch), 0);
    EXPECT_EQ(CheckMeasurementBounds(doc(), 2600000, 3, 0, UnitInch), 2550000);
    // Assigned rather than added, so the move is switched off again and -5000 comes back unchanged
    // and without a message.
    doc().Settings.options = kOptNoCoordinateChecks;
    host_.shown.clear();
    EXPECT_EQ(CheckMeasurementBounds(doc(), -5000, 3, 0, UnitInch), -5000);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(MeasurementBounds, TheToleranceSwitchWidensTheCoordinateCheck)
{
    // 50 dots off the page now passes in silence, where the case table has -2000, only 2 dots off,
    // as an error.
    frame_.PositionTolerance = 1;
    EXPECT_EQ(CheckMeasurementBounds(doc(), -50000, 4, 0, UnitInch), -50000);
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace

namespace {

TEST_F(MeasurementBounds, APaperSizeCheckBringsTheOpenJobsPaperUpToDate)
{
    CVplJob job;
    SetPaperSizeCode(job.pageSetup, false, 0);  // Letter
    job.pageSetup.flags |= MultiUpSettings_record::kPortrait;
    doc().Job = &job;
    // The document already has its job, but while the frame says none is open the check leaves the
    // job's width at 0. Once JobOpen is set, the same call fills in 2,550 by 3,300 dots from the
    // paper code and the portrait flag.
    CheckMeasurementBounds(doc(), 2550000, 30, 0, 0);
    EXPECT_EQ(job.pageSetup.pageWidth.value, 0) << "no job open in the frame";

    frame_.JobOpen = true;
    EXPECT_EQ(CheckMeasurementBounds(doc(), 2550000, 30, 0, 0), 2550000);
    EXPECT_EQ(ResolveValueUnit(doc(), job.pageSetup.pageWidth), 2550000);
    EXPECT_EQ(ResolveValueUnit(doc(), job.pageSetup.pageHeight), 3300000);
    frame_.JobOpen = false;
    // job ends with this body, while the document lives on until the fixture's destructor, so the
    // pointer must not stay behind.
    doc().Job = nullptr;
}

}  // namespace
