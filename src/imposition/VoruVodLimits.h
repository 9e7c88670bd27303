#pragma once

// The fixed limits of the VoruVod card cutter (internal units) shared by the
// three fitting routines: the multiple-up settings dialog, the multiple-up
// page and the size page each fit ups their own way, on these constants.

#include <cstdint>

inline constexpr int32_t kVoruVodMinCrossMargin = 35433;    // 3 mm
inline constexpr int32_t kVoruVodMaxCrossMargin = 708661;   // 60 mm
inline constexpr int32_t kVoruVodMaxTrailingMargin = 295275;  // 25 mm
inline constexpr int32_t kVoruVodHalfTrailingMargin = 147637; // 12.5 mm
inline constexpr int32_t kVoruVodLastCutDistance = 747000;  // 2.49 in from the last leading cut to the edge
inline constexpr int32_t kVoruVodMinFeedGap = 24000;        // 0.08 in
inline constexpr int32_t kVoruVodNarrowGap = 18750;         // 1/16 in
inline constexpr int32_t kVoruVodSingleUpTrailing = 60000;  // 0.2 in
inline constexpr int32_t kVoruVodLastCutLessTrailing = 687000;  // 2.29 in
inline constexpr int32_t kVoruVodCrossGutter = 82677;       // 7 mm
inline constexpr int32_t kVoruVodMinSheetSide = 2480315;    // 210 mm
inline constexpr int32_t kVoruVodMinFeedCut = 649606;       // 55 mm
inline constexpr int32_t kVoruVodMaxBleed = 180000;         // 0.6 in

// Rules a fitting could not meet (the size page's limit codes 1-8 too).
enum VoruVodFitReason : int {
    kVvFitOk = 0,
    kVvTopBottomMargin = 1,
    kVvLeftRightMargin = 2,
    kVvCutWidth = 3,
    kVvCutHeight = 4,
    kVvSheetWidth = 5,
    kVvSheetHeight = 6,
    kVvBleed = 7,
    kVvFeedDistance = 8,
    kVvHorizontalPitch = 9,
    kVvVerticalPitch = 10,
};

// Two ranges of cut and sheet sizes by cutter model; `swap` exchanges them.
struct VoruVodSizeLimits {
    int32_t a1 = 0;
    int32_t a2 = 0;
    int32_t c1 = 0;
    int32_t c2 = 0;
};

// Models 0-3 and 4 have their own ranges; the unset model (15) and the
// models 5-14, for which the cutter gives none, take those of model 0.
VoruVodSizeLimits GetVoruVodSizeLimits(int model, bool swap, bool extended);

// Swaps a feed code between 1 and 2 and gives 0; any other code stays and
// gives code - 2.
int ToggleFeedCode(uint32_t& feedCode);

// Caps typed counts, one count per call: with bit 0 of the paper
// orientation rows of 13 or more become 12, else columns of 4 or more 3;
// without it rows of 4 or more 3, else columns of 13 or more 12. True when
// a count changed.
bool ClampVoruVodCounts(uint32_t orientationBits, int32_t& rows, int32_t& columns);
