#pragma once

// The Multiple Up Settings dialog's refit of a VoruVod layout after a typed
// pitch or count, and the caps on typed counts. The count across the cross
// axis is never changed by the refit.

#include <cstdint>
#include <optional>

#include "imposition/MultiUpSheetFit.h"

struct VoruVodRefitInput {
    MultiUpLayout layout;  // pitches of 0 stand for the cut size
    int32_t previousRows = 1, previousColumns = 1;
    bool frontBackgroundIsDesign = false;      // its extension reads "DTD"
    std::optional<int32_t> cutMarkDistance;    // from the front background's name
    VoruVodSizeLimits limits;                  // without swap
};

struct VoruVodRefitResult {
    bool ok = true;
    MultiUpLayout layout;
    MultiUpFitFailure failure;
    int passes = 0;
    bool overlapWarning = false;  // 22047 is due
};

// `FitVoruVodLayoutInDialog`.
VoruVodRefitResult FitVoruVodLayoutInDialog(const VoruVodRefitInput& input);

struct CountClampResult {
    bool ok = true;
    bool capped = false;
    MultiUpLayout layout;
    MultiUpFitFailure failure;  // the failure shown before the previous counts came back
    bool overlapWarning = false;
};

// `ClampCountsInDialog`: caps one count, refits when the counts moved, and on
// failure refits again with the previous counts.
CountClampResult ClampCountsInDialog(const VoruVodRefitInput& input);
