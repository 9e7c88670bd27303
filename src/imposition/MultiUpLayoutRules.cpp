/*
 * Checks multiple-up layouts against sheet and cutter limits and works out adjusted margins,
 * pitches, counts and bleed. The functions take the layout by constant reference and hand back
 * results or a changed copy, so the caller decides whether to adopt it. BalanceMargins runs the
 * margin check on its own outcome to decide what to put back. AutoCorrectMargins relies on the
 * totals from CheckLayoutAgainstSheet, which must therefore be run first on the same layout. Sums
 * that could exceed 32 bits are mostly formed in 64 bits.
 */
#include "imposition/MultiUpLayoutRules.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool RulesCrossOutside(int32_t value)
{
    // Zero passes as a permitted margin, and negative values pass too because the caller tests for
    // them separately under reason 12.
    return value > kVoruVodMaxCrossMargin || (value > 0 && value < kVoruVodMinCrossMargin);
}

int32_t& RulesMargin(MultiUpLayout& l, int side)
{
    switch (side) {
    case kMarginSideLeft: return l.marginLeft;
    case kMarginSideRight: return l.marginRight;
    case kMarginSideTop: return l.marginTop;
    default: return l.marginBottom;
    }
}

int32_t RulesMarginOf(const MultiUpLayout& l, int side)
{
    // Working on a copy lets the one switch in RulesMargin serve constant layouts as well.
    MultiUpLayout copy = l;
    return RulesMargin(copy, side);
}

int RulesOpposite(int side)
{
    // Finds the opposite side only while left and right, and top and bottom, are numbered as pairs
    // that differ in the lowest bit alone, such as 0 and 1.
    return side ^ 1;
}

// The side code of the margin check for a margin side.
int RulesCheckSide(int side)
{
    // These codes must agree with the switch in the check's fail helper, since BalanceMargins
    // compares the two.
    switch (side) {
    case kMarginSideLeft: return 4;
    case kMarginSideRight: return 2;
    case kMarginSideTop: return 1;
    default: return 3;
    }
}

}  // namespace

