/*
 * Works out how many ups fit on a sheet and the gaps, margins and pitches that go with them. A
 * fitting object copies the input layout, picks starting gaps and minimum margins, counts the ups
 * and tries one more on each axis. It then repeats passes that split the leftover into margins and
 * adjust gaps or counts until a pass asks for no further change or the pass limit is reached.
 * VoruVod jobs have their own pass, with separate rules across and along the feed. The steps share
 * the working layout and gaps, so their order matters.
 */
#include "imposition/MultiUpSheetFit.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kSheetFitCrossGap = kVoruVodCrossGutter;

// One axis of the sheet seen through pointers into the fitting's own layout and gaps: writing
// through them changes the result directly, and the VoruVod rules need no separate code for each
// orientation.
struct SheetFitAxis {
    int32_t* count;
    int32_t* gap;
    int32_t* leading;   // left or top
    int32_t* trailing;  // right or bottom
    int32_t cut;
    int32_t sheet;
};

// Room left on an axis after the ups and the gaps between them: a sheet of 1000000 with 3 ups of
// 300000 and gaps of 10000 leaves 80000. A shortfall within the slack counts as an exact fit; a
// larger one stays negative so the passes can react to it.
int32_t SheetFitLeftover(int32_t sheet, int32_t count, int32_t gap, int32_t cut)
{
    const int64_t left = int64_t{sheet} - int64_t{count - 1} * (int64_t{gap} + cut) - cut;
    if (left >= -kMultiUpCountSlack && left < 0)
        return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

// Charges a gap to the last up too, so it can come out one short: 920000 / 310000 gives 2,
// although 3 ups of 300000 with two gaps of 10000 need exactly 920000. AddOneMore makes up for
// that. A zero or negative step or negative room gives 0.
int32_t SheetFitCount(int32_t usable, int32_t gap, int32_t cut)
{
    const int64_t step = int64_t{gap} + cut;
    if (step <= 0 || usable < 0)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(usable / step, 32767));
}

// One more up when it fits within the slack and leaves margins the rules
// accept.
bool SheetFitTakesOneMore(int32_t count, int32_t gap, int32_t cut, int32_t sheet, int32_t minimum, bool voruVod,
                          bool feedAxis)
{
    const int64_t needed = int64_t{count + 1} * cut + int64_t{count} * gap;
    if (needed > int64_t{sheet} + kMultiUpCountSlack || cut > sheet + kMultiUpCountSlack)
        return false;
    int64_t half = (int64_t{sheet} - needed) / 2;
    // Up to 250 too little on each side is treated as an exact fit, so rounding does not cost an
    // up.
    if (half >= -250 && half <= -1)
        half = 0;
    if (!voruVod)
        return half >= minimum;
    // Across the feed a VoruVod margin is either exactly zero or within the cutter's range; along
    // the feed only the minimum counts.
    if (!feedAxis && half != 0 && (half < kVoruVodMinCrossMargin || half > kVoruVodMaxCrossMargin))
        return false;
    return minimum == 0 || half >= minimum;
}

class SheetFitting {
public:
    SheetFitting(const MultiUpLayout& in, const MultiUpJobKind& kind, bool keepGaps)
        : in_(in), kind_(kind), keepGaps_(keepGaps), l_(in)
    {
    }

    SheetFitResult Run();

private:
    bool Odd() const { return (l_.orientation & 1) != 0; }
    void StartGaps();
    bool Count(SheetFitResult& result);
    bool Stop(SheetFitResult& result, uint32_t messageId, int32_t axisMinimum) const;
    void SingleUpGaps();
    void AddOneMore();
    void SplitMargins();
    bool OtherJobPass(int32_t& reference);
    bool VoruVodPass(SheetFitResult& result);
    SheetFitAxis Cross();
    SheetFitAxis Feed();
    void CheckSizes(SheetFitResult& result);
    void Finish(SheetFitResult& result);

