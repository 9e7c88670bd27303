/*
 * Fits rows, columns, pitches and margins of a VoruVod sheet by repeated correction, and
 * separately checks margins that are already given. FitVoruVodLayout runs a VoruVodFitting, whose
 * passes work out the margins from the current counts and pitches. A pass that changes a count or
 * pitch usually asks for another, as its margins are then out of date. The frame and the one-time
 * flags carry over between passes, while the failure state is reset. CheckVoruVodMargins changes
 * no layout and reports a single code.
 */
#include "imposition/VoruVodLayout.h"

#include <algorithm>
#include <utility>

namespace {

// Bounds the loop in Run, because corrections can pull in opposite directions, such as adding a
// row and dropping it again.
constexpr int kVoruVodMaxPasses = 12;

// The fitting works in layout A's terms: columns run along the feed axis
// (left leading, right trailing), rows across it. Layout B is turned into
// layout A before and back after.
struct VvFrame {
    int32_t W, H, w, h;
    int32_t hPitch, vPitch;
    int32_t rows, columns;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// Turning twice gives the frame back, so the same function serves both ways. Left swaps with top
// and right with bottom, which keeps leading and trailing margins in their roles; a 300 by 450
// sheet becomes 450 by 300.
VvFrame VvTurned(VvFrame f)
{
    std::swap(f.W, f.H);
    std::swap(f.w, f.h);
    std::swap(f.hPitch, f.vPitch);
    std::swap(f.rows, f.columns);
    std::swap(f.left, f.top);
    std::swap(f.right, f.bottom);
    return f;
}

struct VvSizeCheck {
    char which;  // 'w', 'h', 'W', 'H'
    bool fromSheetMinimum;
    bool upperA;  // upper end a2 (else c2)
    bool lowerA;  // lower end a1 (else c1); unused for sheet sizes
    int reason;
};

// Per layout and long edge feed, the size rules in the order they are tested.
constexpr VvSizeCheck kVvSizesASet[] = {
    {'w', false, false, false, kVvCutHeight}, {'h', false, true, true, kVvCutWidth},
    {'W', true, true, false, kVvSheetHeight}, {'H', true, false, false, kVvSheetWidth}};
// Without long edge feed the reasons name the sides as they are: height is held to the a ends and
// width to the c ends. CheckVoruVodMargins uses the same ends and order for layout A.
constexpr VvSizeCheck kVvSizesAClear[] = {
    {'h', false, true, true, kVvCutHeight}, {'w', false, false, false, kVvCutWidth},
    {'H', true, true, false, kVvSheetHeight}, {'W', true, false, false, kVvSheetWidth}};
constexpr VvSizeCheck kVvSizesBSet[] = {
    {'w', false, false, false, kVvCutHeight}, {'h', false, true, true, kVvCutWidth},
    {'H', true, true, false, kVvSheetHeight}, {'W', true, false, false, kVvSheetWidth}};
// Here the pairs are exchanged, width to the a ends and height to the c ends, as in the layout B
// part of CheckVoruVodMargins.
constexpr VvSizeCheck kVvSizesBClear[] = {
    {'h', false, false, false, kVvCutHeight}, {'w', false, true, true, kVvCutWidth},
    {'W', true, true, false, kVvSheetWidth}, {'H', true, false, false, kVvSheetHeight}};

// Reads the input sizes, not the turned frame, which is why each layout has tables of its own.
// Both ends of a range are allowed, and the first row that fails decides the reason.
int VvSizeFailure(const VoruVodLayoutInput& in)
{
    const VoruVodSizeLimits& l = in.limits;
    const VvSizeCheck* checks = in.layoutA ? (in.longEdgeFeed ? kVvSizesASet : kVvSizesAClear)
                                           : (in.longEdgeFeed ? kVvSizesBSet : kVvSizesBClear);
    for (int i = 0; i < 4; ++i) {
        const VvSizeCheck& c = checks[i];
        const int32_t value = c.which == 'w' ? in.cellWidth : c.which == 'h' ? in.cellHeight
                            : c.which == 'W' ? in.sheetWidth : in.sheetHeight;
        const int32_t low = c.fromSheetMinimum ? kVoruVodMinSheetSide : (c.lowerA ? l.a1 : l.c1);
        const int32_t high = c.upperA ? l.a2 : l.c2;
        if (value < low || value > high)
            return c.reason;
    }
    return kVvFitOk;
}

class VoruVodFitting {
public:
    // Keeps a reference to the input, which must outlive this object. Counts below 1 are raised to
    // 1, since the margin formula subtracts one from them.
    explicit VoruVodFitting(const VoruVodLayoutInput& in) : in_(in)
    {
        VvFrame f{in.sheetWidth, in.sheetHeight, in.cellWidth, in.cellHeight, in.hPitch, in.vPitch,
                  std::max(in.rows, 1), std::max(in.columns, 1)};
        // Free counts need room for the bleed between ups: cell 90, bleed 3 and pitch 90 give
        // pitch 93. Typed counts keep their pitch.
        if (!in.countTyped) {
            f.hPitch = std::max(f.hPitch, in.cellWidth + in.bleed);
            f.vPitch = std::max(f.vPitch, in.cellHeight + in.bleed);
        }
        f_ = in.layoutA ? f : VvTurned(f);
        // The frame's top and bottom are the sheet's left and right in layout B, so the reason
        // must be chosen by layout.
        crossReason_ = in.layoutA ? kVvTopBottomMargin : kVvLeftRightMargin;
    }