MarginCheckResult CheckVoruVodMarginsInDialog(const MultiUpLayout& l, bool voruVod, uint32_t feedCode,
                                              const VoruVodSizeLimits& lim)
{
    MarginCheckResult r;
    // Feed code 2 forces top and bottom to be the cross margins, 0 leaves it to the orientation
    // (even means top and bottom), and other codes choose left and right.
    const bool verticalCross = feedCode == 2 || (feedCode == 0 && (l.orientation & 1) == 0);
    const int32_t b = l.bleed;
    const int32_t cw = l.CutWidth(), ch = l.CutHeight();
    // Each call overwrites the reason and side, so the last rule broken is the one reported and
    // the order of the tests below sets their priority. Margin fields filled by earlier calls are
    // kept.
    const auto fail = [&](int reason, int side, int32_t value) {
        r.ok = false;
        r.failure.reason = reason;
        r.side = side;
        // Margins are recorded less the bleed, as the message adds it.
        switch (side) {
        case 1: r.failure.top = value - b; break;
        case 2: r.failure.right = value - b; break;
        case 3: r.failure.bottom = value - b; break;
        case 4: r.failure.left = value - b; break;
        default: r.failure.size = value; break;
        }
    };
    // Cross margins.
    const int crossReason = verticalCross ? kVvTopBottomMargin : kVvLeftRightMargin;
    const int32_t crossA = verticalCross ? l.marginTop : l.marginLeft;
    const int32_t crossB = verticalCross ? l.marginBottom : l.marginRight;
    const int sideA = verticalCross ? 1 : 4, sideB = verticalCross ? 3 : 2;
    if (RulesCrossOutside(crossA))
        fail(crossReason, sideA, crossA);
    // Unlike the first cross margin, a negative value fails here with the range reason.
    if (crossB != 0 && (crossB < kVoruVodMinCrossMargin || crossB > kVoruVodMaxCrossMargin))
        fail(crossReason, sideB, crossB);
    if (crossA < 0)
        fail(12, sideA, crossA);
    // Trailing margin.
    const int32_t trailing = verticalCross ? l.marginRight : l.marginBottom;
    const int trailingSide = verticalCross ? 2 : 3;
    if (trailing > kVoruVodMaxTrailingMargin || trailing < 0) {
        if (b <= kVoruVodMaxTrailingMargin) {
            // Side 0 sends the raw value to the size field, so the margin is recorded by hand on
            // the next line. BalanceMargins matches no margin to side 0 and so puts neither back.
            fail(verticalCross ? 14 : 11, 0, trailing);
            (verticalCross ? r.failure.right : r.failure.bottom) = trailing - b;
        }
        else
            fail(kVvBleed, trailingSide, trailing);
    }
    const int32_t feedCut = verticalCross ? cw : ch;
    // Cut length and trailing margin together must reach the last cut distance; a short cut
    // therefore needs a larger margin behind it.
    if (kVoruVodLastCutDistance - feedCut > trailing)
        fail(kVvFeedDistance, trailingSide, trailing);
    // One of these two repeats the first cross margin, the other covers the leading margin that
    // has not been tested yet. Coming late, they outrank the range failures above.
    if (l.marginLeft < 0)
        fail(12, 4, l.marginLeft);
    if (l.marginTop < 0)
        fail(12, 1, l.marginTop);
    if (!voruVod)
        return r;
    struct Rule {
        int32_t value, low, high;
        int reason, side;
    };
    const Rule vertical[] = {
        {ch, kVoruVodMinFeedCut, lim.a2, kVvCutHeight, 6}, {cw, lim.c1, lim.c2, kVvCutWidth, 7},
        {l.sheetHeight, kVoruVodMinSheetSide, lim.a2, kVvSheetHeight, 8},
        {l.sheetWidth, kVoruVodMinSheetSide, lim.c2, kVvSheetWidth, 9}};
    const Rule horizontal[] = {
        {ch, lim.c1, lim.c2, kVvCutHeight, 6}, {cw, kVoruVodMinFeedCut, lim.a2, kVvCutWidth, 7},
        {l.sheetWidth, kVoruVodMinSheetSide, lim.a2, kVvSheetWidth, 9},
        {l.sheetHeight, kVoruVodMinSheetSide, lim.c2, kVvSheetHeight, 8}};
    // Stops at the first broken row, so cut sizes are reported before sheet sizes, and either
    // replaces a margin failure found earlier. Both tables must have the same number of rows, or
    // the conditional would yield pointers and the loop would not compile.
    for (const Rule& rule : verticalCross ? vertical : horizontal)
        if (rule.value < rule.low || rule.value > rule.high) {
            fail(rule.reason, rule.side, rule.value);
            break;
        }
    return r;
}

BalanceResult BalanceMargins(const MultiUpLayout& layout, int side, int32_t newValue, bool voruVod,
                             uint32_t feedCode, const VoruVodSizeLimits& limits)
{
    BalanceResult result;
    result.layout = layout;
    MultiUpLayout l = layout;
    const int oppositeSide = RulesOpposite(side);
    const int32_t old = RulesMargin(l, side);
    RulesMargin(l, side) = newValue;
    // Keeps the sum of the two margins: left 5000 raised to 8000 turns a right margin of 9000 into
    // 6000.
    int64_t opposite = int64_t{RulesMargin(l, oppositeSide)} + old - newValue;
    if (opposite < 0) {
        const bool horizontal = side == kMarginSideLeft || side == kMarginSideRight;
        int32_t& count = horizontal ? l.columns : l.rows;
        const int32_t pitch = horizontal ? l.pitchX : l.pitchY;
        if (pitch > 0) {
            // Drops enough ups to lift the margin above zero: at -250 with pitch 100, three go and
            // 50 remains; at -200 three go as well and 100 remains. The test below makes sure that
            // at least one up is left.
            const int64_t k = 1 + (-opposite / pitch);
            if (k < count) {
                count -= static_cast<int32_t>(k);
                opposite += k * pitch;
            }
        }
        if (opposite < 0) {
            // Nothing fits: the opposite margin is not written.
            RulesMargin(result.layout, side) = newValue;
            // Counts reduced in the working copy are not carried over, and the cutter check is not
            // run.
            return result;
        }
    }
    RulesMargin(l, oppositeSide) = static_cast<int32_t>(opposite);
    result.changed = RulesMargin(l, oppositeSide) != RulesMarginOf(layout, oppositeSide);
    if (voruVod) {
        result.check = CheckVoruVodMarginsInDialog(l, voruVod, feedCode, limits);
        if (!result.check.ok) {
            // Only the margin the check blames gets its earlier value back. Codes for cut or sheet
            // sizes, 6 to 9, match neither side, so both margins stay as balanced.
            if (result.check.side == RulesCheckSide(side))
                RulesMargin(l, side) = old;
            else if (result.check.side == RulesCheckSide(oppositeSide))
                RulesMargin(l, oppositeSide) = RulesMarginOf(layout, oppositeSide);
        }
    }
    result.layout = l;
    return result;
}