    MultiUpLayout in_;
    MultiUpJobKind kind_;
    bool keepGaps_;
    MultiUpLayout l_;
    int32_t cw_ = 0, ch_ = 0, b_ = 0, m_ = 0;
    // Working gaps across the columns and rows, and the starting gap derived from the bleed.
    int32_t gx_ = 0, gy_ = 0, g0_ = 0;
    // Minimum margins, left and right, then top and bottom; for a VoruVod job they differ from the
    // typed minimum.
    int32_t minH_ = 0, minV_ = 0;
    int32_t usableW_ = 0, usableH_ = 0;
    // Set once an up across the feed was dropped, so that a later pass does not add it back and
    // alternate until the pass limit.
    bool droppedAcross_ = false;
};

// Sets the gaps and minimum margins that Count starts from. With keepGaps the gaps come from the
// input pitches, floored at zero, except that the cross gap of a VoruVod job is the fixed gutter
// whatever was typed.
void SheetFitting::StartGaps()
{
    g0_ = b_ > 0 ? b_ + kMultiUpGapSlack : 0;
    const auto kept = [](int32_t pitch, int32_t cut) { return std::max(pitch - cut, 0); };
    if (!kind_.voruVod) {
        gx_ = keepGaps_ ? kept(in_.pitchX, cw_) : g0_;
        gy_ = keepGaps_ ? kept(in_.pitchY, ch_) : g0_;
        minH_ = minV_ = m_;
        return;
    }
    const int32_t feedGap = b_ > 0 ? std::max(g0_, kVoruVodMinFeedGap) : 0;
    int32_t crossMinimum = b_ > 0 ? kVoruVodMinCrossMargin : 0;
    int32_t feedMinimum = 0;
    if (m_ != 0) {
        // The typed minimum is pulled into the range the cutter accepts across the feed, while
        // along the feed it is capped at the largest trailing margin.
        crossMinimum = std::max(crossMinimum, std::clamp(m_, kVoruVodMinCrossMargin, kVoruVodMaxCrossMargin));
        feedMinimum = std::min(m_, kVoruVodMaxTrailingMargin);
    }
    // In an odd orientation the columns lie across the feed and the rows along it; in an even one
    // the roles swap.
    if (Odd()) {
        gx_ = kSheetFitCrossGap;
        gy_ = keepGaps_ ? kept(in_.pitchY, ch_) : feedGap;
        minH_ = crossMinimum;
        minV_ = feedMinimum;
    } else {
        gy_ = kSheetFitCrossGap;
        gx_ = keepGaps_ ? kept(in_.pitchX, cw_) : feedGap;
        minV_ = crossMinimum;
        minH_ = feedMinimum;
    }
}

// Hands back the input layout untouched. If a typed minimum margin applies on the failing axis,
// the outcome is a question about ignoring it, without a message id; otherwise it is a stop with
// the message. The constant false lets Count return the call directly.
bool SheetFitting::Stop(SheetFitResult& result, uint32_t messageId, int32_t axisMinimum) const
{
    if (m_ <= 0 || axisMinimum <= 0) {
        result.outcome = SheetFitOutcome::Stopped;
        result.messageId = messageId;
    } else {
        result.outcome = SheetFitOutcome::AskIgnoreMinimumMargin;
    }
    result.layout = in_;
    return false;
}

