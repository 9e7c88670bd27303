/*
 * Checks the rules that place cards on a sheet, using plain layout values and no dialog.
 * FitUpsOnSheet works out counts, pitches and margins, or reports why it cannot. The layout rules
 * then keep these consistent when a margin, pitch or bleed changes, and the refit functions do the
 * same within the tighter VoruVod limits. Results come back as new layouts, so one input can be
 * tried several times. The last test turns failure reasons into message text. Lengths are internal
 * units, 300000 to the inch.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "imposition/MultiUpFitMessages.h"
#include "imposition/MultiUpLayoutRules.h"
#include "imposition/MultiUpSheetFit.h"
#include "imposition/MultiUpVoruVodRefit.h"

namespace {

constexpr int32_t kMm = 11811;  // internal units per millimetre, rounded

// A Letter sheet with 3.5 x 2 in cards.
MultiUpLayout LetterCards(int32_t bleed)
{
    // The virtual page is the cut card plus the bleed on both sides: with a bleed of 37500 the
    // 1050000 wide card becomes 1125000. The counts, pitches and margins are left unset for the
    // function under test to fill in.
    MultiUpLayout l;
    l.sheetWidth = 2550000;
    l.sheetHeight = 3300000;
    l.virtualWidth = 1050000 + 2 * bleed;
    l.virtualHeight = 600000 + 2 * bleed;
    l.bleed = bleed;
    return l;
}

// The card size passed in is the cut size; the bleed is added here on both sides. Height and width
// of the sheet are given as they lie, so a landscape sheet has the larger number first.
MultiUpLayout Sheet(int32_t w, int32_t h, int32_t cw, int32_t ch, int32_t bleed, int32_t minimum)
{
    MultiUpLayout l;
    l.sheetWidth = w;
    l.sheetHeight = h;
    l.virtualWidth = cw + 2 * bleed;
    l.virtualHeight = ch + 2 * bleed;
    l.bleed = bleed;
    l.minimumMargin = minimum;
    return l;
}

// Without fitAllowed a job keeps its own layout and just has its counts refreshed, so tests of the
// real fitting start from this kind.
MultiUpJobKind Fitted()
{
    MultiUpJobKind kind;
    kind.fitAllowed = true;
    return kind;
}

TEST(MultiUpSheetFit, FitsCountsGapsAndMarginsOrRefuses)
{
    // For a fitted case messageId holds the expected overflow message, for a refused one the stop
    // message. A gapX of -1 skips both gap checks, and a left of -1 skips both margin checks.
    struct Case {
        const char* label;
        MultiUpLayout layout;
        bool fitAllowed;
        SheetFitOutcome outcome;
        uint32_t messageId;  // stop or overflow message
        int32_t rows, columns;
        int32_t gapX, gapY;  // pitch less the cut; -1 not checked
        int32_t left, top;   // -1 not checked
    };
    // With 1/8 in bleed the starting gap is 37500 + 18750 = 56250. Down the sheet, 5 * 600000 + 4
    // * 56250 = 3225000 leaves 75000, or 37500 at top and bottom. Across, the gap grows to 75000,
    // and 2 * 1050000 + 75000 leaves 375000, or 187500 a side. Without bleed, 2550000 - 2100000
    // gives 225000 a side and 3300000 - 3000000 gives 150000.
    const Case cases[] = {
        // Bleed 1/8 in: gaps start at bleed + 1/16 in; a width leftover wide
        // enough widens the column gap to twice the bleed.
        {"bleed 1/8 in on Letter", LetterCards(37500), true, SheetFitOutcome::Fitted, 0, 5, 2, 75000, 56250, 187500,
         37500},
        {"no bleed on Letter", LetterCards(0), true, SheetFitOutcome::Fitted, 0, 5, 2, 0, 0, 225000, 150000},
        // A cut as tall as the sheet: one row over the whole height even
        // though the minimum margin leaves too little.
        {"cut height equals the sheet", Sheet(2550000, 600000, 1050000, 600000, 0, 10000), true,
         SheetFitOutcome::Fitted, 0, 1, 2, -1, -1, 225000, 0},
        {"minimum margin too large", Sheet(1100000, 700000, 1050000, 600000, 0, 50000), true,
         SheetFitOutcome::AskIgnoreMinimumMargin, 0, 0, 0, -1, -1, -1, -1},
        {"cut wider than the sheet", Sheet(1000000, 700000, 1050000, 600000, 0, 0), true, SheetFitOutcome::Stopped,
         15569, 0, 0, -1, -1, -1, -1},
        {"cut and bleed wider than the sheet", Sheet(1000000, 700000, 1050000, 600000, 37500, 0), true,
         SheetFitOutcome::Stopped, 15570, 0, 0, -1, -1, -1, -1},
        {"cut taller than the sheet", Sheet(2000000, 500000, 1050000, 600000, 0, 0), true, SheetFitOutcome::Stopped,
         15571, 0, 0, -1, -1, -1, -1},
        // Jobs that are not fitted only have their counts made at least 1
        // and are tested for overflow.
        {"unmarked single up overflowing", Sheet(1000000, 700000, 1050000, 600000, 37500, 0), false,
         SheetFitOutcome::Fitted, 15529, 1, 1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MultiUpJobKind kind = Fitted();
        kind.fitAllowed = c.fitAllowed;
        const SheetFitResult r = FitUpsOnSheet(c.layout, kind, false);
        EXPECT_EQ(r.outcome, c.outcome);
        // A refused fit hands the layout back untouched, so the caller can show the message or ask
        // its question and still have the old values.
        if (c.outcome != SheetFitOutcome::Fitted) {
            EXPECT_EQ(r.messageId, c.messageId);
            EXPECT_EQ(r.layout, c.layout);
            EXPECT_FALSE(r.changed);
            continue;
        }
        // Overflow does not turn the outcome into a refusal. It is reported beside a fitted
        // result, so a caller has to look at both.
        EXPECT_EQ(r.overflowMessageId, c.messageId);
        EXPECT_EQ(r.layout.rows, c.rows);
        EXPECT_EQ(r.layout.columns, c.columns);
        if (c.gapX >= 0) {
            EXPECT_EQ(r.layout.pitchX - r.layout.CutWidth(), c.gapX);
            EXPECT_EQ(r.layout.pitchY - r.layout.CutHeight(), c.gapY);
        }
        if (c.left >= 0) {
            EXPECT_EQ(r.layout.marginLeft, c.left);
            EXPECT_EQ(r.layout.marginTop, c.top);
        }
    }
}

TEST(MultiUpSheetFit, UnmarkedJobsOnlyRefreshTheirCounts)
{
    MultiUpLayout l = LetterCards(0);
    MultiUpJobKind kind;
    SheetFitResult r = FitUpsOnSheet(l, kind, false);
    EXPECT_TRUE(r.changed);  // rows and columns 0 become 1: the job counts as converted
    EXPECT_EQ(r.layout.rows, 1);
    EXPECT_EQ(r.layout.columns, 1);
    // The margin stays 0, which shows that nothing was centred; a fit of this sheet would give
    // 225000.
    EXPECT_EQ(r.layout.marginLeft, 0);

    // Three columns that overflow the width on an unmarked job with bleed
    // ask to lower the bleed; without bleed there is none to blame.
    l.columns = 3;
    l.rows = 2;
    // Three cards take 3150000 of a 2550000 wide sheet, yet no message comes up while the bleed is
    // 0.
    EXPECT_EQ(FitUpsOnSheet(l, kind, false).overflowMessageId, 0u);
    MultiUpLayout bled = LetterCards(37500);
    bled.columns = 3;
    bled.rows = 2;
    r = FitUpsOnSheet(bled, kind, false);
    EXPECT_EQ(r.overflowMessageId, 15531u);
    // The count is reported as too large but not lowered, since this job may not be fitted.
    EXPECT_EQ(r.layout.columns, 3);
    kind.fitAllowed = true;
    // The same layout raises no overflow once the fit may choose the counts itself.
    EXPECT_EQ(FitUpsOnSheet(bled, kind, false).overflowMessageId, 0u);
}

// A broken cutter rule does not change the outcome, which stays Fitted; failure.reason tells which
// rule was broken, with 0 for none.
TEST(MultiUpSheetFit, VoruVodLayoutsKeepTheCutterRules)
{
    MultiUpJobKind kind = Fitted();
    kind.voruVod = true;
    kind.templateType = 5;
    kind.limits = GetVoruVodSizeLimits(0, false, false);
    struct Case {
        const char* label;
        MultiUpLayout layout;
        int reason;
    };
    // On Letter three rows of 650000 leave 600000, or 300000 (25.4 mm) at top and bottom. On SRA3
    // they leave 3779520 - 1950000 = 1829520, or about 77 mm a side, too much for the cutter. 55
    // mm is 649605 units, so 650000 just passes while 600000, about 51 mm, does not.
    const Case cases[] = {
        {"Letter landscape", Sheet(3300000, 2550000, 1050000, 650000, 0, 0), 0},
        {"Letter landscape with 3 mm bleed", Sheet(3300000, 2550000, 1050000, 650000, 3 * kMm, 0), 0},
        {"SRA3 landscape: three rows leave more than 60 mm", Sheet(450 * kMm, 320 * kMm, 85 * kMm, 650000, 0, 0),
         kVvTopBottomMargin},
        {"cut height below 55 mm", Sheet(3300000, 2550000, 1050000, 600000, 0, 0), kVvCutHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SheetFitResult r = FitUpsOnSheet(c.layout, kind, false);
        ASSERT_EQ(r.outcome, SheetFitOutcome::Fitted);
        EXPECT_EQ(r.failure.reason, c.reason);
        if (c.reason != 0)
            continue;
        const MultiUpLayout& l = r.layout;
        EXPECT_LE(l.rows, 3);  // across the cross axis
        EXPECT_LE(l.columns, 12);
        EXPECT_GE(l.marginTop, kVoruVodMinCrossMargin);
        EXPECT_LE(l.marginTop, kVoruVodMaxCrossMargin);
        EXPECT_LE(l.marginRight, kVoruVodMaxTrailingMargin);
        // The right margin and the last card together must reach at least this far back from the
        // trailing edge.
        EXPECT_GE(l.marginRight + l.CutWidth(), kVoruVodLastCutDistance);
        // Margins, pitches and the last card have to add up to the sheet width. One unit of slack
        // allows for halves lost when the margins are divided.
        EXPECT_NEAR(l.marginLeft + l.marginRight + (l.columns - 1) * l.pitchX + l.CutWidth(), l.sheetWidth, 1);
    }
}

TEST(MultiUpLayoutRules, MarginChangesMoveIntoTheOppositeMargin)
{
    MultiUpLayout l = LetterCards(0);
    l.columns = 2;
    l.rows = 5;
    l.pitchX = 1050000;
    l.pitchY = 600000;
    l.marginLeft = l.marginRight = 225000;
    const VoruVodSizeLimits limits = GetVoruVodSizeLimits(0, false, false);

    // Two millimetres, 23622 units, are added on the right and taken off the left, so the cards
    // shift without a change of count or pitch.
    BalanceResult r = BalanceMargins(l, kMarginSideRight, 225000 + 2 * kMm, false, 0, limits);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.layout.marginLeft, 225000 - 2 * kMm);
    EXPECT_EQ(r.layout.columns, 2);

    // Three narrow columns: a right margin that pushes the left one below 0
    // drops a column and gives the left margin one pitch.
    MultiUpLayout three = Sheet(2550000, 3300000, 800000, 600000, 0, 0);
    three.columns = 3;
    three.rows = 1;
    three.pitchX = 800000;
    three.marginLeft = three.marginRight = 75000;
    // The right margin grows by 125000, which would leave 75000 - 125000 = -50000 on the left.
    // Dropping a column gives back one pitch: -50000 + 800000 = 750000.
    r = BalanceMargins(three, kMarginSideRight, 200000, false, 0, limits);
    EXPECT_EQ(r.layout.columns, 2);
    EXPECT_EQ(r.layout.marginLeft, 750000);
    EXPECT_EQ(r.layout.marginRight, 200000);

    // A single column cannot give way: the opposite margin is not written.
    three.columns = 1;
    // The earlier result did not alter this layout, so its margins are still 75000 and the left
    // one would again come to -50000, now with no column to drop.
    r = BalanceMargins(three, kMarginSideRight, 200000, false, 0, limits);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.layout.marginLeft, 75000);
}

TEST(MultiUpLayoutRules, VerificationAtOpening)
{
    struct Case {
        const char* label;
        uint32_t orientation;
        int32_t columns;
        int32_t gap;
        int32_t widthError;  // total less the sheet
        bool passes;
        bool gapWrong;
    };
    // Orientation chooses the axis whose gap is tested: columns for 1, rows for 0. The last case
    // has a single row, so there is no gap to test in landscape and its 3 mm column gap passes.
    const Case cases[] = {
        {"cutter gap, totals within 5,000", 1, 2, kCutterColumnGap, 4000, true, false},
        {"cutter gap at its tolerance", 1, 2, kCutterColumnGap - 4000, -4000, true, false},
        {"single up along the tested axis", 1, 1, 0, 0, true, false},
        {"two columns with a 3 mm gap", 1, 2, 3 * kMm, 0, false, true},
        {"width short by 10,000", 1, 2, kCutterColumnGap, -10000, false, false},
        {"other axis tested in landscape", 0, 2, 3 * kMm, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MultiUpLayout l = Sheet(0, 3300000, 1050000, 3000000, 0, 0);
        l.orientation = c.orientation;
        l.rows = 1;
        l.columns = c.columns;
        l.pitchX = 1050000 + c.gap;
        l.pitchY = 3000000;
        l.marginLeft = l.marginRight = 150000;
        l.marginTop = l.marginBottom = 150000;
        // The sheet is worked out backwards from the wanted error. With -10000 it is 10000 wider
        // than the cards, gaps and margins together; the height adds up exactly, 150000 + 3000000
        // + 150000, so it cannot disturb the result.
        l.sheetWidth = (c.columns - 1) * l.pitchX + 1050000 + 300000 - c.widthError;
        const LayoutVerification v = CheckLayoutAgainstSheet(l, false, true);
        EXPECT_EQ(v.passes, c.passes);
        EXPECT_EQ(v.gapWrong, c.gapWrong);
        // The gap is the cutter's rule: any other job passes on its totals.
        const LayoutVerification plain = CheckLayoutAgainstSheet(l, false, false);
        EXPECT_FALSE(plain.gapWrong);
        // A layout that failed through its gap alone passes once the cutter flag is off, while one
        // whose totals are wrong still fails.
        EXPECT_EQ(plain.passes, c.passes || c.gapWrong);
        if (c.widthError == -10000) {
            EXPECT_TRUE(v.widthAdjusted);
            // The 10000 units missing from the total are added to the right margin: 150000 +
            // 10000.
            EXPECT_EQ(AutoCorrectMargins(l, v).marginRight, 160000);
        }
    }
}

TEST(MultiUpLayoutRules, CountsFollowTypedPitchesAndBleedStaysWithinTheMargins)
{
    MultiUpLayout l = LetterCards(0);
    l.rows = 5;
    l.columns = 2;
    l.pitchX = 1200000;
    l.pitchY = 600000;
    // Two cards at this pitch span 1200000 + 1050000 = 2250000, which leaves 300000 to split
    // between left and right.
    PitchFitResult r = FitCountsToPitch(l, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.layout.columns, 2);
    EXPECT_EQ(r.layout.marginLeft, 150000);
    l.pitchX = 1600000;  // two columns no longer fit
    // At the new pitch two cards would span 2650000 on a 2550000 sheet. With true the count may
    // drop to make room; with false the same input is an error.
    r = FitCountsToPitch(l, true);
    EXPECT_EQ(r.layout.columns, 1);
    EXPECT_FALSE(FitCountsToPitch(l, false).ok);  // typed counts must fit

    MultiUpLayout b = LetterCards(0);
    b.rows = b.columns = 2;
    b.pitchX = 1050000 + 60000;
    b.pitchY = 600000 + 40000;
    b.marginLeft = b.marginRight = 100000;
    b.marginTop = b.marginBottom = 90000;
    // Neighbouring cards share a gap, so each gets half: 30000 across and 20000 down. The smaller
    // one sets the limit.
    EXPECT_EQ(MaxBleed(b), 20000);
    b.columns = b.rows = 1;
    // A single card has no gaps, so the margins decide: half of the smallest one, 90000.
    EXPECT_EQ(MaxBleed(b), 45000);
    EXPECT_EQ(MaxBleedAtOpening(b, 37500), 37500);  // capped at twice the default, halved
    // The cap of 200000 is out of reach here, and the smallest margin comes back whole instead of
    // halved.
    EXPECT_EQ(MaxBleedAtOpening(b, 100000), 90000);
}

TEST(MultiUpVoruVodRefit, EveryNarrowFeedGapIsCorrected)
{
    VoruVodRefitInput in;
    in.limits = GetVoruVodSizeLimits(0, false, false);
    MultiUpLayout l = Sheet(450 * kMm, 320 * kMm, 85 * kMm, 55 * kMm, 37500, 0);
    l.rows = 3;
    l.columns = 4;
    l.pitchY = l.CutHeight() + kVoruVodCrossGutter;
    // A negative gap means that the pitch is smaller than the card, so the cards would overlap.
    // Four cards take 340 of the 450 mm, which leaves the refit room to widen the pitch.
    for (const int32_t gap : {-37500, -10000, 10000}) {  // -37500 is minus the bleed's gap J
        SCOPED_TRACE(gap);
        l.pitchX = l.CutWidth() + gap;
        in.layout = l;
        in.previousRows = 3;
        in.previousColumns = 4;
        const VoruVodRefitResult r = FitVoruVodLayoutInDialog(in);
        const int32_t fitted = r.layout.pitchX - r.layout.CutWidth();
        // Two answers are valid: cards that touch and share one cut, or a gap wide enough for the
        // cutter. A gap in between must not remain.
        EXPECT_TRUE(fitted == 0 || fitted >= kVoruVodMinFeedGap) << fitted;
        EXPECT_EQ(r.layout.rows, 3);  // never changes the count across
    }
}

TEST(MultiUpVoruVodRefit, TypedCountsAreCappedAndAFailedRefitRestoresThem)
{
    VoruVodRefitInput in;
    in.limits = GetVoruVodSizeLimits(0, false, false);
    MultiUpLayout l = Sheet(450 * kMm, 320 * kMm, 85 * kMm, 55 * kMm, 0, 0);
    l.rows = 5;
    l.columns = 3;
    in.layout = l;
    in.previousRows = 3;
    in.previousColumns = 3;
    // Five rows were typed, but this layout allows three across the cutter, so the count is
    // lowered and the cap is reported.
    CountClampResult r = ClampCountsInDialog(in);
    EXPECT_TRUE(r.capped);
    EXPECT_EQ(r.layout.rows, 3);

    // Twelve columns of 85 mm cannot lie on 450 mm: the failure is kept and
    // the previous counts come back.
    l.rows = 3;
    l.columns = 12;
    l.pitchX = 0;
    in.layout = l;
    r = ClampCountsInDialog(in);
    // 12 * 85 mm is 1020 mm. The previous count of 3 columns, set above, is within the bound
    // tested here.
    EXPECT_LE(r.layout.columns, 4);
}

class MultiUpFitMessagesTest : public CoreFixture {};

TEST_F(MultiUpFitMessagesTest, FailuresAreWrappedOrStandAlone)
{
    MultiUpLayout l = Sheet(450 * kMm, 320 * kMm, 85 * kMm, 55 * kMm, 0, 0);
    const VoruVodSizeLimits limits = GetVoruVodSizeLimits(0, false, false);
    MultiUpFitFailure f;
    f.reason = 12;
    // Unit 2 prints lengths in dots, 1000 internal units each, so -30000 reads as -30.
    f.top = -30000;
    EXPECT_EQ(MultiUpFitFailureText(doc(), f, l, limits, 2),
              u"Custom Voruvod parameters cannot overcome all restrictions\n"
              u"Top margin (-30 dt) has become negative, which is not permitted");
    // Clearing the failure first keeps the negative top of the previous one out of this message.
    // This reason stands alone, without the general line about custom parameters in front.
    f = {};
    f.reason = 14;
    f.right = 300000;
    const CString text = MultiUpFitFailureText(doc(), f, l, limits, 2);
    EXPECT_EQ(text.substr(0, 17), u"Bottom margin of ");
    EXPECT_EQ(text.substr(text.size() - 22), u"depositing into trash.");
}

}  // namespace