PitchFitResult FitCountsToPitch(const MultiUpLayout& layout, bool pitchTyped)
{
    PitchFitResult result;
    MultiUpLayout l = layout;
    const int32_t b = l.bleed, cw = l.CutWidth(), ch = l.CutHeight();
    l.rows = std::max(l.rows, 1);
    l.columns = std::max(l.columns, 1);
    // A pitch of 0 means the ups lie edge to edge, one cut size apart.
    if (l.pitchX == 0)
        l.pitchX = cw;
    if (l.pitchY == 0)
        l.pitchY = ch;
    if (pitchTyped) {
        l.pitchX = std::max(l.pitchX, cw + b);
        l.pitchY = std::max(l.pitchY, ch + b);
    }
    const auto leftover = [&](int32_t sheet, int32_t count, int32_t pitch, int32_t cut) {
        // What the ups and a bleed on both outer edges leave free: sheet 1000000, bleed 10000,
        // three ups at pitch 300000 and cut 290000 leave 90000. A shortage below 1500 per up, here
        // 4500, is treated as an exact fit.
        int64_t e = int64_t{sheet} - 2 * int64_t{b} - int64_t{count - 1} * pitch - cut;
        if (e < 0 && -e < int64_t{1500} * count)
            e = 0;
        return e;
    };
    // A typed pitch drops the ups that no longer fit, but never adds one
    // to the count the user gave.
    const auto follow = [&](int64_t e, int32_t& count, int32_t pitch) {
        // Without a positive pitch, removing ups would gain no room.
        if (pitch <= 0)
            return e;
        // Each up removed returns one pitch: -200000 with four ups at 150000 becomes -50000 with
        // three and 100000 with two.
        while (e < 0 && count > 1) {
            --count;
            e += pitch;
        }
        return e;
    };
    int64_t ex = leftover(l.sheetWidth, l.columns, l.pitchX, cw);
    int64_t ey = leftover(l.sheetHeight, l.rows, l.pitchY, ch);
    if (pitchTyped) {
        ex = follow(ex, l.columns, l.pitchX);
        ey = follow(ey, l.rows, l.pitchY);
    } else if (ex < 0 || ey < 0) {
        result.ok = false;
        // Hands back the layout as received, without the defaults filled in above.
        result.layout = layout;
        return result;
    }
    // Margins that already take up the leftover stay as the user typed them.
    const auto split = [&](int64_t e, int32_t& a, int32_t& z) {
        if (a >= b && z >= b && int64_t{a} + z - 2 * int64_t{b} == e)
            return;
        // Half the leftover plus the bleed goes to each side: 90000 with bleed 10000 gives 55000
        // twice. An odd leftover loses one unit.
        a = z = static_cast<int32_t>(e / 2) + b;
    };
    split(ex, l.marginLeft, l.marginRight);
    split(ey, l.marginTop, l.marginBottom);
    result.layout = l;
    result.changed = !(l == layout);
    return result;
}

namespace {

int32_t MaxBleedAxis(int32_t a, int32_t b, int32_t count, int32_t pitch, int32_t room)
{
    // A single up has no neighbour, so only the margins limit it.
    if (count <= 1)
        return std::min(a, b);
    if (pitch <= 0)
        return pitch;
    return std::min({a, b, std::max(0, room)});
}

}  // namespace

int32_t MaxBleed(const MultiUpLayout& l)
{
    const int32_t b0 = l.bleed;
    const int32_t h = MaxBleedAxis(l.marginLeft, l.marginRight, l.columns, l.pitchX, l.pitchX + 2 * b0 - l.virtualWidth);
    const int32_t v = MaxBleedAxis(l.marginTop, l.marginBottom, l.rows, l.pitchY, l.pitchY + 2 * b0 - l.virtualHeight);
    // The tighter axis decides, and halving lets two neighbours share the gap. Pitch 310000,
    // virtual width 310000 and bleed 5000 leave room 10000, so the result is 5000 if nothing else
    // is tighter.
    return std::min(h, v) / 2;
}

