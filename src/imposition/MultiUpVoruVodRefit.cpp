/*
 * Fits a VoruVod layout again after a change, moving margins, pitches and counts until the
 * cutter's limits hold, a failure is left or the passes run out. The steps work on a frame turned
 * to an even orientation, so one set of them serves both; the frame is turned back and the bleed
 * added to the margins at the end. A changed pitch or dropped up starts a new pass, because the
 * margins must be worked out again before the later tests mean anything. For typed counts the caps
 * come first, and a failed fit falls back to the previous counts.
 */
#include "imposition/MultiUpVoruVodRefit.h"

#include <algorithm>
#include <utility>


namespace {

// The refit works in the terms of an even orientation: columns along the
// feed axis (left leading, right trailing), rows across it. Margins are held
// less the bleed.
struct RefitFrame {
    int32_t W, H, w, h;
    int32_t pX, pY;
    int32_t C, R;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// Swapping the axes is its own inverse, so the same call turns an odd layout into the frame and
// back out.
RefitFrame RefitTurned(RefitFrame f)
{
    std::swap(f.W, f.H);
    std::swap(f.w, f.h);
    std::swap(f.pX, f.pY);
    std::swap(f.C, f.R);
    std::swap(f.left, f.top);
    std::swap(f.right, f.bottom);
    return f;
}

// The first broken rule in table order wins, and value is written only then. The layout is read
// unturned; the portrait table gives the height the feed limits instead.
int RefitSizeFailure(const MultiUpLayout& l, const VoruVodSizeLimits& lim, int32_t& value)
{
    struct Rule {
        int32_t value, low, high;
        int reason;
    };
    const int32_t cw = l.CutWidth(), ch = l.CutHeight();
    const bool odd = (l.orientation & 1) != 0;
    const Rule even[] = {{ch, kVoruVodMinFeedCut, lim.a2, kVvCutHeight},
                         {cw, lim.c1, lim.c2, kVvCutWidth},
                         {l.sheetHeight, kVoruVodMinSheetSide, lim.a2, kVvSheetHeight},
                         {l.sheetWidth, kVoruVodMinSheetSide, lim.c2, kVvSheetWidth}};
    const Rule portrait[] = {{ch, lim.c1, lim.c2, kVvCutHeight},
                             {cw, kVoruVodMinFeedCut, lim.a2, kVvCutWidth},
                             {l.sheetWidth, kVoruVodMinSheetSide, lim.a2, kVvSheetWidth},
                             {l.sheetHeight, kVoruVodMinSheetSide, lim.c2, kVvSheetHeight}};
    for (const Rule& r : odd ? portrait : even)
        if (r.value < r.low || r.value > r.high) {
            value = r.value;
            return r.reason;
        }
    return 0;
}

class VoruVodRefit {
public:
    explicit VoruVodRefit(const VoruVodRefitInput& in) : in_(in) {}
    VoruVodRefitResult Run();

private:
    bool Pass(RefitFrame& f, MultiUpFitFailure& failure);

