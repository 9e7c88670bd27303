#pragma once

// The multiple-up page's layout rules for the VoruVod cutter: fitting ups,
// margins and pitches after a typed count or pitch, and the test of typed
// margins. Layout A (long edge feed and bit 0 of the page orientation both
// set or both clear) feeds along the columns, layout B along the rows.

#include <cstdint>
#include <optional>

#include "imposition/VoruVodLimits.h"

struct VoruVodLayoutInput {
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t bleed = 0;            // 0 when the Bleed box is off
    int32_t hPitch = 0;           // the cell size when typed as "0"
    int32_t vPitch = 0;
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t minimumMargin = 0;
    bool layoutA = true;
    bool countTyped = true;       // else a pitch was typed
    VoruVodSizeLimits limits;     // asked with swap = long edge feed
    bool longEdgeFeed = false;
    // The feed-axis count grew past its value at page activation and the
    // front background is a design form whose name gives a cut-mark distance.
    bool overlapCandidate = false;
    std::optional<int32_t> cutMarkDistance;
};

struct VoruVodLayoutResult {
    bool ok = true;
    int reason = kVvFitOk;
    int32_t failedTop = 0, failedBottom = 0, failedLeft = 0, failedRight = 0;
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t hPitch = 0;
    int32_t vPitch = 0;
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int passes = 0;
    bool overlapWarning = false;  // message 22047 is due
};

// At most 12 passes; only a failure of the last pass counts, and after 12
// passes that kept adjusting the layout is taken as it stands.
VoruVodLayoutResult FitVoruVodLayout(const VoruVodLayoutInput& input);

// Check codes of the typed-margin test.
enum VoruVodMarginCheck : int {
    kVvCheckOk = 0,
    kVvCheckTop = 1,
    kVvCheckRight = 2,
    kVvCheckBottom = 3,
    kVvCheckLeft = 4,
    kVvCheckFeedDistance = 5,
    kVvCheckCutHeight = 6,
    kVvCheckCutWidth = 7,
    kVvCheckSheetHeight = 8,
    kVvCheckSheetWidth = 9,
};

struct VoruVodMarginInput {
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int32_t sheetWidth = 0, sheetHeight = 0, cellWidth = 0, cellHeight = 0;
    int32_t bleed = 0;
    bool layoutA = true;
    VoruVodSizeLimits limits;  // asked without swap
};

struct VoruVodMarginCheckResult {
    bool ok = true;
    int code = kVvCheckOk;  // the last margin rule that failed, or the first size rule
    bool feedDistance = false;
};

VoruVodMarginCheckResult CheckVoruVodMargins(const VoruVodMarginInput& input);
