/*
 * Works out how many ups of a given cut size fit a sheet, and with which gaps and margins, either
 * freely or under the rules of a cutter. `Run` sets start gaps and edges, counts, adjusts single
 * rows and columns, tries one more of each and then repeats a round of corrections until the
 * arrangement settles. The steps share their state through the members, so their order is fixed.
 * Input that is not being customised skips the fitting and only passes the final check. The free
 * functions at the end turn a result into text, template margins and a largest bleed.
 */
#include "imposition/UpsOnPaperFit.h"

#include <algorithm>
#include <utility>

#include "platform/text/Format.h"

namespace {

// One round may add a row and a later one remove it, so the number of rounds is bounded.
constexpr int kUpsMaxRounds = 12;
constexpr int kUpsMaxRecounts = 16;

int32_t UpsClamp(int32_t m)
{
    return std::clamp(m, kVoruVodMinCrossMargin, kVoruVodMaxCrossMargin);
}

// Leftovers a hair below zero count as zero.
int64_t UpsSnapLeftover(int64_t v, int64_t tolerance)
{
    // With a tolerance of 500, -500 becomes 0 and -501 stays negative.
    return (v < 0 && v >= -tolerance) ? 0 : v;
}

// The sheet in the cutter loop's terms: rows across the feed (at most 3),
// columns along it (at most 12). A sheet fed across (F = 1) is turned
// into these terms for the loop and back after it.
struct UpsAxes {
    // `CutterLoop` fills these by position, so the order of the members must match its list.
    int32_t PW, PH, DW, DH;
    int32_t R, C;
    int32_t GH, GV;
    int32_t hExtra, vExtra;
    int32_t ML = 0, MR = 0, MT = 0, MB = 0;
};

// Swaps each horizontal value with its vertical partner. Applied twice it gives back the start,
// which is how the loop returns to paper terms; a new pair of members has to be swapped here as
// well.
UpsAxes UpsTurned(UpsAxes a)
{
    std::swap(a.PW, a.PH);
    std::swap(a.DW, a.DH);
    std::swap(a.R, a.C);
    std::swap(a.GH, a.GV);
    std::swap(a.hExtra, a.vExtra);
    std::swap(a.ML, a.MT);
    std::swap(a.MR, a.MB);
    return a;
}

class UpsOnPaperFitting {
public:
    // The input is held by reference and must outlive the object. An object serves one run,
    // because the members are changed on the way.
    explicit UpsOnPaperFitting(const UpsOnPaperInput& in) : in_(in), m_(in.minimumMargin), b_(in.bleed) {}

    UpsOnPaperResult Run();

private:
    void StartValues();
    void ClampMinimumMargin(bool horizontal);
    bool Count();
    bool FailAxis(bool rows);
    void SingleRowOrColumn();
    void OneMoreRowOrColumn();
    void CutterLoop();
    bool SpreadGaps(int64_t lw, int64_t lh);
    enum class RoundEnd { Next, Done };
    RoundEnd CutterRound(UpsAxes& a, int64_t lw);
    void CheckSizeRanges();
    // A later call replaces an earlier limit, and the loop clears it at the start of each cutter
    // round, so the limit that remains belongs to the last round.
    void SetLimit(int code, int32_t value)
    {
        r_.limitCode = code;
        r_.limitValue = value;
    }
    void Finish();

