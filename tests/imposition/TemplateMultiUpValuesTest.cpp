// The job's multiple-up values a finished template gives.
#include <gtest/gtest.h>

#include "model/PaperSizes.h"
#include "imposition/ImpositionOrder.h"
#include "imposition/TemplateMultiUpValues.h"

namespace {

// Builds a landscape Letter sheet with ups in two rows of three, in units of 300000 to the inch,
// so 3300000 by 2550000 is 11 by 8.5 inches. Tests change their own copy and rely on the numbers
// here.
ImportTemplateStructure TwoByThreeTemplate()
{
    ImportTemplateStructure t;
    t.multiUpMode = kMultiUpRows;
    t.upRows = 2;
    t.upColumns = 3;
    t.designWidth = 1125000;  // with the bleed
    t.designHeight = 675000;
    // The horizontal pitch is 75000 wider than the design and the vertical one equals its height,
    // so one gap comes out non-zero and the other zero.
    t.pitchHorizontal = 1200000;
    t.pitchVertical = 675000;
    t.marginLeft = t.marginRight = 100000;
    t.marginTop = t.marginBottom = 200000;
    t.hasPaperSize = 1;
    t.paperOrientation = 0;
    t.paperWidth = 3300000;
    t.paperHeight = 2550000;
    return t;
}

TEST(TemplateMultiUpValues, OrderStackingAndPlacementByTemplate)
{
    struct Case {
        const char* label;
        std::function<void(ImportTemplateStructure&)> change;
        int method, stackSize, direction;
    };
    // A stack count together with the stacked flag gives kMethodLine, a count without the flag
    // gives kMethodStack, and both hand the count on as stackSize.
    const Case cases[] = {
        {"rows", [](ImportTemplateStructure&) {}, kMethodPage, 1, kDirectionRow},
        {"columns", [](ImportTemplateStructure& t) { t.multiUpMode = kMultiUpColumns; }, kMethodPage, 1,
         kDirectionColumn},
        {"stacked", [](ImportTemplateStructure& t) { t.stackCount = 4; t.stacked = 1; }, kMethodLine, 4,
         kDirectionRow},
        {"z-sorted", [](ImportTemplateStructure& t) { t.stackCount = 100; }, kMethodStack, 100, kDirectionRow},
        {"custom positions", [](ImportTemplateStructure& t) {
             t.multiUpMode = kMultiUpCustom;
             // Each entry is rotation, x, y: {3, 30, 40} ends up as 3 in customRotations, 30 in
             // customX and 40 in customY.
             t.customUps = {{0, 10, 20}, {3, 30, 40}};
         }, kMethodPage, 1, kDirectionCustom},
    };
    for (const Case& c : cases) {
        ImportTemplateStructure t = TwoByThreeTemplate();
        c.change(t);
        const MultiUpJobValues job = MultiUpJobValuesFromTemplate(t);
        EXPECT_EQ(job.method, c.method) << c.label;
        EXPECT_EQ(job.stackSize, c.stackSize) << c.label;
        EXPECT_EQ(job.direction, c.direction) << c.label;
    }
    ImportTemplateStructure custom = TwoByThreeTemplate();
    custom.multiUpMode = kMultiUpCustom;
    custom.customUps = {{0, 10, 20}, {3, 30, 40}};
    const MultiUpJobValues job = MultiUpJobValuesFromTemplate(custom);
    EXPECT_EQ(job.customX, (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(job.customY, (std::vector<int32_t>{20, 40}));
    EXPECT_EQ(job.customRotations, (std::vector<int32_t>{0, 3}));
}

TEST(TemplateMultiUpValues, MarginsAndGapsLessTheBleedOnTheTemplatesSheet)
{
    ImportTemplateStructure t = TwoByThreeTemplate();
    t.hasBleed = 1;
    t.bleed = 37500;
    const MultiUpJobValues job = MultiUpJobValuesFromTemplate(t);
    EXPECT_EQ(job.bleed, 37500);
    // The bleed comes off each margin, 100000 - 37500 = 62500 and 200000 - 37500 = 162500, but not
    // off the gap, which stays 1200000 - 1125000 = 75000.
    EXPECT_EQ(job.marginLeft, 62500);
    EXPECT_EQ(job.marginTop, 162500);
    EXPECT_EQ(job.gapH, 75000) << "the pitch less the up";
    EXPECT_EQ(job.gapV, 0);
    EXPECT_EQ(job.record.Orientation(), 0u);
    EXPECT_FALSE(job.record.IsPortrait());
    EXPECT_EQ(GetPaperSizeCode(job.record, false), kPaperLetter);
    // The record holds dots of 1000 units, so 3300000 becomes 3300.
    EXPECT_EQ(job.record.pageWidthDots, 3300);

    t.paperWidth = 3000000;  // no standard sheet
    const MultiUpJobValues custom = MultiUpJobValuesFromTemplate(t);
    EXPECT_EQ(GetPaperSizeCode(custom.record, false), kPaperCustom);
    EXPECT_NE(custom.record.flags & MultiUpSettings_record::kCustomPage, 0u);

    // The paper size is still set here; with neither a multiple-up mode nor a design size it is
    // ignored and the record's page width stays 0.
    t.hasBleed = 0;
    t.multiUpMode = kMultiUpNone;
    t.hasDesignSize = 0;
    const MultiUpJobValues single = MultiUpJobValuesFromTemplate(t);
    EXPECT_FALSE(single.multiUp);
    EXPECT_EQ(single.record.pageWidthDots, 0) << "a sheet without ups or page size is not taken";
}

}  // namespace