// False when the fitting stopped (result filled).
bool SheetFitting::Count(SheetFitResult& result)
{
    bool wholeHeight = false, wholeWidth = false;
    for (;;) {
        usableW_ = wholeWidth ? l_.sheetWidth : l_.sheetWidth - 2 * minH_;
        usableH_ = wholeHeight ? l_.sheetHeight : l_.sheetHeight - 2 * minV_;
        l_.rows = SheetFitCount(usableH_, gy_, ch_);
        l_.columns = SheetFitCount(usableW_, gx_, cw_);
        // Returns true when nothing is left to relax. A single up needs no gap: room of 305000
        // with a cut of 300000 and a gap of 10000 gives 0, but 1 once the gap is zero. When the
        // cut equals the sheet, without bleed and with the typed minimum in force, the margins are
        // given up as well.
        const auto stuck = [&](int32_t& gap, bool& whole, int32_t sheet, int32_t cut, int32_t minimum) {
            if (sheet != cut || minimum != m_ || b_ != 0) {
                if (gap > 0) {
                    gap = 0;
                    return false;
                }
            } else if (!whole) {
                gap = 0;
                whole = true;
                return false;
            }
            return true;
        };
        if (l_.rows == 0) {
            if (!stuck(gy_, wholeHeight, l_.sheetHeight, ch_, minV_))
                continue;
            return Stop(result, b_ != 0 ? 15572 : 15571, minV_);
        }
        if (l_.columns == 0) {
            if (!stuck(gx_, wholeWidth, l_.sheetWidth, cw_, minH_))
                continue;
            return Stop(result, b_ != 0 ? 15570 : 15569, minH_);
        }
        // Without bleed, the minimum along the feed is dropped when the full sheet length would
        // hold another up.
        if (kind_.voruVod && b_ == 0) {
            if (l_.orientation == 1 && minV_ != 0 && SheetFitCount(l_.sheetHeight, gy_, ch_) > l_.rows) {
                minV_ = 0;
                wholeHeight = true;
                continue;
            }
            if (l_.orientation == 0 && minH_ != 0 && SheetFitCount(l_.sheetWidth, gx_, cw_) > l_.columns) {
                minH_ = 0;
                wholeWidth = true;
                continue;
            }
        }
        return true;
    }
}

// Must run before AddOneMore: with one up on an axis the gap separates nothing yet, but it is the
// gap that a second up would be tested with.
void SheetFitting::SingleUpGaps()
{
    if (b_ == 0)
        return;
    if (l_.rows == 1)
        gy_ = !kind_.voruVod ? b_ : Odd() ? std::max(b_, kVoruVodMinFeedGap) : kSheetFitCrossGap;
    if (l_.columns == 1)
        gx_ = !kind_.voruVod ? b_ : Odd() ? kSheetFitCrossGap : std::max(b_, kVoruVodMinFeedGap);
}

void SheetFitting::AddOneMore()
{
    if (SheetFitTakesOneMore(l_.rows, gy_, ch_, l_.sheetHeight, m_, kind_.voruVod, Odd()))
        ++l_.rows;
    if (SheetFitTakesOneMore(l_.columns, gx_, cw_, l_.sheetWidth, m_, kind_.voruVod, !Odd()))
        ++l_.columns;
}

// Centres the ups; halving drops an odd unit of the leftover.
void SheetFitting::SplitMargins()
{
    const int32_t x = SheetFitLeftover(l_.sheetWidth, l_.columns, gx_, cw_);
    const int32_t y = SheetFitLeftover(l_.sheetHeight, l_.rows, gy_, ch_);
    l_.marginLeft = l_.marginRight = x / 2;
    l_.marginTop = l_.marginBottom = y / 2;
}

// True when another pass is due.
bool SheetFitting::OtherJobPass(int32_t& g)
{
    if (b_ == 0)
        return false;
    // Handles an axis with several ups whose gap still equals the reference. An overflow beyond
    // the slack shrinks the gap to the bleed; otherwise spare room widens it to 2 or 1.5 times the
    // bleed. With bleed 10000 and 3 ups, a leftover of 25000 gives a gap of 20000, one of 15000 a
    // gap of 15000. A widened gap no longer matches the reference, so it is not widened again.
    const auto adjust = [&](int32_t& gap, int32_t count, int32_t sheet, int32_t cut) {
        if (gap != g || count <= 1)
            return false;
        const int64_t leftover = int64_t{sheet} - int64_t{count - 1} * (int64_t{gap} + cut) - cut;
        if (leftover < -kMultiUpCountSlack && b_ < g) {
            gap = g = b_;
            return true;
        }
        if (int64_t{b_} * (count - 1) < leftover && g < 2 * b_) {
            gap = 2 * b_;
            return true;
        }
        if (int64_t{b_ / 2} * (count - 1) < leftover && g < b_ + b_ / 2) {
            gap = b_ + b_ / 2;
            return true;
        }
        return false;
    };
    // Both axes are adjusted before the results are combined; a direct || would skip the vertical
    // one whenever the horizontal one changed.
    const bool horizontal = adjust(gx_, l_.columns, l_.sheetWidth, cw_);
    const bool vertical = adjust(gy_, l_.rows, l_.sheetHeight, ch_);
    return horizontal || vertical;
}