    const UpsOnPaperInput& in_;
    UpsOnPaperResult r_;
    int32_t m_;
    int32_t b_;
    // The gap the fitting starts from. `SpreadGaps` compares against it to tell gaps still at
    // their start value from those already changed.
    int32_t v_ = 0;
    // Edge kept free on both sides of each axis while counting.
    int32_t EH_ = 0, EV_ = 0;
    int32_t AW_ = 0, AH_ = 0;
    // How much a cutter round may add to each gap along the feed.
    int32_t hExtra_ = 0, vExtra_ = 0;
    // Set once a row across the feed was taken off for lack of margin; from then on no round adds
    // one, which would bring the same lack back.
    bool crossReduced_ = false;
};

// The named axis is the one across the feed and gets at least the clamped minimum margin; the axis
// along the feed gets the minimum margin, capped at the largest trailing margin. A minimum of zero
// leaves both edges as they are.
void UpsOnPaperFitting::ClampMinimumMargin(bool horizontal)
{
    if (m_ == 0)
        return;
    int32_t& named = horizontal ? EH_ : EV_;
    int32_t& other = horizontal ? EV_ : EH_;
    named = std::max(named, UpsClamp(m_));
    other = std::min(m_, kVoruVodMaxTrailingMargin);
}

void UpsOnPaperFitting::StartValues()
{
    r_.fitFailed = false;
    v_ = b_ > 0 ? b_ + kVoruVodNarrowGap : b_;
    r_.gapH = r_.gapV = v_;
    hExtra_ = vExtra_ = 0;
    const int32_t feedGap = v_ == 0 ? 0 : std::max(v_, kVoruVodMinFeedGap);
    // Start gap and extra add up to two bleeds. If the narrow gap were 10 and the bleed 40, the
    // start gap would be 50 and the extra 30, together 80.
    const int32_t extra = v_ > b_ ? b_ - kVoruVodNarrowGap : b_;
    const int32_t crossEdge = b_ != 0 ? kVoruVodMinCrossMargin : 0;
    // Without a cutter both axes are alike. With one, the axis across the feed gets the fixed
    // gutter, and the axis along it a gap that may be widened later.
    if (!in_.cutterRules) {
        EH_ = EV_ = m_;
    } else if (!in_.feedAcross) {
        r_.gapV = kVoruVodCrossGutter;
        r_.gapH = feedGap;
        hExtra_ = extra;
        EV_ = crossEdge;
        EH_ = 0;
        ClampMinimumMargin(false);
    } else {
        r_.gapH = kVoruVodCrossGutter;
        r_.gapV = feedGap;
        vExtra_ = extra;
        EH_ = crossEdge;
        EV_ = 0;
        ClampMinimumMargin(true);
    }
}

// Where a minimum margin holds back an edge, giving it up might make room, so the outcome is a
// question; otherwise it is an error whose message depends on axis and bleed. The result is false
// in either case, so `Count` can return it directly.
bool UpsOnPaperFitting::FailAxis(bool rows)
{
    const int32_t edge = rows ? EV_ : EH_;
    if (m_ > 0 && edge > 0) {
        r_.outcome = UpsOnPaperOutcome::AskIgnoreMinimumMargin;
    } else {
        r_.outcome = UpsOnPaperOutcome::CutTooLarge;
        r_.messageId = rows ? (b_ > 0 ? 15572 : 15571) : (b_ > 0 ? 15570 : 15569);
    }
    r_.fitFailed = true;
    return false;
}

// Rows and columns that fit the available room; false when an axis fails.
bool UpsOnPaperFitting::Count()
{
    const int32_t PW = in_.paperWidth, PH = in_.paperHeight, DW = in_.designWidth, DH = in_.designHeight;
    AW_ = PW - 2 * EH_;
    AH_ = PH - 2 * EV_;
    bool columnsRetried = false;
    // Each `continue` gives up one gap or edge and counts again with what that frees; the bound
    // ends the sequence in any case.
    for (int recount = 0; recount < kUpsMaxRecounts; ++recount) {
        // The step includes a gap behind the last up, so the count can be one short: a room of
        // 1000 with ups of 300 and gaps of 50 gives 1000 / 350 = 2, though three fit exactly.
        // `OneMoreRowOrColumn` makes up for this.
        const int64_t rowStep = int64_t{DH} + r_.gapV;
        const int64_t columnStep = int64_t{DW} + r_.gapH;
        // Negative room counts as none, and a step that is not positive gives no rows instead of a
        // division by zero.
        r_.rows = rowStep > 0 ? static_cast<int32_t>(std::max<int64_t>(AH_, 0) / rowStep) : 0;
        r_.columns = columnStep > 0 ? static_cast<int32_t>(std::max<int64_t>(AW_, 0) / columnStep) : 0;
        if (r_.rows == 0) {
            // A cut as high as the paper, without bleed, may use the full height: margin and gap
            // are dropped for another count. If that was already so, the axis fails rather than
            // looping.
            if (PH == DH && EV_ == m_ && b_ == 0) {
                if (AH_ == PH && r_.gapV == 0)
                    return FailAxis(true);
                AH_ = PH;
                r_.gapV = 0;
                continue;
            }
            // A single row needs no gap, so the gap is given up before the axis fails.
            if (r_.gapV > 0) {
                r_.gapV = 0;
                continue;
            }
            return FailAxis(true);
        }
        // Without bleed, the edge along the feed is given up when the full height holds more rows
        // than the reduced one.
        if (in_.cutterRules && in_.feedAcross && b_ == 0 && EV_ != 0 && PH / rowStep > r_.rows) {
            EV_ = 0;
            AH_ = PH;
            continue;
        }
        if (r_.columns == 0) {
            if (PW == DW && EH_ == m_ && b_ == 0) {
                if (!(AW_ == PW && r_.gapH == 0)) {
                    AW_ = PW;
                    r_.gapH = 0;
                    continue;
                }
            } else if (r_.gapH > 0) {
                r_.gapH = 0;
                continue;
            }
            // One last try for the columns, with the bleed as the sole edge on both sides; the
            // flag keeps it from being repeated.
            if (!columnsRetried && (m_ == 0 || EH_ == 0) && AW_ < DW && AW_ < PW) {
                columnsRetried = true;
                AW_ = PW - 2 * b_;
                EH_ = 0;
                continue;
            }
            return FailAxis(false);
        }
        if (in_.cutterRules && !in_.feedAcross && b_ == 0 && EH_ != 0 && PW / columnStep > r_.columns) {
            EH_ = 0;
            AW_ = PW;
            continue;
        }
        return true;
    }
    // When the recounts run out, the last counts stand.
    return true;
}

// With a single row or column the start gap has no neighbour to separate, so gap and edge are set
// anew from the bleed. This must come before the test for one more, which uses the new gap.
void UpsOnPaperFitting::SingleRowOrColumn()
{
    const int32_t extra = v_ > b_ ? b_ - kVoruVodNarrowGap : b_;
    if (r_.rows == 1 && b_ > 0) {
        r_.gapV = b_;
        vExtra_ = 0;
        if (in_.cutterRules && !in_.feedAcross) {
            EV_ = kVoruVodMinCrossMargin;
            r_.gapV = kVoruVodCrossGutter;
            ClampMinimumMargin(false);
        } else if (in_.cutterRules) {
            r_.gapV = std::max(b_, kVoruVodMinFeedGap);
            vExtra_ = extra;
        }
    }
    if (r_.columns == 1 && b_ > 0) {
        r_.gapH = b_;
        hExtra_ = 0;
        if (in_.cutterRules && !in_.feedAcross) {
            r_.gapH = std::max(b_, kVoruVodMinFeedGap);
            hExtra_ = extra;
        } else if (in_.cutterRules) {
            r_.gapH = 0;
            EH_ = kVoruVodMinCrossMargin;
            ClampMinimumMargin(true);
        }
    }
}

void UpsOnPaperFitting::OneMoreRowOrColumn()
{
    const auto grows = [this](int32_t paper, int32_t design, int32_t gap, int32_t count, bool rangeTest) {
        // Size of one up more than counted, with a gap between neighbours and none at the end.
        const int64_t total = design + int64_t{count} * (int64_t{design} + gap);
        if (total > int64_t{paper} + 500 || design > int64_t{paper} + 500)
            return false;
        // Half of what is left is the margin on each side. A total up to 500 over the paper passes
        // the test above and gives at worst -250, which then counts as zero.
        int64_t e = (paper - total) / 2;
        if (e >= -250 && e <= -1)
            e = 0;
        if (!in_.cutterRules)
            return e >= m_;
        // The margin range holds for the axis across the feed, which the callers below select; a
        // margin of exactly zero is accepted.
        const bool outOfRange = rangeTest && e != 0 && (e < kVoruVodMinCrossMargin || e > kVoruVodMaxCrossMargin);
        return !(outOfRange || (in_.customising && m_ > 0 && e < m_));
    };
    if (grows(in_.paperHeight, in_.designHeight, r_.gapV, r_.rows, !in_.feedAcross))
        ++r_.rows;
    if (grows(in_.paperWidth, in_.designWidth, r_.gapH, r_.columns, in_.feedAcross))
        ++r_.columns;
}

// For sheets without a cutter: widens the gaps when there is room and narrows them when there is
// not. It returns true when a gap changed, and the caller must then work out the margins again.
bool UpsOnPaperFitting::SpreadGaps(int64_t lw, int64_t lh)
{
    if (b_ <= 0)
        return false;
    bool changed = false;
    const auto spread = [this, &changed](int32_t& gap, int32_t ups, int64_t leftover) {
        // A gap that has left its start value is not touched again, which lets the rounds come to
        // an end.
        if (gap != v_ || ups <= 1)
            return;
        const int32_t before = gap;
        // The start gap is lowered together with the gap, so that this gap can still be widened in
        // the next round.
        if (leftover < 0 && b_ < v_) {
            v_ = b_;
            // With a bleed of 40, a start gap of 50 and three ups, a leftover of 90 exceeds two
            // bleeds and the gap becomes 80; a leftover of 60 exceeds two half bleeds and gives
            // 60.
            gap = b_;
        } else if (leftover > int64_t{ups - 1} * b_ && 2 * b_ > v_) {
            gap = 2 * b_;
        } else if (leftover > int64_t{ups - 1} * (b_ / 2) && 3 * b_ / 2 > v_) {
            gap = 3 * b_ / 2;
        }
        changed = changed || gap != before;
    };
    spread(r_.gapH, r_.columns, lw);
    spread(r_.gapV, r_.rows, lh);
    return changed;
}

// Works in turned terms: `R` counts across the feed, `C` along it, and `lw` is the leftover along
// the feed. `Next` means that a count changed and the leftovers no longer hold; `Done` accepts the
// arrangement, possibly with a limit recorded. The steps build on the margins left by those before
// them.
UpsOnPaperFitting::RoundEnd UpsOnPaperFitting::CutterRound(UpsAxes& a, int64_t lw)
{
    const bool across = in_.feedAcross;
    const int crossCode = across ? 2 : 1;
    const int32_t b = b_;
    // a. counts over the cutter's maximum
    if (a.R > 3 || a.C > 12) {
        a.R = std::min(a.R, 3);
        a.C = std::min(a.C, 12);
        return RoundEnd::Next;
    }
    // b. widen the feed gap by what is left over
    if (a.C > 1 && a.hExtra > 0 && b > kVoruVodMinFeedGap && lw > a.hExtra) {
        // The leftover is shared among the gaps. With an extra of 30, four columns and a leftover
        // of 120, the share of 40 covers the extra: each gap takes 30, and the remaining 30 gives
        // margins of 15. A leftover of 60 gives each gap 20.
        const int64_t q = lw / (a.C - 1);
        int64_t take = 0;
        if (q >= a.hExtra && a.GH < 2 * b)
            take = a.hExtra;
        else if (q < a.hExtra)
            take = q;
        const int64_t taken = int64_t{a.C - 1} * take;
        // With the sheet fed across, something must remain for the margins, so taking the whole
        // leftover is refused.
        if (take > 0 && (!across || lw > taken)) {
            a.GH += static_cast<int32_t>(take);
            lw -= taken;
            a.ML = a.MR = static_cast<int32_t>(lw / 2);
        }
    }
    // c. the cross margin
    if (a.MT > kVoruVodMaxCrossMargin) {
        // Too wide a margin has room for another row, up to three, unless a row was already
        // removed for being too tight.
        if (a.R < 3 && !crossReduced_) {
            ++a.R;
            return RoundEnd::Next;
        }
        SetLimit(crossCode, a.MT);
    } else if (a.MT > 0 && a.MT < kVoruVodMinCrossMargin) {
        if (a.R > 1) {
            --a.R;
            crossReduced_ = true;
            return RoundEnd::Next;
        }
        // With one row left, a bleed equal to the smallest cross margin is accepted with adjusted
        // margins instead of a limit.
        if (b == kVoruVodMinCrossMargin)
            a.MT = a.MB = across ? kVoruVodMinCrossMargin : 0;
        else
            SetLimit(crossCode, a.MT);
    } else if (a.MT < 0) {
        // With several rows this limit is provisional: a row is taken off further down, and the
        // next round clears it.
        SetLimit(crossCode, a.MT);
    }
    // d. the trailing margin
    const int32_t halfWidth = static_cast<int32_t>(lw / 2);
    // This step moves the ups along the feed without changing the total: what the trailing margin
    // loses, the leading one gains. The minimum margin is used where it lies in range, otherwise a
    // fixed value.
    if (a.MR > kVoruVodMaxTrailingMargin) {
        if (across && b <= 0)
            a.MR = kVoruVodMaxTrailingMargin;
        else
            a.MR = (m_ > kVoruVodMinCrossMargin && m_ <= std::min(halfWidth, kVoruVodMaxCrossMargin))
                ? m_ : kVoruVodMinCrossMargin;
        a.ML = 2 * halfWidth - a.MR;
        if (a.MR > kVoruVodMaxTrailingMargin) {
            a.MR = m_ > kVoruVodMaxTrailingMargin ? kVoruVodMaxTrailingMargin : kVoruVodHalfTrailingMargin;
            a.ML = 2 * halfWidth - a.MR;
        }
    } else if (a.ML == a.MR && a.MR > b && b >= 1 && b <= kVoruVodMaxTrailingMargin && (m_ == 0 || b >= m_)) {
        a.ML += a.MR - b;
        a.MR = b;
    }
    // e. the last cut's distance from the trailing edge
    const int64_t d = int64_t{kVoruVodLastCutDistance} - a.MR - a.DW;
    // A positive `d` means that the last cut begins too near the trailing edge. If the distance
    // were 1000, the trailing margin 100 and the up 800, the ups would move forward by 100. Where
    // the margins do not allow that, a column goes; a single column can only be reported.
    if (d > 0) {
        if (d + a.MR <= kVoruVodMaxTrailingMargin && a.ML >= d) {
            a.ML -= static_cast<int32_t>(d);
            a.MR += static_cast<int32_t>(d);
        } else if (a.C > 1) {
            --a.C;
            return RoundEnd::Next;
        } else {
            SetLimit(kVvFeedDistance, a.MR);
        }
    }
    // f, g. negative margins, and the leading room the cut mark needs
    const auto feedLeading = [&]() {
        // A single column is kept even when the leading margin is too short, since removing it
        // would leave nothing.
        if (a.C > 1 && (a.ML < 0 || (in_.showCutMark && a.ML < kVoruVodSingleUpTrailing))) {
            --a.C;
            return true;
        }
        return false;
    };
    const auto crossNegative = [&]() {
        if (a.MT < 0 && a.R > 1) {
            --a.R;
            crossReduced_ = true;
            return true;
        }
        return false;
    };
    // Just one count changes per round, because the second test is skipped once the first has
    // removed something. Rows of the paper are tried last for normal feed and columns last for...
    // the feed across is handled the same way in turned terms.
    if (across ? (crossNegative() || feedLeading()) : (feedLeading() || crossNegative()))
        return RoundEnd::Next;
    // h. tighten the trailing margin
    if (r_.limitCode == 0) {
        // Runs only without a limit. The target does not exceed the current trailing margin, so
        // ups move towards the trailing edge at most. With several columns the last-cut distance
        // takes precedence: if it were 1000, the up 700 and the minimum margin 200, the target
        // would be at most 300.
        int32_t target = a.MR;
        if (m_ > 0) {
            if (a.MR > m_ && m_ < kVoruVodMaxTrailingMargin) {
                if (a.C > 1 && int64_t{kVoruVodLastCutDistance} - m_ - a.DW > 0)
                    target = std::min(a.MR, kVoruVodLastCutDistance - a.DW);
                else
                    target = m_;
            }
        } else if (a.MR > kVoruVodSingleUpTrailing) {
            if (a.C > 1 && kVoruVodLastCutLessTrailing - a.DW > 0)
                target = std::min(a.MR, kVoruVodLastCutDistance - a.DW);
            else
                target = kVoruVodSingleUpTrailing;
        }
        a.ML += a.MR - target;
        a.MR = target;
    }
    return RoundEnd::Done;
}

// The first size out of range wins, cuts before sheet sides, and it replaces a limit the round has
// set. Feeding across exchanges which of width and height is held to the feed range.
void UpsOnPaperFitting::CheckSizeRanges()
{
    const VoruVodSizeLimits l = GetVoruVodSizeLimits(in_.model, false, false);
    const int32_t feedMax = l.a2, crossMin = l.c1, crossMax = l.c2;
    const auto outside = [](int32_t v, int32_t low, int32_t high) { return v < low || v > high; };
    const int32_t DW = in_.designWidth, DH = in_.designHeight, PW = in_.paperWidth, PH = in_.paperHeight;
    if (!in_.feedAcross) {
        if (outside(DH, kVoruVodMinFeedCut, feedMax))
            SetLimit(kVvCutHeight, DH);
        else if (outside(DW, crossMin, crossMax))
            SetLimit(kVvCutWidth, DW);
        else if (outside(PH, kVoruVodMinSheetSide, feedMax))
            SetLimit(kVvSheetHeight, PH);
        else if (outside(PW, kVoruVodMinSheetSide, crossMax))
            SetLimit(kVvSheetWidth, PW);
    } else {
        if (outside(DH, crossMin, crossMax))
            SetLimit(kVvCutHeight, DH);
        else if (outside(DW, kVoruVodMinFeedCut, feedMax))
            SetLimit(kVvCutWidth, DW);
        else if (outside(PW, kVoruVodMinSheetSide, feedMax))
            SetLimit(kVvSheetWidth, PW);
        else if (outside(PH, kVoruVodMinSheetSide, crossMax))
            SetLimit(kVvSheetHeight, PH);
    }
}

void UpsOnPaperFitting::CutterLoop()
{
    const bool turned = in_.cutterRules && in_.feedAcross;
    for (int round = 1;; ++round) {
        // Without a settled arrangement a limit must be reported; one left by the last round is
        // kept because it is more specific.
        if (round > kUpsMaxRounds) {
            if (r_.limitCode == 0)
                SetLimit(kUpsLimitNoArrangement, 0);
            return;
        }
        r_.rounds = round;
        // Paper less the ups and the gaps between them. A paper of 3300000 with three ups of
        // 1000000 and gaps of 50000 leaves 200000, so both margins start at 100000.
        const int64_t lw = UpsSnapLeftover(int64_t{in_.paperWidth} - (int64_t{in_.designWidth} + r_.gapH) * (r_.columns - 1)
                                               - in_.designWidth, 500);
        const int64_t lh = UpsSnapLeftover(int64_t{in_.paperHeight} - (int64_t{in_.designHeight} + r_.gapV) * (r_.rows - 1)
                                               - in_.designHeight, 500);
        r_.marginLeft = r_.marginRight = static_cast<int32_t>(lw / 2);
        r_.marginTop = r_.marginBottom = static_cast<int32_t>(lh / 2);
        if (!in_.cutterRules) {
            if (SpreadGaps(lw, lh))
                continue;
            return;
        }
        r_.limitCode = 0;
        r_.limitValue = 0;
        UpsAxes a{in_.paperWidth, in_.paperHeight, in_.designWidth, in_.designHeight, r_.rows, r_.columns,
                  r_.gapH, r_.gapV, hExtra_, vExtra_, r_.marginLeft, r_.marginRight, r_.marginTop, r_.marginBottom};
        if (turned)
            a = UpsTurned(a);
        const RoundEnd end = CutterRound(a, turned ? lh : lw);
        // Turned back before the values are copied, also when another round follows, since the
        // next round starts from paper terms. Counts and gaps carry over; the margins are worked
        // out afresh.
        if (turned)
            a = UpsTurned(a);
        r_.rows = a.R;
        r_.columns = a.C;
        r_.gapH = a.GH;
        r_.gapV = a.GV;
        r_.marginLeft = a.ML;
        r_.marginRight = a.MR;
        r_.marginTop = a.MT;
        r_.marginBottom = a.MB;
        if (end == RoundEnd::Done) {
            CheckSizeRanges();
            return;
        }
    }
}

void UpsOnPaperFitting::Finish()
{
    if (in_.bleedBoxOn) {
        if (r_.rows <= 1)
            r_.gapV = 0;
        if (r_.columns <= 1)
            r_.gapH = 0;
    }
    if (!in_.cutterRules) {
        const int64_t shortWidth = in_.paperWidth - (int64_t{in_.designWidth} + b_) * r_.columns;
        const int64_t shortHeight = in_.paperHeight - (int64_t{in_.designHeight} + b_) * r_.rows;
        const int64_t shortfall = std::min(shortWidth, shortHeight);
        if (shortfall < 0) {
            // The axis that lacks more decides. For a single up the warning carries the bleed that
            // still fits: a paper of 1060, a design of 1000 and a bleed of 100 fall 40 short,
            // which gives 60.
            const int32_t ups = shortWidth <= shortHeight ? r_.columns : r_.rows;
            if (ups > 1) {
                if (!in_.customising)
                    r_.warningId = 15531;
            } else {
                r_.warningId = 15529;
                r_.warningValue = static_cast<int32_t>(b_ + shortfall);
            }
        }
    }
}

UpsOnPaperResult UpsOnPaperFitting::Run()
{
    // The start counts are used as a pair as soon as either exceeds one.
    r_.rows = (in_.startRows > 1 || in_.startColumns > 1) ? in_.startRows : 1;
    r_.columns = (in_.startRows > 1 || in_.startColumns > 1) ? in_.startColumns : 1;
    r_.multiple = in_.multiple;
    const bool skip = !in_.customising || (in_.bleedOnly && in_.sheetFixed);
    if (!skip) {
        if (in_.designWidth <= 0 || in_.designHeight <= 0) {
            r_.fitFailed = true;
            return r_;
        }
        StartValues();
        if (!Count())
            return r_;
        // A single up larger than the room inside the edges leaves no space for bleed. This must
        // be read before the next steps change the counts.
        r_.bleedEnabled = !((r_.rows == 1 && AH_ < in_.designHeight) || (r_.columns == 1 && AW_ < in_.designWidth));
        SingleRowOrColumn();
        OneMoreRowOrColumn();
        CutterLoop();
        const bool several = r_.rows > 1 || r_.columns > 1;
        const uint32_t t = in_.templateType;
        // Several ups force the multiple setting on; a single up turns it off for the listed
        // types, and other types keep what the input says.
        if (several)
            r_.multiple = true;
        else if (t == kTemplateLetter1 || t == kTemplateLetter2 || t == kTemplatePdf || t == kTemplateEnvelope)
            r_.multiple = false;
        r_.fittedWidth = in_.designWidth;
        r_.fittedHeight = in_.designHeight;
    }
    Finish();
    return r_;
}

}  // namespace

