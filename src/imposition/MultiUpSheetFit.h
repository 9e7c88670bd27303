#pragma once

// The Multiple Up Settings dialog's fitting of ups on the sheet: counts,
// gaps and margins from the sheet, the cut size and the bleed, under the
// VoruVod cutter's rules for a VoruVod job. Kept apart from the wizard's
// fittings, which differ from it on purpose.

#include <cstdint>
#include <optional>

#include "imposition/VoruVodLimits.h"

// The dialog's working values (internal units). Margins run from the sheet
// edge to the cut edge; a pitch is gap plus cut size where more than one up
// lies in that direction, else the cut size.
struct MultiUpLayout {
    int32_t sheetWidth = 0, sheetHeight = 0;
    int32_t virtualWidth = 0, virtualHeight = 0;  // cut page plus twice the bleed
    int32_t bleed = 0;                            // 0 while bleed is off
    int32_t rows = 0, columns = 0;
    int32_t pitchX = 0, pitchY = 0;
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int32_t minimumMargin = 0;
    uint32_t orientation = 0;  // 0-3, odd is portrait

    int32_t CutWidth() const { return virtualWidth - 2 * bleed; }
    int32_t CutHeight() const { return virtualHeight - 2 * bleed; }
    bool operator==(const MultiUpLayout&) const = default;
};

// What kind of job the dialog fits.
struct MultiUpJobKind {
    bool voruVod = false;       // template type 5
    uint32_t templateType = 0;
    bool fitAllowed = false;    // marked as needing no conversion, or converted
    bool cropMarks = false;     // the job prints crop marks
    VoruVodSizeLimits limits;   // without swap
};

// Failure state of a VoruVod fitting, read by the failure message.
struct MultiUpFitFailure {
    int reason = 0;  // 1-14, 0 none
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    int32_t size = 0;
    bool failed() const { return reason != 0; }
};

enum class SheetFitOutcome {
    Fitted,
    // 15569-15572 stopped the fitting: nothing changed.
    Stopped,
    // Ask 15603; on Yes fit again with no minimum margin, on No nothing changed.
    AskIgnoreMinimumMargin,
};

struct SheetFitResult {
    SheetFitOutcome outcome = SheetFitOutcome::Fitted;
    uint32_t messageId = 0;     // with Stopped
    MultiUpLayout layout;
    bool changed = false;       // counts, margins or pitches
    std::optional<bool> multiUp;  // nothing: a single up leaves it as it was
    bool bleedEnabled = true;
    MultiUpFitFailure failure;
    int passes = 0;
    // 15529 (with `overflowValue`, bleed plus the overflow) or 15531.
    uint32_t overflowMessageId = 0;
    int32_t overflowValue = 0;
};

inline constexpr int32_t kMultiUpGapSlack = 18750;    // added to the bleed for the default gap
inline constexpr int32_t kMultiUpCountSlack = 500;    // allowed when counting one more up
inline constexpr int kMultiUpMaxPasses = 12;

// `FitUpsOnSheet`: only a job the kind allows is fitted; any other only has
// its counts made at least 1 and is tested for overflow.
SheetFitResult FitUpsOnSheet(const MultiUpLayout& layout, const MultiUpJobKind& kind, bool keepGaps);
