#pragma once

// The Multiple Up Settings dialog's smaller layout rules: a margin change
// moved into the opposite margin, counts from typed pitches, the largest
// bleed, the VoruVod margin check and the verification at opening.

#include <cstdint>

#include "imposition/MultiUpSheetFit.h"

enum MultiUpMarginSide : int { kMarginSideLeft = 0, kMarginSideRight = 1, kMarginSideTop = 2, kMarginSideBottom = 3 };

// Side codes of the margin check: 1 top, 2 right, 3 bottom, 4 left, 6-9 a
// size (cut height, cut width, sheet height, sheet width), 0 none.
struct MarginCheckResult {
    bool ok = true;
    int side = 0;
    MultiUpFitFailure failure;
};

// `CheckVoruVodMarginsInDialog`. The cross axis is vertical with feed code
// 2, or without a feed code in an even orientation. The size rules apply to
// VoruVod jobs only.
MarginCheckResult CheckVoruVodMarginsInDialog(const MultiUpLayout& layout, bool voruVod, uint32_t feedCode,
                                              const VoruVodSizeLimits& limits);

struct BalanceResult {
    MultiUpLayout layout;
    bool changed = false;      // the opposite margin was written
    MarginCheckResult check;   // a VoruVod failure put a margin back
};

// `BalanceMargins`: the margin of `side` takes `newValue`; the opposite one
// absorbs the change, dropping ups when it would go negative.
BalanceResult BalanceMargins(const MultiUpLayout& layout, int side, int32_t newValue, bool voruVod,
                             uint32_t feedCode, const VoruVodSizeLimits& limits);

struct PitchFitResult {
    bool ok = true;
    MultiUpLayout layout;
    bool changed = false;
};

// `FitCountsToPitch`: with `pitchTyped` the counts follow the pitches,
// otherwise the typed counts must fit.
PitchFitResult FitCountsToPitch(const MultiUpLayout& layout, bool pitchTyped);

// `MaxBleed`: half the smaller of the margins and, between several ups, of
// the room the pitches leave.
int32_t MaxBleed(const MultiUpLayout& layout);
// The form used at opening while bleed is off; `defaultBleed` is the main
// frame's.
int32_t MaxBleedAtOpening(const MultiUpLayout& layout, int32_t defaultBleed);

inline constexpr int32_t kCutterColumnGap = 118200;       // 0.394 in
inline constexpr int32_t kCutterColumnGapSlack = 4000;

struct LayoutVerification {
    bool passes = true;
    bool gapWrong = false;
    bool widthAdjusted = false, heightAdjusted = false;
    int32_t totalWidth = 0, totalHeight = 0;  // replaced by the sheet when adjusted
};

// `CheckLayoutAgainstSheet`. The column gap is a rule of the VoruVod
// cutter: `cutterJob` tests it, any other job only has its totals checked.
LayoutVerification CheckLayoutAgainstSheet(const MultiUpLayout& layout, bool longEdgeFeed, bool cutterJob);

// The right and bottom margins of the 15679 auto-correction.
MultiUpLayout AutoCorrectMargins(const MultiUpLayout& layout, const LayoutVerification& verification);