    const VoruVodRefitInput& in_;
    int32_t b_ = 0, j_ = 0;
    bool odd_ = false;
    // Both flags belong to one feed count: dropFeed clears them, so a smaller count may be
    // narrowed and corrected afresh.
    bool narrowedOnce_ = false;  // step 5
    bool gapSet_ = false;        // step 6
};

// True when another pass is due.
bool VoruVodRefit::Pass(RefitFrame& f, MultiUpFitFailure& failure)
{
    // With W 1000000, w 300000, C 3, pX 310000 and a bleed of 10000, lx is 60000, so each side
    // gets 30000, which is 40000 to the cut edge.
    const int64_t lx = int64_t{f.W} - 2 * int64_t{b_} - int64_t{f.C - 1} * f.pX - f.w;
    const int64_t ly = int64_t{f.H} - 2 * int64_t{b_} - int64_t{f.R - 1} * f.pY - f.h;
    f.left = f.right = static_cast<int32_t>(lx / 2);
    f.top = f.bottom = static_cast<int32_t>(ly / 2);
    const auto dropFeed = [&] {
        --f.C;
        narrowedOnce_ = gapSet_ = false;
    };
    // 5. a sheet too short for the feed pitch narrows it once
    if (!narrowedOnce_ && lx < 0) {
        narrowedOnce_ = true;
        // With w 300000, no bleed and a pitch of 320000 the new pitch is 318750; a pitch already
        // that small stays.
        const int32_t narrow = f.w + j_ + kMultiUpGapSlack;
        if (narrow < f.pX) {
            f.pX = narrow;
            return true;
        }
    }
    // 6. the feed gap; every gap below the smallest one except 0 is corrected
    const int32_t gap = f.pX - f.w;
    if (!(gap >= kVoruVodMinFeedGap || gap == 0 || gapSet_)) {
        // Overlapping ups are set edge to edge; a gap that is merely too small opens to the larger
        // of the bleed and the smallest gap.
        f.pX = gap < 0 ? f.w : f.w + std::max(b_, kVoruVodMinFeedGap);
        gapSet_ = true;
        return true;
    }
    // 7. the cross margin
    const int crossReason = odd_ ? kVvLeftRightMargin : kVvTopBottomMargin;
    // A failure set here does not end the pass: a later step may still drop an up, and the next
    // pass starts with the failure cleared.
    const int32_t t = f.top + b_;
    if (t > kVoruVodMaxCrossMargin) {
        failure.reason = crossReason;
        failure.top = f.top;
    } else if (t > 0 && t < kVoruVodMinCrossMargin) {
        if (b_ == kVoruVodMinCrossMargin) {
            f.top = f.bottom = 0;
        } else {
            failure.reason = crossReason;
            failure.top = f.top;
        }
    } else if (t < 0) {
        failure.reason = 12;
        failure.top = f.top;
    }
    // 8. the trailing margin
    const auto moveTrailing = [&](int32_t value) {
        // What the trailing side gives up the leading side takes, so the total stays the same.
        f.left += f.right - value;
        f.right = value;
    };
    if (f.right + b_ > kVoruVodMaxTrailingMargin)
        moveTrailing(kVoruVodMaxTrailingMargin - b_);
    else if (f.right == f.left && f.right > b_ && b_ >= 1 && b_ <= kVoruVodMaxTrailingMargin)
        moveTrailing(b_);
    // 9. the distance from the last leading cut to the edge
    const int32_t need = kVoruVodLastCutDistance - f.right - f.w - b_;
    // A positive need is what the last up's leading cut lacks to the trailing edge. Shifting the
    // ups is tried first, then a narrower gap, then one up fewer.
    if (need > 0) {
        if (f.right + need <= kVoruVodMaxTrailingMargin && f.left >= need) {
            f.left -= need;
            f.right += need;
        } else if (f.C > 1) {
            if (f.pX - f.w > b_ + kMultiUpGapSlack)
                f.pX = f.w + b_ + kMultiUpGapSlack;
            else
                dropFeed();
            return true;
        } else {
            failure.reason = kVvFeedDistance;
            failure.right = f.right;
        }
    }
    // 10. negative margins drop ups
    if (f.left + b_ < 0 && f.C > 1) {
        dropFeed();
        return true;
    }
    if (f.top + b_ < 0 && f.R > 1) {
        --f.R;
        return true;
    }
    // 11. single ups
    if (f.C == 1)
        f.pX = std::min(f.pX, f.w);
    if (f.R == 1)
        f.pY = std::min(f.pY, f.h + kVoruVodCrossGutter);
    return false;
}

VoruVodRefitResult VoruVodRefit::Run()
{
    VoruVodRefitResult result;
    MultiUpLayout l = in_.layout;
    b_ = l.bleed;
    odd_ = (l.orientation & 1) != 0;
    // The gap step 5 leaves room for, beside the slack.
    j_ = b_ == 0 ? 0 : std::max(kVoruVodMinFeedGap, b_);
    l.rows = std::max(l.rows, 1);
    l.columns = std::max(l.columns, 1);
    const int32_t cw = l.CutWidth(), ch = l.CutHeight();
    if (l.pitchX == 0)
        l.pitchX = cw;
    if (l.pitchY == 0)
        l.pitchY = ch;
    if (b_ != 0) {
        // Going from one row to several makes room for both bleeds: a cut height of 500000 with a
        // bleed of 10000 gets a pitch of 520000. One call opens one direction, rows first.
        if (in_.previousRows == 1 && l.rows > 1 && l.pitchY == ch)
            l.pitchY = ch + 2 * b_;
        else if (in_.previousColumns == 1 && l.columns > 1 && l.pitchX == cw)
            l.pitchX = cw + 2 * b_;
    }
    RefitFrame f{l.sheetWidth, l.sheetHeight, cw, ch, l.pitchX, l.pitchY, l.columns, l.rows};
    if (odd_)
        f = RefitTurned(f);
    const int32_t previousFeed = odd_ ? in_.previousRows : in_.previousColumns;
    // Taken from the count asked for, before the passes can lower it.
    const bool overlapCandidate = f.C > previousFeed && in_.frontBackgroundIsDesign;
    int32_t sizeValue = 0;
    const int sizeReason = RefitSizeFailure(l, in_.limits, sizeValue);
    MultiUpFitFailure failure;
    for (result.passes = 1; result.passes <= kMultiUpMaxPasses; ++result.passes) {
        failure = {};
        if (Pass(f, failure))
            continue;
        // No pass changes the sizes, so they are tested once above and count only when no margin
        // or distance failed.
        if (!failure.failed() && sizeReason != 0) {
            failure.reason = sizeReason;
            failure.size = sizeValue;
        }
        break;
    }
    result.passes = std::min(result.passes, kMultiUpMaxPasses);
    if (odd_) {
        f = RefitTurned(f);
        if (failure.reason == kVvTopBottomMargin || failure.reason == kVvLeftRightMargin)
            failure.reason = 3 - failure.reason;
        std::swap(failure.top, failure.left);
        std::swap(failure.right, failure.bottom);
    }
    l.columns = f.C;
    l.rows = f.R;
    l.pitchX = f.pX;
    l.pitchY = f.pY;
    l.marginLeft = f.left + b_;
    l.marginRight = f.right + b_;
    l.marginTop = f.top + b_;
    l.marginBottom = f.bottom + b_;
    if (overlapCandidate && in_.cutMarkDistance) {
        // With a mark distance of 100000 the warning is due for a leading margin below 160000.
        const int32_t leading = odd_ ? l.marginTop : l.marginLeft;
        result.overlapWarning = leading < *in_.cutMarkDistance + 60000;
    }
    result.layout = l;
    result.failure = failure;
    result.ok = !failure.failed();
    return result;
}

}  // namespace

VoruVodRefitResult FitVoruVodLayoutInDialog(const VoruVodRefitInput& input)
{
    return VoruVodRefit(input).Run();
}

CountClampResult ClampCountsInDialog(const VoruVodRefitInput& input)
{
    CountClampResult result;
    MultiUpLayout l = input.layout;
    result.capped = ClampVoruVodCounts(l.orientation, l.rows, l.columns);
    result.layout = l;
    if (l.rows == input.previousRows && l.columns == input.previousColumns)
        return result;
    VoruVodRefitInput refit = input;
    refit.layout = l;
    VoruVodRefitResult fit = FitVoruVodLayoutInDialog(refit);
    if (!fit.ok) {
        result.ok = false;
        result.failure = fit.failure;
        // The pitches stay as entered. With counts equal to the previous ones this refit opens no
        // bleed gap and raises no overlap warning; ok and failure keep the first result.
        refit.layout.rows = input.previousRows;
        refit.layout.columns = input.previousColumns;
        fit = FitVoruVodLayoutInDialog(refit);
    }
    result.layout = fit.layout;
    result.overlapWarning = fit.overlapWarning;
    return result;
}
