#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/PaperSizes.h"

namespace {

class PaperSizes : public CoreFixture {};

TEST(PaperClassification, FindsSizesWithinThreeDotsInEitherOrder)
{
    struct Case { int32_t a, b; int code; };
    const Case cases[] = {
        {2553000, 3297000, 0}, {2554000, 3300000, 16}, {3300000, 2550000, 0}, {5100000, 5100000, 16},
        {2480310, 3507870, 3}, {3900000, 2550000, 22}, {7800000, 7800000, 17}, {22500000, 22500000, 23},
        {2149602, 3035427, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPaperSize(c.a, c.b), c.code) << c.a << " x " << c.b;
}

TEST(PaperTable, SizesNamesAndDots)
{
    EXPECT_EQ(PaperSizeFromIndex(16).longSide, 0);
    for (int code : {23, 24, -1}) {
        EXPECT_EQ(PaperSizeFromIndex(code).longSide, 3300000);
        EXPECT_EQ(PaperSizeFromIndex(code).shortSide, 2550000);
    }
    EXPECT_EQ(PaperSizeFromIndex(2).longSide, 4960625);
    EXPECT_EQ(PaperSizeName(0), u"Letter (8.5\"x11\")");
    EXPECT_EQ(PaperSizeName(24), u"");
    EXPECT_EQ(PaperSizeDots(19)->longSide, 3600);
    EXPECT_FALSE(PaperSizeDots(24));
    EXPECT_TRUE(IsMetricPaperCode(22));
    EXPECT_FALSE(IsStandardPaperCode(16));
}

TEST_F(PaperSizes, FitFindsTheFirstSizeThatHoldsThePage)
{
    struct Case { int32_t w, h; bool exact; int code; };
    const Case cases[] = {
        {2400, 3000, false, 0}, {2400, 3000, true, 16}, {2100, 3000, false, 5}, {2480, 3508, true, 3},
        {3000, 3200, false, 0}, {4200, 9000, true, 7}, {23000, 23000, false, 16},
    };
    for (const Case& c : cases) {
        const PaperFit fit = FitPaperSizeCode(doc(), value_unit::Resolved(c.w * 1000, 0),
                                              value_unit::Resolved(c.h * 1000, 0), c.exact);
        EXPECT_EQ(fit.code, c.code) << c.w << " x " << c.h << (c.exact ? " exact" : "");
    }
}

TEST_F(PaperSizes, CodesLiveInTheFlagWord)
{
    MultiUpSettings_record record;
    record.flags = (7u << 12) | MultiUpSettings_record::kPageCodeHigh;
    EXPECT_EQ(GetPaperSizeCode(record, false), 23);
    SetPaperSizeCode(record, true, 18);
    EXPECT_EQ(GetPaperSizeCode(record, true), 18);
    EXPECT_EQ(GetPaperSizeCode(record, false), 23);
}

TEST_F(PaperSizes, ACustomPageOfExactlyA4BecomesA4)
{
    doc().PageSetup.flags = MultiUpSettings_record::kCustomPage;
    doc().PageSetup.pageWidth = value_unit::Resolved(2480000, 0);
    doc().PageSetup.pageHeight = value_unit::Resolved(3508000, 0);
    EXPECT_TRUE(UpdatePaperSizeCodes(doc(), false));
    EXPECT_EQ(GetPaperSizeCode(doc().PageSetup, false), 3);
    EXPECT_FALSE(doc().PageSetup.flags & MultiUpSettings_record::kCustomPage);
    EXPECT_FALSE(doc().PageSetup.flags & MultiUpSettings_record::kLargePaper);
}

TEST_F(PaperSizes, PaperSizesFollowTheOrientation)
{
    MultiUpSettings_record& setup = doc().PageSetup;
    setup.flags = MultiUpSettings_record::kPortrait;
    const auto portrait = Paper_sizes(doc(), setup);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width, 2550000);
    EXPECT_EQ(portrait->height, 3300000);
    EXPECT_EQ(setup.pageWidth.value, 2550000);
    setup.flags = 0;
    EXPECT_EQ(Paper_sizes(doc(), setup)->width, 3300000);
    SetPaperSizeCode(setup, false, 23);
    EXPECT_FALSE(Paper_sizes(doc(), setup));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11005});
}

}  // namespace