SheetFitAxis SheetFitting::Cross()
{
    if (Odd())
        return {&l_.columns, &gx_, &l_.marginLeft, &l_.marginRight, cw_, l_.sheetWidth};
    return {&l_.rows, &gy_, &l_.marginTop, &l_.marginBottom, ch_, l_.sheetHeight};
}

SheetFitAxis SheetFitting::Feed()
{
    if (Odd())
        return {&l_.rows, &gy_, &l_.marginTop, &l_.marginBottom, ch_, l_.sheetHeight};
    return {&l_.columns, &gx_, &l_.marginLeft, &l_.marginRight, cw_, l_.sheetWidth};
}

void SheetFitting::CheckSizes(SheetFitResult& result)
{
    const VoruVodSizeLimits& lim = kind_.limits;
    struct Rule {
        int32_t value, low, high;
        int reason;
    };
    const bool odd = Odd();
    // Bounds are inclusive and the first rule broken is the one reported, so the order here
    // decides which size the user hears about.
    const Rule rules[] = {
        {ch_, odd ? lim.c1 : kVoruVodMinFeedCut, odd ? lim.c2 : lim.a2, kVvCutHeight},
        {cw_, odd ? kVoruVodMinFeedCut : lim.c1, odd ? lim.a2 : lim.c2, kVvCutWidth},
        odd ? Rule{l_.sheetWidth, kVoruVodMinSheetSide, lim.a2, kVvSheetWidth}
            : Rule{l_.sheetHeight, kVoruVodMinSheetSide, lim.a2, kVvSheetHeight},
        odd ? Rule{l_.sheetHeight, kVoruVodMinSheetSide, lim.c2, kVvSheetHeight}
            : Rule{l_.sheetWidth, kVoruVodMinSheetSide, lim.c2, kVvSheetWidth},
    };
    for (const Rule& r : rules)
        if (r.value < r.low || r.value > r.high) {
            result.failure.reason = r.reason;
            result.failure.size = r.value;
            return;
        }
}

