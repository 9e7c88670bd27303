/*
 * Checks the cutter's size limits, the fitting of ups to a sheet and the testing of typed margins.
 * GetVoruVodSizeLimits supplies the limits that the layout and margin inputs carry.
 * FitVoruVodLayout takes the counts as given and returns margins or a reason for failure,
 * CheckVoruVodMargins judges margins already chosen, and FitUpsOnPaper works out the counts itself
 * from paper and design. Lengths are whole units, 300000 to the inch or about 11811 to the
 * millimetre.
 */
#include <gtest/gtest.h>

#include "imposition/UpsOnPaperFit.h"
#include "imposition/VoruVodLayout.h"

namespace {

constexpr int32_t kVoruVodInch = 300000;

TEST(VoruVodLimits, RangesByModelAndSwap)
{
    struct Case {
        int model;
        bool swap, extended;
        VoruVodSizeLimits expected;
    };
    // Swap exchanges the a and c ranges. Extended raises only c2, here for model 3 from 8031496 to
    // 18897637, and leaves model 4's 5700000 alone. Models without ranges of their own get the
    // same ones as model 0.
    const Case cases[] = {
        {0, false, false, {649606, 4381889, 531496, 8031496}},
        {3, false, true, {649606, 4381889, 531496, 18897637}},
        {0, true, false, {531496, 8031496, 649606, 4381889}},
        {15, false, false, {649606, 4381889, 531496, 8031496}},  // unset
        {9, false, false, {649606, 4381889, 531496, 8031496}},   // no ranges of its own
        {4, false, false, {1050000, 4381889, 600000, 5700000}},
        {4, true, true, {600000, 5700000, 1050000, 4381889}},
    };
    for (const Case& c : cases) {
        const VoruVodSizeLimits l = GetVoruVodSizeLimits(c.model, c.swap, c.extended);
        EXPECT_EQ(l.a1, c.expected.a1) << c.model;
        EXPECT_EQ(l.a2, c.expected.a2) << c.model;
        EXPECT_EQ(l.c1, c.expected.c1) << c.model;
        EXPECT_EQ(l.c2, c.expected.c2) << c.model;
    }
}

TEST(VoruVodLimits, FeedCodesAndCountCaps)
{
    // Code 1 turns into 2 and returns 0; code 0 is refused with -2 and stays as it was.
    uint32_t code = 1;
    EXPECT_EQ(ToggleFeedCode(code), 0);
    EXPECT_EQ(code, 2u);
    code = 0;
    EXPECT_EQ(ToggleFeedCode(code), -2);
    EXPECT_EQ(code, 0u);

    struct Case {
        uint32_t orientation;
        int32_t rows, columns, expectedRows, expectedColumns;
    };
    // Orientation 1 allows 12 rows and 3 columns, orientation 0 the reverse. Rows are corrected
    // first, so 13 by 5 comes back as 12 by 5 and needs a second call to bring the columns down.
    const Case cases[] = {
        {1, 13, 5, 12, 5},  // one count per call
        {1, 12, 4, 12, 3},
        {0, 4, 13, 3, 13},
        {0, 3, 13, 3, 12},
        {0, 3, 12, 3, 12},
    };
    for (const Case& c : cases) {
        int32_t rows = c.rows, columns = c.columns;
        ClampVoruVodCounts(c.orientation, rows, columns);
        EXPECT_EQ(rows, c.expectedRows);
        EXPECT_EQ(columns, c.expectedColumns);
    }
}

VoruVodLayoutInput TwoRowsOneColumn(bool layoutA)
{
    // Two rows across the feed whose cross margins come out at 1 mm.
    VoruVodLayoutInput in;
    in.sheetWidth = 2550000;
    // The 23622 left over is 2 mm, shared by the two cross margins.
    in.sheetHeight = 2 * 1250000 + 23622;
    in.cellWidth = 1000000;
    in.cellHeight = 1250000;
    in.hPitch = 1000000;
    in.vPitch = 1250000;
    in.rows = 2;
    in.columns = 1;
    in.bleed = 35433;
    in.layoutA = true;
    in.limits = GetVoruVodSizeLimits(0, false, false);
    // The other layout is the same job turned a quarter, so sheet, cell, pitch and counts must all
    // be exchanged together; swapping only some would describe a different job. The limits stay
    // unswapped.
    if (!layoutA) {
        std::swap(in.sheetWidth, in.sheetHeight);
        std::swap(in.cellWidth, in.cellHeight);
        std::swap(in.hPitch, in.vPitch);
        std::swap(in.rows, in.columns);
        in.layoutA = false;
    }
    return in;
}

TEST(VoruVodLayout, ThreeMillimetreBleedSnapsTheCrossMarginsByLayout)
{
    const VoruVodLayoutResult a = FitVoruVodLayout(TwoRowsOneColumn(true));
    EXPECT_TRUE(a.ok) << a.reason;
    // The 1 mm cross margins (11811) move up to the 3 mm bleed in layout A, whereas layout B below
    // takes them down to 0.
    EXPECT_EQ(a.marginTop, 35433);
    EXPECT_EQ(a.marginBottom, 35433);
    EXPECT_EQ(a.marginRight, 60000);  // a single column without minimum margin trails 0.2 in
    // The leading margin takes whatever the up and the trailing margin leave, 1490000 here.
    EXPECT_EQ(a.marginLeft, 2550000 - 1000000 - 60000);

    const VoruVodLayoutResult b = FitVoruVodLayout(TwoRowsOneColumn(false));
    EXPECT_TRUE(b.ok) << b.reason;
    EXPECT_EQ(b.marginLeft, 0);
    EXPECT_EQ(b.marginRight, 0);
    // In layout B the feed runs along the height, so the 0.2 inch trailing margin is at the
    // bottom.
    EXPECT_EQ(b.marginBottom, 60000);
}

TEST(VoruVodLayout, SingleUpTooCloseToTheTrailingEdgeFailsOnTheFeedDistance)
{
    VoruVodLayoutInput in = TwoRowsOneColumn(true);
    // The cut must stay 2.49 inches, 747000 units, from the trailing edge. An up of 400000 falls
    // short of that even with the widest trailing margin, which is the one reported in
    // failedRight.
    in.cellWidth = in.hPitch = 400000;
    in.bleed = 0;
    const VoruVodLayoutResult r = FitVoruVodLayout(in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, kVvFeedDistance);
    EXPECT_EQ(r.failedRight, kVoruVodMaxTrailingMargin);
}

TEST(VoruVodLayout, ModelFourCutRangesFailByFeed)
{
    VoruVodLayoutInput in = TwoRowsOneColumn(true);
    in.bleed = 0;
    in.sheetWidth = 18 * kVoruVodInch;
    in.sheetHeight = 12 * kVoruVodInch;
    in.cellWidth = in.hPitch = 2 * kVoruVodInch;
    // 3.5 inches is 1050000 and the 2 inch width 600000, exactly the lower limits of model 4, so
    // this also shows that the limits are inclusive.
    in.cellHeight = in.vPitch = 7 * kVoruVodInch / 2;
    in.rows = 3;
    in.limits = GetVoruVodSizeLimits(4, false, false);
    EXPECT_TRUE(FitVoruVodLayout(in).ok);

    // Below model 4's 600000 minimum. The same narrow width is reported as a cut width, then as a
    // cut height once the long edge feeds, because the reason follows the feed and not the field
    // that was changed.
    in.cellWidth = in.hPitch = 531496;  // 45 mm
    EXPECT_EQ(FitVoruVodLayout(in).reason, kVvCutWidth);
    in.longEdgeFeed = true;
    in.limits = GetVoruVodSizeLimits(4, true, false);
    EXPECT_EQ(FitVoruVodLayout(in).reason, kVvCutHeight);
}

TEST(VoruVodLayout, TypedMarginsAreTestedRuleByRule)
{
    struct Case {
        bool layoutA;
        int32_t left, right, top, bottom;
        int code;
        bool feedDistance;
    };
    // Cross margins are top and bottom in layout A, left and right in layout B. There 0 and 35433
    // (3 mm) pass, while 10 and 20000 in between fail. Rules are not cut short by a failed margin:
    // with both top and bottom wrong, the bottom is reported.
    const Case cases[] = {
        {true, 500000, 60000, 35433, 0, kVvCheckOk, false},
        {true, 500000, 60000, 20000, 0, kVvCheckTop, false},
        {true, 500000, 300000, 35433, 0, kVvCheckRight, false},
        {true, 500000, 60000, 20000, 800000, kVvCheckBottom, false},  // the last rule that failed
        {true, -1, 60000, 35433, 0, kVvCheckLeft, false},
        {false, 35433, 0, 500000, 60000, kVvCheckOk, false},
        {false, 20000, 0, 500000, 60000, kVvCheckLeft, false},
        {false, 35433, 10, 500000, 60000, kVvCheckRight, false},
        {false, 35433, 0, 500000, 300000, kVvCheckBottom, false},
    };
    for (const Case& c : cases) {
        VoruVodMarginInput in;
        in.layoutA = c.layoutA;
        in.marginLeft = c.left;
        in.marginRight = c.right;
        in.marginTop = c.top;
        in.marginBottom = c.bottom;
        // Sheet and cell are square so that the same sizes serve both layouts.
        in.sheetWidth = in.sheetHeight = 2550000;
        in.cellWidth = in.cellHeight = 1000000;
        in.limits = GetVoruVodSizeLimits(0, false, false);
        const VoruVodMarginCheckResult r = CheckVoruVodMargins(in);
        EXPECT_EQ(r.code, c.code) << c.left << " " << c.right << " " << c.top << " " << c.bottom;
        EXPECT_EQ(r.ok, c.code == kVvCheckOk);
        EXPECT_EQ(r.feedDistance, c.feedDistance);
    }
    VoruVodMarginInput near;
    near.marginRight = 60000;
    // 600000 + 60000 = 660000 is less than the 747000 required from the trailing edge, though each
    // margin is acceptable by itself.
    near.cellWidth = 600000;
    near.cellHeight = 1000000;
    near.sheetWidth = near.sheetHeight = 2550000;
    near.limits = GetVoruVodSizeLimits(0, false, false);
    const VoruVodMarginCheckResult r = CheckVoruVodMargins(near);
    EXPECT_EQ(r.code, kVvCheckFeedDistance);
    EXPECT_TRUE(r.feedDistance);
    // 500000 is under the 649606 minimum.
    near.cellHeight = 500000;  // a size failure ends the test and wins
    EXPECT_EQ(CheckVoruVodMargins(near).code, kVvCheckCutHeight);
}

UpsOnPaperInput Paper(int32_t pw, int32_t ph, int32_t dw, int32_t dh)
{
    UpsOnPaperInput in;
    in.paperWidth = pw;
    in.paperHeight = ph;
    in.designWidth = dw;
    in.designHeight = dh;
    return in;
}

TEST(UpsOnPaper, CountsAndMarginsFollowTheCutterRules)
{
    struct Case {
        const char* what;
        UpsOnPaperInput in;
        int32_t rows, columns;
        int limitCode;
        // Compared only when not negative, so -1 leaves the right margin untested for that case.
        int32_t right;  // -1: not checked
    };
    UpsOnPaperInput bleedRowsAndColumns = Paper(2507622, 2506299, 1230000, 1200000);
    bleedRowsAndColumns.bleed = 10000;
    UpsOnPaperInput cutMark = Paper(2550000, 3300000, 1250000, 1000000);
    cutMark.showCutMark = true;
    // A limit code can be set although the ups were fitted: the 2.49 inch case reports
    // kVvSheetWidth with a right margin of 747000 - 700000 = 47000. Two designs of 1250000 leave
    // only 50000 of the 2550000 width, too little for the cut mark, so that case drops to one
    // column.
    const Case cases[] = {
        {"design the size of the paper", Paper(2550000, 3300000, 2550000, 3300000), 1, 1, 0, -1},
        {"no extra row at 1 mm margins, an extra column", bleedRowsAndColumns, 1, 2, 0, 10000},
        {"four rows cut back to three", Paper(2550000, 3300000, 1000000, 700000), 3, 2, 0, 60000},
        {"wide trailing margin becomes 2.49 in less the design", Paper(2000000, 3300000, 700000, 1000000), 3, 2,
         kVvSheetWidth, 47000},
        {"without the cut mark", Paper(2550000, 3300000, 1250000, 1000000), 3, 2, 0, -1},
        {"the cut mark costs a column", cutMark, 3, 1, 0, 35433},
    };
    for (const Case& c : cases) {
        const UpsOnPaperResult r = FitUpsOnPaper(c.in);
        EXPECT_EQ(r.outcome, UpsOnPaperOutcome::Fitted) << c.what;
        EXPECT_FALSE(r.fitFailed) << c.what;
        EXPECT_EQ(r.rows, c.rows) << c.what;
        EXPECT_EQ(r.columns, c.columns) << c.what;
        EXPECT_EQ(r.limitCode, c.limitCode) << c.what;
        if (c.right >= 0) {
            EXPECT_EQ(r.marginRight, c.right) << c.what;
        }
        // Margins, ups and gaps must add up to the paper width exactly, with no unit lost to
        // rounding. In the 2000000 wide case the left margin and the single gap share 2000000 -
        // 1400000 - 47000 = 553000.
        EXPECT_EQ(r.marginLeft + r.marginRight + r.columns * c.in.designWidth + (r.columns - 1) * r.gapH,
                  c.in.paperWidth)
            << c.what;
    }
}

TEST(UpsOnPaper, ExpectedTextAndTemplateMargins)
{
    UpsOnPaperResult r = FitUpsOnPaper(Paper(2550000, 3300000, 1000000, 700000));
    EXPECT_EQ(ExpectedMultiUpText(r), u"3x2");
    ImportTemplateStructure t;
    t.paperOrientation = 1;
    WriteFittedMargins(r, true, t);
    EXPECT_EQ(t.marginTop, r.marginTop);
    EXPECT_EQ(t.marginLeft, 0);
    // The limit code outranks the counts: r still holds 3 and 2, yet the text becomes a question
    // mark.
    r.limitCode = kUpsLimitNoArrangement;
    EXPECT_EQ(ExpectedMultiUpText(r), u"?");
}

TEST(UpsOnPaper, CutsLargerThanThePaperAndMinimumMarginsThatLeaveNoRoom)
{
    struct Case {
        UpsOnPaperInput in;
        UpsOnPaperOutcome outcome;
        uint32_t messageId;
    };
    UpsOnPaperInput wide = Paper(2550000, 3300000, 2560000, 1000000);
    UpsOnPaperInput wideBleed = wide;
    wideBleed.bleed = 10000;
    UpsOnPaperInput tall = Paper(2550000, 3300000, 1000000, 3400000);
    // One up leaves 100000 of the width, far less than the 600000 minimum margin. The outcome is a
    // question for the operator, so messageId stays 0.
    UpsOnPaperInput margin = Paper(2550000, 3300000, 2450000, 1000000);
    margin.minimumMargin = 600000;
    const Case cases[] = {
        {wide, UpsOnPaperOutcome::CutTooLarge, 15569},
        {wideBleed, UpsOnPaperOutcome::CutTooLarge, 15570},
        {tall, UpsOnPaperOutcome::CutTooLarge, 15571},
        {margin, UpsOnPaperOutcome::AskIgnoreMinimumMargin, 0},
    };
    for (const Case& c : cases) {
        const UpsOnPaperResult r = FitUpsOnPaper(c.in);
        EXPECT_EQ(r.outcome, c.outcome) << c.messageId;
        EXPECT_EQ(r.messageId, c.messageId);
        EXPECT_TRUE(r.fitFailed);
    }
    // Yes to 15603: the fit starts again without the minimum margin.
    margin.minimumMargin = 0;
    const UpsOnPaperResult again = FitUpsOnPaper(margin);
    EXPECT_EQ(again.outcome, UpsOnPaperOutcome::Fitted);
    EXPECT_EQ(again.columns, 1);
}

// The size page and the multiple-up page fit the same sheet differently on
// purpose: a size rule replaces the size page's earlier code, while the
// multiple-up page keeps the first failure of its pass.
TEST(UpsOnPaper, DiffersFromTheMultipleUpPageOnPurpose)
{
    // Two rules fail at once: 400000 is under the 531496 minimum cut width, and a 700000 sheet
    // cannot give the 747000 feed distance. This fit reports the width, the one below the
    // distance.
    const UpsOnPaperResult size = FitUpsOnPaper(Paper(700000, 3300000, 400000, 1000000));
    EXPECT_EQ(size.columns, 1);
    EXPECT_EQ(size.limitCode, kVvCutWidth);

    VoruVodLayoutInput page;
    page.sheetWidth = 700000;
    page.sheetHeight = 3300000;
    page.cellWidth = page.hPitch = 400000;
    page.cellHeight = 1000000;
    // Leaves 82677 units, 7 mm, between rows; three rows take 2 * 1082677 + 1000000 = 3165354 and
    // still fit the 3300000 height.
    page.vPitch = 1082677;
    page.rows = 3;
    page.columns = 1;
    page.limits = GetVoruVodSizeLimits(0, false, false);
    const VoruVodLayoutResult fitted = FitVoruVodLayout(page);
    EXPECT_EQ(fitted.reason, kVvFeedDistance);
}

}  // namespace