UpsOnPaperResult FitUpsOnPaper(const UpsOnPaperInput& input)
{
    UpsOnPaperFitting fitting(input);
    return fitting.Run();
}

// Rows come first: three rows of two columns read "3x2". A recorded limit gives a question mark,
// as the counts are then not a valid arrangement.
CString ExpectedMultiUpText(const UpsOnPaperResult& result)
{
    if (result.limitCode != 0)
        return u"?";
    return platform::Format(u"%ux%u", static_cast<uint32_t>(result.rows), static_cast<uint32_t>(result.columns));
}

// With the flag set, one pair of margins is written and the other keeps its template values: top
// and bottom for an odd orientation, left and right for an even one.
void WriteFittedMargins(const UpsOnPaperResult& result, bool axisFlag, ImportTemplateStructure& templ)
{
    const bool odd = (templ.paperOrientation & 1) != 0;
    if (!axisFlag || odd) {
        templ.marginTop = result.marginTop;
        templ.marginBottom = result.marginBottom;
    }
    if (!axisFlag || !odd) {
        templ.marginLeft = result.marginLeft;
        templ.marginRight = result.marginRight;
    }
}

// Half of the tightest margin or gap, capped at the default; a gap counts only where there are
// neighbours. Margins of 100000 and a gap of 50000 between two columns give 25000.
int32_t ComputeMaximumBleed(const UpsOnPaperResult& result, int32_t defaultBleed)
{
    int32_t smallest = std::min(std::min(result.marginLeft, result.marginRight),
                                std::min(result.marginTop, result.marginBottom));
    if (result.columns > 1)
        smallest = std::min(smallest, result.gapH);
    if (result.rows > 1)
        smallest = std::min(smallest, result.gapV);
    return std::min(smallest / 2, defaultBleed);
}