// True when another pass is due.
bool SheetFitting::VoruVodPass(SheetFitResult& result)
{
    MultiUpFitFailure& f = result.failure;
    // A failure noted in an earlier pass may have been cured by the count change that followed it.
    f = {};
    SheetFitAxis cross = Cross();
    SheetFitAxis feed = Feed();
    // 1. caps
    bool capped = false;
    if (*feed.count > 12) {
        *feed.count = 12;
        capped = true;
    }
    if (*cross.count > 3) {
        *cross.count = 3;
        capped = true;
    }
    if (capped)
        return true;
    // 2. wider feed gaps for a large bleed
    if (b_ > kVoruVodMinFeedGap && *feed.count > 1) {
        // Leftover is spread over the gaps: 50000 with 3 ups adds 25000 to each, if that is below
        // the bleed less the slack. Otherwise a gap grows by that amount, which takes one of bleed
        // plus slack to exactly twice the bleed. The feed margins are then recomputed for the new
        // gap.
        const int32_t leftover = SheetFitLeftover(feed.sheet, *feed.count, *feed.gap, feed.cut);
        if (b_ - kMultiUpGapSlack < leftover) {
            const int32_t share = leftover / (*feed.count - 1);
            if (share < b_ - kMultiUpGapSlack)
                *feed.gap += share;
            else if (*feed.gap < 2 * b_)
                *feed.gap += b_ - kMultiUpGapSlack;
            *feed.leading = *feed.trailing = SheetFitLeftover(feed.sheet, *feed.count, *feed.gap, feed.cut) / 2;
        }
    }
    // 3. the cross margin decides the count across
    const int crossReason = Odd() ? kVvLeftRightMargin : kVvTopBottomMargin;
    const auto crossFailure = [&] {
        f.reason = crossReason;
        f.top = l_.marginTop - b_;
        f.bottom = l_.marginBottom - b_;
        f.left = l_.marginLeft - b_;
        f.right = l_.marginRight - b_;
    };
    // Too wide a margin calls for another up, too narrow a one for dropping an up; exactly zero is
    // accepted as a filled sheet. A failure set here for a negative margin is provisional while
    // step 7 can still drop an up.
    const int32_t t = *cross.leading;
    if (t > kVoruVodMaxCrossMargin) {
        if (*cross.count < 3 && !droppedAcross_) {
            ++*cross.count;
            return true;
        }
        crossFailure();
    } else if (t > 0 && t < kVoruVodMinCrossMargin) {
        if (*cross.count > 1) {
            --*cross.count;
            droppedAcross_ = true;
            return true;
        }
        if (!Odd() && b_ == kVoruVodMinCrossMargin)
            *cross.leading = *cross.trailing = kVoruVodMinCrossMargin;
        else
            crossFailure();
    } else if (t < 0) {
        crossFailure();
    }
    // 4. the trailing feed margin
    int32_t& lead = *feed.leading;
    int32_t& trail = *feed.trailing;
    // Shifts the ups along the feed while keeping the sum of the two margins: 80000 and 80000 with
    // a trailing value of 30000 becomes 130000 and 30000.
    const auto moveTrailing = [&](int32_t value) {
        lead += trail - value;
        trail = value;
    };
    if (trail > kVoruVodMaxTrailingMargin) {
        if (b_ == 0)
            moveTrailing(kVoruVodMaxTrailingMargin);
        else if (m_ > kVoruVodMinCrossMargin && m_ <= kVoruVodMaxCrossMargin)
            moveTrailing(m_);
        else
            moveTrailing(kVoruVodMinCrossMargin);
        // The value just chosen can itself exceed the limit, so it is capped again; in an even
        // orientation the bleed also comes off the cap, and a bleed larger than the cap is
        // reported as the failure.
        if (trail > kVoruVodMaxTrailingMargin) {
            const int32_t value = Odd() ? kVoruVodMaxTrailingMargin : kVoruVodMaxTrailingMargin - b_;
            if (value < 0) {
                f.reason = kVvBleed;
                f.size = b_;
            }
            moveTrailing(value);
        }
    } else if (trail == lead && b_ >= 1 && b_ <= kVoruVodMaxTrailingMargin && trail > b_ && (m_ == 0 || m_ <= b_)) {
        moveTrailing(b_);
    }
    // 5. crop marks need a leading margin
    if (kind_.cropMarks && lead < 60000 && *feed.count > 1) {
        --*feed.count;
        return true;
    }
    // 6. feed distance from the last leading cut to the edge
    const int32_t need = kVoruVodLastCutDistance - trail - feed.cut;
    if (need > 0) {
        if (trail + need <= kVoruVodMaxTrailingMargin && lead >= need) {
            lead -= need;
            trail += need;
        } else if (*feed.count > 1) {
            --*feed.count;
            return true;
        } else {
            f.reason = kVvFeedDistance;
            f.right = l_.marginRight - b_;
            f.bottom = l_.marginBottom - b_;
        }
    }
    // 7. negative margins drop ups
    if (*cross.leading < 0 && *cross.count > 1) {
        --*cross.count;
        droppedAcross_ = true;
        return true;
    }
    if (lead < 0 && *feed.count > 1) {
        --*feed.count;
        return true;
    }
    // 8. the minimum margin, or the default trailing margin
    if (!f.failed()) {
        // The trailing margin is only ever lowered here, and with several ups not below what the
        // last cut distance from step 6 requires. A typed minimum at or above the largest trailing
        // margin leaves it as it is.
        int32_t target = trail;
        const bool several = *feed.count > 1;
        if (m_ > 0 && m_ < kVoruVodMaxTrailingMargin) {
            target = m_;
            if (several && kVoruVodLastCutDistance - m_ - feed.cut > 0)
                target = kVoruVodLastCutDistance - feed.cut;
        } else if (m_ == 0) {
            target = kVoruVodSingleUpTrailing;
            if (several && kVoruVodLastCutLessTrailing - feed.cut > 0)
                target = kVoruVodLastCutDistance - feed.cut;
        }
        if (target < trail)
            moveTrailing(target);
    }
    // 9. sizes
    if (!f.failed())
        CheckSizes(result);
    return false;
}