    VoruVodLayoutResult Run();

private:
    enum class PassEnd { NextPass, Done };
    PassEnd Pass();
    // Copies the frame at once, so later margin shifts do not alter the reported values. A second
    // call in the same pass replaces the first.
    void Fail(int reason)
    {
        failed_ = true;
        reason_ = reason;
        failedFrame_ = f_;
    }
    // Callers make sure that more than one column is left. Clearing the flags lets the row and gap
    // corrections run again for the new column count; pitchAdded_ stays set.
    void DropFeedUp()
    {
        --f_.columns;
        rowAdded_ = false;
        gapWidened_ = false;
    }

    const VoruVodLayoutInput& in_;
    VvFrame f_;
    VvFrame failedFrame_{};
    int crossReason_;
    bool failed_ = false;
    int reason_ = kVvFitOk;
    bool pitchAdded_ = false;
    bool gapWidened_ = false;
    bool rowAdded_ = false;
};

VoruVodFitting::PassEnd VoruVodFitting::Pass()
{
    const int32_t b = in_.bleed;
    VvFrame& f = f_;
    // The space left beside the ups: width 450, 4 columns, pitch 100 and cell 90 leave 450 - 300 -
    // 90 = 60. 64 bits keep the product of count and pitch from overflowing.
    int64_t lh = int64_t{f.W} - int64_t{f.columns - 1} * f.hPitch - f.w;
    int64_t lv = int64_t{f.H} - int64_t{f.rows - 1} * f.vPitch - f.h;
    // Happens once per run and adds at most one up per axis. With 3 columns in the same example
    // 160 is left, so a fourth goes in and 60 remains.
    if (!in_.countTyped && !pitchAdded_) {
        pitchAdded_ = true;
        if (f.hPitch > 0 && lh >= f.hPitch) {
            ++f.columns;
            lh -= f.hPitch;
        }
        if (f.vPitch > 0 && lv >= f.vPitch) {
            ++f.rows;
            lv -= f.vPitch;
        }
    }
    // Centres the ups; halving drops an odd unit, so 61 gives 30 on both sides.
    f.left = f.right = static_cast<int32_t>(lh / 2);
    f.top = f.bottom = static_cast<int32_t>(lv / 2);

    if (in_.countTyped && !gapWidened_) {
        // A gap of 0 is left alone. A widened pitch makes the margins above stale, hence the new
        // pass, and the flag keeps this from alternating with the narrowing further down.
        const int32_t gap = f.hPitch - f.w;
        if (gap != 0 && gap < kVoruVodMinFeedGap) {
            gapWidened_ = true;
            f.hPitch = f.w + std::max(b, kVoruVodMinFeedGap);
            return PassEnd::NextPass;
        }
    }

    // Another row uses up the excess. If the margin is too large again after that, it stands, as
    // adding and dropping the same row would otherwise repeat.
    if (f.top > kVoruVodMaxCrossMargin) {
        if (!rowAdded_) {
            if (in_.countTyped || f.rows >= 3) {
                Fail(crossReason_);
            } else {
                ++f.rows;
                rowAdded_ = true;
                return PassEnd::NextPass;
            }
        }
    } else if (f.top > 0 && f.top < kVoruVodMinCrossMargin) {
        // Giving up a row enlarges the cross margin; typed counts or a single row cannot do so.
        if (!in_.countTyped && f.rows > 1) {
            --f.rows;
            return PassEnd::NextPass;
        }
        if (b == kVoruVodMinCrossMargin)
            f.top = f.bottom = in_.layoutA ? kVoruVodMinCrossMargin : 0;
        else
            Fail(crossReason_);
    } else if (f.top < 0) {
        // This failure is provisional when a row can still be dropped below, because Run clears it
        // before the next pass.
        Fail(crossReason_);
    }

    // The excess moves to the leading side, so the sum is kept: with a limit of 25, margins 40 and
    // 40 become 55 and 25.
    if (f.right > kVoruVodMaxTrailingMargin) {
        f.left += f.right - kVoruVodMaxTrailingMargin;
        f.right = kVoruVodMaxTrailingMargin;
    }
    // Equal margins mean the step above moved nothing. The trailing one then shrinks to the bleed:
    // 20 and 20 with bleed 3 become 37 and 3.
    if (f.left == f.right && f.right > b && b >= 1 && b <= kVoruVodMaxTrailingMargin) {
        f.left += f.right - b;
        f.right = b;
    }

    // The last cell and its trailing margin together must reach the cut distance. If that were 60,
    // cell 50 and margin 3 would need 7 more, taken from the leading margin when it has them and
    // the trailing limit allows it.
    const int32_t need = kVoruVodLastCutDistance - f.right - f.w;
    if (need > 0) {
        if (f.right + need <= kVoruVodMaxTrailingMargin && f.left >= need) {
            f.left -= need;
            f.right += need;
        } else if (f.columns > 1) {
            // Typed counts first try a narrower gap, and lose a column once the gap is no wider
            // than that.
            if (in_.countTyped && f.hPitch - f.w > kVoruVodNarrowGap)
                f.hPitch = f.w + kVoruVodNarrowGap;
            else
                DropFeedUp();
            return PassEnd::NextPass;
        } else {
            Fail(kVvFeedDistance);
        }
    }

    if (!failed_) {
        const int32_t m = in_.minimumMargin;
        // Reduces the trailing margin to the minimum, but with several columns not below what the
        // cut distance needs: distance 60, cell 50, minimum 5 and margin 20 give 10. It never
        // grows here.
        if (m > 0 && m < kVoruVodMaxTrailingMargin && f.right > m) {
            const int32_t target = (f.columns > 1 && kVoruVodLastCutDistance - m - f.w > 0)
                ? std::min(f.right, kVoruVodLastCutDistance - f.w) : m;
            f.left += f.right - target;
            f.right = target;
        } else if (m <= 0 && f.right > kVoruVodSingleUpTrailing) {
            const int32_t target = (f.columns > 1 && kVoruVodLastCutLessTrailing - f.w > 0)
                ? std::min(f.right, kVoruVodLastCutDistance - f.w) : kVoruVodSingleUpTrailing;
            f.left += f.right - target;
            f.right = target;
        }
    }

    // Each overfull axis loses one up per pass. Layout A with typed counts is exempt and keeps
    // them.
    if (!in_.layoutA || !in_.countTyped) {
        bool dropped = false;
        if (f.left < 0 && f.columns > 1) {
            DropFeedUp();
            dropped = true;
        }
        if (f.top < 0 && f.rows > 1) {
            --f.rows;
            dropped = true;
        }
        if (dropped)
            return PassEnd::NextPass;
    }

    // With a single up there is no neighbour to space, so a pitch of 93 over a cell of 90 falls to
    // 90; across the feed a gutter may remain.
    if (f.columns == 1)
        f.hPitch = std::min(f.hPitch, f.w);
    if (f.rows == 1)
        f.vPitch = std::min(f.vPitch, f.h + kVoruVodCrossGutter);

    // The first failure of the pass stands: sizes are tested when none came before.
    if (!failed_) {
        // Relies on kVvFitOk being 0.
        if (const int reason = VvSizeFailure(in_))
            Fail(reason);
    }
    return PassEnd::Done;
}

VoruVodLayoutResult VoruVodFitting::Run()
{
    VoruVodLayoutResult result;
    for (int pass = 1; pass <= kVoruVodMaxPasses; ++pass) {
        failed_ = false;
        reason_ = kVvFitOk;
        result.passes = pass;
        if (Pass() == PassEnd::Done)
            break;
        failed_ = false;  // a pass that starts another leaves no failure behind
        reason_ = kVvFitOk;
    }
    const VvFrame out = in_.layoutA ? f_ : VvTurned(f_);
    result.ok = !failed_;
    result.reason = reason_;
    if (failed_) {
        // Margins as they were when the failure was recorded, which may differ from the final
        // ones.
        const VvFrame at = in_.layoutA ? failedFrame_ : VvTurned(failedFrame_);
        result.failedLeft = at.left;
        result.failedRight = at.right;
        result.failedTop = at.top;
        result.failedBottom = at.bottom;
    }
    result.rows = out.rows;
    result.columns = out.columns;
    result.hPitch = out.hPitch;
    result.vPitch = out.vPitch;
    result.marginLeft = out.left;
    result.marginRight = out.right;
    result.marginTop = out.top;
    result.marginBottom = out.bottom;
    if (in_.overlapCandidate && in_.cutMarkDistance) {
        // The frame is already turned back here, so the leading margin is the top one in layout B.
        const int32_t leading = in_.layoutA ? out.left : out.top;
        result.overlapWarning = leading < *in_.cutMarkDistance + kVoruVodSingleUpTrailing;
    }
    return result;
}

// Zero is allowed as no margin at all; negative values count as outside.
bool OutsideCrossRange(int32_t margin)
{
    return margin != 0 && (margin < kVoruVodMinCrossMargin || margin > kVoruVodMaxCrossMargin);
}

}  // namespace

VoruVodLayoutResult FitVoruVodLayout(const VoruVodLayoutInput& input)
{
    VoruVodFitting fitting(input);
    return fitting.Run();
}

// Each failing test overwrites the code, so the last one wins, while feedDistance stays set once
// raised.
VoruVodMarginCheckResult CheckVoruVodMargins(const VoruVodMarginInput& in)
{
    VoruVodMarginCheckResult r;
    const auto fail = [&r](int code) {
        r.ok = false;
        r.code = code;
    };
    const VoruVodSizeLimits& l = in.limits;
    const auto outside = [](int32_t v, int32_t low, int32_t high) { return v < low || v > high; };
    if (in.layoutA) {
        if (in.marginTop > kVoruVodMaxCrossMargin || (in.marginTop > 0 && in.marginTop < kVoruVodMinCrossMargin)
            || in.marginTop < 0)
            fail(kVvCheckTop);
        if (in.marginRight > kVoruVodMaxTrailingMargin)
            fail(kVvCheckRight);
        // Testing the top again after the trailing margin lets its code win when both are out of
        // range.
        if (OutsideCrossRange(in.marginTop))
            fail(kVvCheckTop);
        if (OutsideCrossRange(in.marginBottom))
            fail(kVvCheckBottom);
        if (kVoruVodLastCutDistance - in.marginRight - in.cellWidth > 0) {
            r.feedDistance = true;
            fail(kVvCheckFeedDistance);
        }
        // The left margin may be negative by up to the bleed: with bleed 3, -3 passes and -4
        // fails.
        if (in.marginLeft + in.bleed < 0 || in.marginTop < 0)
            fail(kVvCheckLeft);
        // Sizes come last and so take precedence over margin codes; among themselves the first
        // failure counts.
        if (outside(in.cellHeight, l.a1, l.a2))
            fail(kVvCheckCutHeight);
        else if (outside(in.cellWidth, l.c1, l.c2))
            fail(kVvCheckCutWidth);
        else if (outside(in.sheetHeight, kVoruVodMinSheetSide, l.a2))
            fail(kVvCheckSheetHeight);
        else if (outside(in.sheetWidth, kVoruVodMinSheetSide, l.c2))
            fail(kVvCheckSheetWidth);
    } else {
        // In layout B left and right are the cross margins and bottom is the trailing one.
        if (in.marginLeft > kVoruVodMaxCrossMargin
            || (in.marginLeft > 0 && in.marginLeft < kVoruVodMinCrossMargin - in.bleed) || in.marginLeft < 0)
            fail(kVvCheckLeft);
        if (in.marginBottom > kVoruVodMaxTrailingMargin)
            fail(kVvCheckBottom);
        if (OutsideCrossRange(in.marginLeft))
            fail(kVvCheckLeft);
        if (OutsideCrossRange(in.marginRight))
            fail(kVvCheckRight);
        if (kVoruVodLastCutDistance - in.marginBottom - in.cellHeight > 0) {
            r.feedDistance = true;
            fail(kVvCheckFeedDistance);
        }
        if (in.marginLeft + in.bleed < 0 || in.marginTop < 0)
            fail(kVvCheckLeft);
        if (outside(in.cellHeight, l.c1, l.c2))
            fail(kVvCheckCutHeight);
        else if (outside(in.cellWidth, l.a1, l.a2))
            fail(kVvCheckCutWidth);
        else if (outside(in.sheetWidth, kVoruVodMinSheetSide, l.a2))
            fail(kVvCheckSheetWidth);
        else if (outside(in.sheetHeight, kVoruVodMinSheetSide, l.c2))
            fail(kVvCheckSheetHeight);
    }
    return r;
}