int32_t MaxBleedAtOpening(const MultiUpLayout& l, int32_t defaultBleed)
{
    const auto axis = [&](int32_t a, int32_t b, int32_t count, int32_t pitch, int32_t virtualSize) {
        if (count <= 1)
            return std::min(a, b);
        return pitch >= 1 ? std::min({a, b, pitch + l.bleed - virtualSize}) : 0;
    };
    const int32_t e = std::min(axis(l.marginLeft, l.marginRight, l.columns, l.pitchX, l.virtualWidth),
                               axis(l.marginTop, l.marginBottom, l.rows, l.pitchY, l.virtualHeight));
    // With a default of 10000, a limit of 30000 is cut to 20000 and gives 10000, 15000 gives 7500,
    // and 8000 is returned unhalved.
    if (e > defaultBleed)
        return std::min(e, 2 * defaultBleed) / 2;
    return e;
}

LayoutVerification CheckLayoutAgainstSheet(const MultiUpLayout& l, bool longEdgeFeed, bool cutterJob)
{
    LayoutVerification v;
    const int32_t cw = l.CutWidth(), ch = l.CutHeight();
    const int32_t columns = std::max(l.columns, 1), rows = std::max(l.rows, 1);
    const auto total = [](int32_t count, int32_t pitch, int32_t a, int32_t cut, int32_t b) {
        // The sum is clamped before narrowing, so extreme counts or pitches cannot wrap into a
        // plausible total.
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{count - 1} * pitch + a + cut + b, INT32_MIN, INT32_MAX));
    };
    const auto adjust = [](int32_t& sum, int32_t sheet, int32_t a, int32_t b) {
        const int64_t diff = int64_t{sum} - sheet;
        if (std::llabs(diff) < 5000)
            return false;
        // A total that is short, or over by no more than both margins, can be mended by margins
        // alone and is set to the sheet: 1030000 on 1000000 with margins of 20000 each qualifies.
        // A larger overrun is left as it is.
        if (diff < 0 || diff <= int64_t{a} + b) {
            sum = sheet;
            return true;
        }
        return false;
    };
    v.totalWidth = total(columns, l.pitchX, l.marginLeft, cw, l.marginRight);
    v.totalHeight = total(rows, l.pitchY, l.marginTop, ch, l.marginBottom);
    v.widthAdjusted = adjust(v.totalWidth, l.sheetWidth, l.marginLeft, l.marginRight);
    v.heightAdjusted = adjust(v.totalHeight, l.sheetHeight, l.marginTop, l.marginBottom);
    // Chooses rows for an even orientation without long edge feed or an odd one with it, and
    // columns otherwise.
    const bool vertical = (l.orientation & 1) == (longEdgeFeed ? 1u : 0u);
    const int32_t count = vertical ? rows : columns;
    const int32_t gap = vertical ? l.pitchY - ch : l.pitchX - cw;
    v.gapWrong = cutterJob && count >= 2 && std::abs(gap - kCutterColumnGap) > kCutterColumnGapSlack;
    // An adjusted total equals the sheet by now, so the flags are tested as well. The 20000 limit
    // then catches overruns the margins could not absorb.
    v.passes = !v.gapWrong && !v.widthAdjusted && !v.heightAdjusted &&
               std::abs(int64_t{v.totalWidth} - l.sheetWidth) <= 20000 &&
               std::abs(int64_t{v.totalHeight} - l.sheetHeight) <= 20000;
    return v;
}

MultiUpLayout AutoCorrectMargins(const MultiUpLayout& layout, const LayoutVerification& v)
{
    MultiUpLayout l = layout;
    const auto correct = [](int32_t total, int32_t count, int32_t pitch, int32_t cut, int32_t& a, int32_t& b) {
        // The second margin takes what the ups and the first margin leave. With total 1000000 and
        // 890000 used by ups, a first margin of 55000 gives 55000; one of 120000 leaves -10000, so
        // it shrinks to 110000 and the second becomes 0.
        const int64_t value = int64_t{total} - int64_t{std::max(count, 1) - 1} * pitch - cut - a;
        if (value < 0) {
            a = static_cast<int32_t>(a + value);
            b = 0;
        } else {
            b = static_cast<int32_t>(value);
        }
    };
    correct(v.totalWidth, l.columns, l.pitchX, l.CutWidth(), l.marginLeft, l.marginRight);
    correct(v.totalHeight, l.rows, l.pitchY, l.CutHeight(), l.marginTop, l.marginBottom);
    return l;
}