void SheetFitting::Finish(SheetFitResult& result)
{
    l_.rows = std::max(l_.rows, 1);
    l_.columns = std::max(l_.columns, 1);
    const uint32_t type = kind_.templateType;
    if (l_.rows > 1 || l_.columns > 1)
        result.multiUp = true;
    else if (type == 2 || type == 3 || type == 4 || type == 6)
        result.multiUp = false;
    // The pitch of a single up is the cut size alone, so a later run with keepGaps reads its gap
    // as zero.
    l_.pitchX = l_.columns > 1 ? gx_ + cw_ : cw_;
    l_.pitchY = l_.rows > 1 ? gy_ + ch_ : ch_;
}

SheetFitResult SheetFitting::Run()
{
    SheetFitResult result;
    cw_ = l_.CutWidth();
    ch_ = l_.CutHeight();
    b_ = l_.bleed;
    m_ = l_.minimumMargin;
    if (l_.rows <= 1 && l_.columns <= 1)
        l_.rows = l_.columns = 1;
    if (kind_.fitAllowed) {
        StartGaps();
        if (!Count(result))
            return result;
        const bool single = l_.rows * l_.columns == 1;
        // Judged on the count before AddOneMore: bleed is turned off for a single up that takes up
        // the whole usable width or height.
        result.bleedEnabled = !(single && (cw_ >= usableW_ || ch_ >= usableH_));
        SingleUpGaps();
        AddOneMore();
        int32_t reference = g0_;
        for (result.passes = 1; result.passes <= kMultiUpMaxPasses; ++result.passes) {
            SplitMargins();
            // The starting gap goes along as the reference by which OtherJobPass recognises gaps
            // it has not widened yet.
            const bool again = kind_.voruVod ? VoruVodPass(result) : OtherJobPass(reference);
            if (!again)
                break;
        }
        // When the limit ends the loop the counter stands one past it.
        result.passes = std::min(result.passes, kMultiUpMaxPasses);
        Finish(result);
    } else {
        l_.rows = std::max(l_.rows, 1);
        l_.columns = std::max(l_.columns, 1);
    }
    // Overflow of a job that is not a VoruVod job. Its messages blame the
    // bleed, so a job without bleed gets none of them.
    const int64_t overW = int64_t{l_.sheetWidth} - int64_t{l_.columns} * cw_;
    const int64_t overH = int64_t{l_.sheetHeight} - int64_t{l_.rows} * ch_;
    const int64_t over = std::min(overW, overH);
    if (!kind_.voruVod && b_ > 0 && over < 0) {
        // Height is considered only when the width fits. With bleed 10000 and an overflow of 3000
        // the reported value is 7000. Several ups overflowing get a message only if the counts
        // were not fitted here.
        if ((overW < 0 && l_.columns == 1) || (overW >= 0 && overH < 0 && l_.rows == 1)) {
            result.overflowMessageId = 15529;
            result.overflowValue = static_cast<int32_t>(b_ + over);
        } else if (!kind_.fitAllowed) {
            result.overflowMessageId = 15531;
        }
    }
    result.layout = l_;
    const MultiUpLayout& a = in_;
    // Compares counts, margins and pitches with the input, the fields the fitting can write.
    result.changed = a.rows != l_.rows || a.columns != l_.columns || a.marginLeft != l_.marginLeft ||
                     a.marginRight != l_.marginRight || a.marginTop != l_.marginTop ||
                     a.marginBottom != l_.marginBottom || a.pitchX != l_.pitchX || a.pitchY != l_.pitchY;
    return result;
}

}  // namespace

SheetFitResult FitUpsOnSheet(const MultiUpLayout& layout, const MultiUpJobKind& kind, bool keepGaps)
{
    return SheetFitting(layout, kind, keepGaps).Run();
}
